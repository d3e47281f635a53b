/*
 * Bends seed texts into fuzz inputs, with all choices drawn from one 64-bit state. Make picks a
 * seed and, half the time, tries ChangeStructure, which edits the parsed JSON and puts values from
 * AnyValue into it; otherwise, or when the text is not a JSON object or array, it applies a few
 * byte-level edits through Change. Both ways draw on the same token table and end with a cut to
 * kMaxSize. Next advances the state on each draw, so adding, removing or reordering a draw changes
 * which text a given seed and index stand for.
 */
#include "Mutator.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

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

using Json = nlohmann::json;

}  // namespace

// A value of any kind, edges first: what a hand-edited or hostile document holds.
Json Mutator::AnyValue(int depth) {
    // The last two kinds hold further values and can only be drawn while depth is above 0, which
    // ends the recursion. From depth 2, a list can hold a list whose elements are scalars or empty
    // arrays.
    switch (Below(depth > 0 ? 12 : 10)) {
        case 0:
            return nullptr;
        case 1:
            return Below(2) == 1;
        case 2:
            return static_cast<int64_t>(Next());
        case 3:
            return static_cast<uint64_t>(Next());
        case 4: {
            // Several of these sit just past a type's range: 3.5e38 overflows a float (its maximum
            // is about 3.4e38), 2147483648 an int32 and 1e19 an int64. 5e-324 is the smallest
            // positive double.
            double edges[] = {0.0, -0.0, 0.5, -1.0, 1e38, 3.5e38, -3.5e38, 1e300, 5e-324, 2147483648.0, 1e19};
            return edges[Below(std::size(edges))];
        }
        case 5:
            // Gives -2 to 2. The cast comes before the subtraction because an unsigned 0 - 2 would
            // wrap to a huge number.
            return static_cast<int64_t>(Below(5)) - 2;
        case 6:
            return std::string(kTokens[Below(kTokens.size())]);
        case 7: {
            std::string text(Below(40), '\0');
            // Codes 32 to 126, the printable ASCII characters.
            for (char& c : text) c = static_cast<char>(' ' + Below(95));
            return text;
        }
        case 8:
            // Half the time shorter than 16 characters, otherwise up to 19999 of one letter.
            return std::string(Below(Below(2) ? 16 : 20000), static_cast<char>('a' + Below(26)));
        case 9:
            return Json::array();
        case 10: {
            Json list = Json::array();
            for (size_t i = Below(4); i > 0; --i) list.push_back(AnyValue(depth - 1));
            return list;
        }
        default: {
            Json object = Json::object();
            // A key drawn twice overwrites its first value, so the object can end up smaller than
            // the count drawn.
            for (size_t i = Below(4); i > 0; --i)
                object[std::string(kTokens[Below(kTokens.size())])] = AnyValue(depth - 1);
            return object;
        }
    }
}

// Parses the text and changes one value deep in it: the document stays JSON,
// so the change reaches the reader past its parser.
bool Mutator::ChangeStructure(std::string& text) {
    // With exceptions off, text that does not parse comes back as a discarded value. The text is
    // then left untouched and the false result sends Make on to byte edits.
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_structured()) return false;
    Json* node = &document;
    // Goes one level down with a chance of 3 in 4, so a non-empty root is itself the target in a
    // quarter of the cases. The walk also stops at a scalar or an empty container.
    while (node->is_structured() && !node->empty() && Below(4) != 0) {
        auto it = node->begin();
        std::advance(it, Below(node->size()));
        node = &*it;
    }
    switch (Below(4)) {
        case 0:  // another kind of value in its place
        case 1:
            *node = AnyValue(2);
            break;
        // The drawn key may already exist, in which case its value is replaced. A scalar has no
        // room for a member and is replaced whole.
        case 2:  // a new member or element beside the others
            if (node->is_object()) {
                (*node)[std::string(kTokens[Below(kTokens.size())])] = AnyValue(2);
            } else if (node->is_array()) {
                node->push_back(AnyValue(2));
            } else {
                *node = AnyValue(2);
            }
            break;
        default:  // many copies of its content
            if (node->is_array() && !node->empty()) {
                // A copy, because a reference to the front element would dangle once push_back
                // reallocates the array.
                Json first = node->front();
                for (size_t i = 1 + Below(2000); i > 0; --i) node->push_back(first);
            } else {
                *node = Json::array({*node, *node});
            }
            break;
    }
    // AnyValue and the token keys can bring in the lone byte 0xff, which is not UTF-8. A plain
    // dump would throw on it; the replace handler writes U+FFFD instead.
    text = document.dump(-1, ' ', false, Json::error_handler_t::replace);
    return true;
}

uint64_t Mutator::Next() {
    // splitmix64: a full-period sequence from any seed.
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::string Mutator::Make(const std::vector<std::string>& seeds) {
    std::string text = seeds.empty() ? std::string() : seeds[Below(seeds.size())];
    // Half the inputs keep to JSON, the others are bent byte by byte.
    if (Below(2) == 0 && ChangeStructure(text)) {
        // The result can be ignored: if the first change left a bare scalar as the document, this
        // call returns false and the text stays as it was.
        if (Below(2) == 0) ChangeStructure(text);
        return text.size() > kMaxSize ? text.substr(0, kMaxSize) : text;
    }
    size_t changes = 1 + Below(4);
    for (size_t i = 0; i < changes; ++i) Change(text, seeds);
    // Single edits may overshoot the limit; only the final text is cut. The structural path above
    // cuts too, which can leave its JSON unfinished.
    if (text.size() > kMaxSize) text.resize(kMaxSize);
    return text;
}

void Mutator::Change(std::string& text, const std::vector<std::string>& seeds) {
    // The + 1 lets the position fall at the very end, so inserts can append and an empty text
    // still has position 0.
    size_t at = Below(text.size() + 1);
    // Clipped to what is left after the position. At the very end the span is 0, and erasing or
    // repeating it changes nothing.
    size_t span = std::min(text.size() - at, 1 + Below(Below(2) ? 8 : 256));
    switch (Below(11)) {
        case 0:  // flip a bit
            // Without the guard, an empty text would give index 0, where there is no character to
            // change.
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
            // The size test bounds the work: a 256-byte piece stops after 256 copies, at 65536
            // bytes, even when 2000 were drawn.
            for (size_t i = 0; i < times && run.size() < kMaxSize; ++i) run += piece;
            text.insert(at, run);
            break;
        }
        case 5:  // cut the end off
            text.resize(at);
            break;
        case 6:  // a token in place of a span
        case 7:
            // Two times in three the token is inserted and nothing is removed.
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
            // Entries 26 to 39 of kTokens are the edge numbers, "1e38" to
            // "1.7976931348623157e308", so a token added before or among them means adjusting
            // these two figures. The position may fall inside a number: "250" entered at 1 keeps
            // its "2" and can become "21e38".
            text.replace(digit, end - digit, kTokens[26 + Below(14)]);
            break;
        }
        default: {  // nest: deep brackets around a point
            // One time in three the depth goes up to 100000. Make's cut then takes the closing end
            // first: 100000 "[" put at the start leaves 65536 of them and no "]", if no later edit
            // follows.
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
