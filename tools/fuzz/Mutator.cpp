#include "Mutator.h"

#include <algorithm>
#include <array>

namespace clackrun::fuzz {
namespace {

// Texts that sit on the edges of what the readers accept.
constexpr std::array<std::string_view, 48> kTokens = {"\"",
                                                      "\\",
                                                      "{",
                                                      "}",
                                                      "[",
                                                      "]",
                                                      ":",
                                                      ",",
                                                      "|",
                                                      ".",
                                                      "E+",
                                                      "e-",
                                                      "E+-",
                                                      "-",
                                                      "+",
                                                      "0",
                                                      "-0",
                                                      "null",
                                                      "true",
                                                      "false",
                                                      "\"\"",
                                                      "{}",
                                                      "[]",
                                                      "NaN",
                                                      "inf",
                                                      "-inf",
                                                      "1e38",
                                                      "3.5e38",
                                                      "1e300",
                                                      "-1e300",
                                                      "1e309",
                                                      "1e-320",
                                                      "2147483647",
                                                      "2147483648",
                                                      "-2147483649",
                                                      "9223372036854775807",
                                                      "9223372036854775808",
                                                      "18446744073709551616",
                                                      "0.1",
                                                      "1.7976931348623157e308",
                                                      "\\u0000",
                                                      "\\ud800",
                                                      "\xff",
                                                      "\xc3\xa9",
                                                      " ",
                                                      "\n",
                                                      "0|0",
                                                      "1,5E+03"};

}  // namespace

uint64_t Mutator::Next() {
    // splitmix64: a full-period sequence from any seed.
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::string Mutator::Make(const std::vector<std::string>& seeds) {
    std::string text = seeds.empty() ? std::string() : seeds[Below(seeds.size())];
    size_t changes = 1 + Below(4);
    for (size_t i = 0; i < changes; ++i) Change(text, seeds);
    if (text.size() > kMaxSize) text.resize(kMaxSize);
    return text;
}

void Mutator::Change(std::string& text, const std::vector<std::string>& seeds) {
    size_t at = Below(text.size() + 1);
    size_t span = std::min(text.size() - at, 1 + Below(Below(2) ? 8 : 256));
    switch (Below(11)) {
        case 0:  // flip a bit
            if (!text.empty()) text[Below(text.size())] ^= static_cast<char>(1u << Below(8));
            break;
        case 1:  // any byte
            if (!text.empty()) text[Below(text.size())] = static_cast<char>(Next());
            break;
        case 2: {  // insert random bytes
            std::string bytes(1 + Below(8), '\0');
            for (char& c : bytes) c = static_cast<char>(Next());
            text.insert(at, bytes);
            break;
        }
        case 3:  // erase a span
            text.erase(at, span);
            break;
        case 4: {  // repeat a span
            std::string piece = text.substr(at, span);
            size_t times = 1 + Below(Below(4) ? 4 : 2000);
            std::string run;
            for (size_t i = 0; i < times && run.size() < kMaxSize; ++i) run += piece;
            text.insert(at, run);
            break;
        }
        case 5:  // cut the end off
            text.resize(at);
            break;
        case 6:  // a token in place of a span
        case 7:
            text.replace(at, Below(3) ? 0 : span, kTokens[Below(kTokens.size())]);
            break;
        case 8: {  // splice: this text up to here, another seed from somewhere on
            if (seeds.empty()) break;
            const std::string& other = seeds[Below(seeds.size())];
            text = text.substr(0, at) + other.substr(Below(other.size() + 1));
            break;
        }
        case 9: {  // replace a number with an edge one
            size_t digit = text.find_first_of("0123456789", at);
            if (digit == std::string::npos) break;
            size_t end = text.find_first_not_of("0123456789.eE+-", digit);
            if (end == std::string::npos) end = text.size();
            text.replace(digit, end - digit, kTokens[26 + Below(14)]);
            break;
        }
        default: {  // nest: deep brackets around a point
            size_t depth = 1 + Below(Below(3) ? 100 : 100000);
            bool object = Below(2);
            std::string open, close;
            for (size_t i = 0; i < depth; ++i) {
                open += object ? "{\"k\":" : "[";
                close += object ? "}" : "]";
            }
            text.insert(at, open + "1" + close);
            break;
        }
    }
}

}  // namespace clackrun::fuzz
