#pragma once
// A guard for JSON text from outside the program. The parser itself reads any
// depth, but writing a value back out (dump) and comparing values recurse once
// a level, so text nested thousands deep would overflow the stack there. Text
// from files and the network is checked with this before it is parsed.
#include <string_view>

namespace clackrun::JsonNesting {

// Deep enough for any settings document, shallow enough for any stack.
constexpr int kMaxDepth = 64;

// True when no array or object in the text lies more than maxDepth levels deep.
// Brackets inside strings do not count; the text need not be valid JSON.
bool Within(std::string_view text, int maxDepth = kMaxDepth);

}  // namespace clackrun::JsonNesting
