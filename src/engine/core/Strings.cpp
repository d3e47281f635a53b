/*
 * Cuts, compares and rebuilds text, decodes and encodes UTF-8, and converts numbers and dates,
 * with no state kept between calls. Trimming hands back views into the caller's text, while
 * splitting, joining and case changes build new strings. Counting and listing code points both
 * step through one decoder, which moves on at least a byte per call. The number and date parsers
 * trim first, must use up the whole text and answer nullopt on bad input.
 */
#include "engine/core/Strings.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace clackrun::Strings {

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
// Bytes outside A-Z pass through unchanged, so the bytes of a multi-byte UTF-8 character are never
// altered.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool IsAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

// The result points into the caller's characters and is valid only as long as they are. All-blank
// text gives an empty view.
std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Lower(c);
    return out;
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Upper(c);
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal sizes also keep b[i] in range in the loop below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, bool removeEmpty) {
    std::vector<std::string> parts;
    if (separator.empty()) {
        // An empty separator would match at every position without moving `start`, so it is
        // handled before the loop.
        if (!(removeEmpty && text.empty())) parts.emplace_back(text);
        return parts;
    }
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        // The text after the last separator is a part too, even when empty: "a,,b" gives "a", "",
        // "b", and "a," gives "a", "". Empty text gives one empty part, or none with
        // `removeEmpty`.
        std::string_view chunk = text.substr(start, end == text.npos ? text.npos : end - start);
        if (!(removeEmpty && chunk.empty())) parts.emplace_back(chunk);
        if (end == text.npos) break;
        start = end + separator.size();
    }
    return parts;
}

std::vector<std::string> Split(std::string_view text, char separator, bool removeEmpty) {
    // The view covers the by-value parameter, which outlives the call; the parts are copies, so
    // nothing refers to it afterwards.
    return Split(text, std::string_view(&separator, 1), removeEmpty);
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    size_t start = 0;
    // The search resumes after the match in the source text, so inserted text is never searched
    // again: replacing "aa" by "b" in "aaa" gives "ba".
    for (size_t at; (at = text.find(from, start)) != text.npos; start = at + from.size()) {
        out += text.substr(start, at - start);
        out += to;
    }
    out += text.substr(start);
    return out;
}

// `position` must be below text.size() on entry, because the lead byte is read without a check.
char32_t NextCodePoint(std::string_view text, size_t& position) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(position);
    // The high bits of the lead byte give the sequence length. A stray continuation byte
    // (10xxxxxx) or a lead of 0xF8 and up gives 0.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    constexpr char32_t kReplacement = 0xFFFD;
    if (length == 0 || position + length > text.size()) {
        ++position;
        return length == 1 ? lead : kReplacement;
    }
    // The mask keeps the payload bits of the lead byte. For E2 82 AC the length is 3, so E2 & 0x0F
    // = 2; adding six bits at a time gives 0x82, then 0x20AC.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char next = byte(position + i);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so a valid character that starts at the offending
            // byte is still read by the next call.
            ++position;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin is indexed by length and holds the smallest value that needs that many bytes. C0 80
    // decodes to 0, below 0x80, so it is refused and its two bytes read as two U+FFFD.
    if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++position;
        return kReplacement;
    }
    position += length;
    return cp;
}

// Counts code points, not bytes or visible characters; each malformed byte adds one.
size_t Utf8Length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) NextCodePoint(text, i);
    return count;
}

std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) out.push_back(NextCodePoint(text, i));
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Values that UTF-8 cannot carry are written as U+FFFD, so the bytes added here always form a
    // valid sequence.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes carry 4 + 6 + 6 bits: 0x20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        // from_chars takes a leading '-' but not a '+', so the plus is removed here. The check
        // after it stops "+-5" from reading as -5.
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing `end` refuses trailing characters such as "12x"; empty text and overflow come back
    // as an error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    std::optional<int64_t> value = ParseInt64(text);
    // Range is checked in 64 bits before the cast, so 2147483648 gives nullopt instead of
    // wrapping.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        // The sign is taken off here and applied at the end, so the text that remains must begin
        // with a digit or a point; "+-5" therefore fails.
        text.remove_prefix(1);
    }
    if (text == "Infinity") return negative ? -HUGE_VAL : HUGE_VAL;
    if (text == "NaN") return std::nan("");
    // Digits first: the reader below would also take "inf" and "nan", which data never means.
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // On a range error from_chars still reports where the number ended, so this refuses trailing
    // characters in that case too.
    if (end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero.
        size_t e = text.find_first_of("eE");
        // A negative exponent marks the value as too small: "1e-400" reads as 0, "1e400" as
        // infinity.
        bool tiny = e != text.npos && e + 1 < text.size() && text[e + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<float> ParseFloat(std::string_view text) {
    std::optional<double> value = ParseDouble(text);
    if (!value) return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<DateTime> ParseIsoDate(std::string_view text) {
    using namespace std::chrono;
    text = Trim(text);
    size_t pos = 0;
    // Reads exactly `count` digits, and moves `pos` only when all of them are there.
    auto digits = [&](int count, int& out) {
        if (pos + count > text.size()) return false;
        out = 0;
        for (int i = 0; i < count; ++i) {
            char c = text[pos + i];
            if (c < '0' || c > '9') return false;
            out = out * 10 + (c - '0');
        }
        pos += count;
        return true;
    };
    // Consumes the character only on a match, so a failed call can be followed by a try at another
    // one.
    auto expect = [&](char c) {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!digits(4, y) || !expect('-') || !digits(2, mo) || !expect('-') || !digits(2, d)) return std::nullopt;
    year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // Refuses days the calendar lacks, such as 2026-02-30.
    if (!date.ok()) return std::nullopt;
    nanoseconds fraction{0};
    minutes offset{0};
    if (pos < text.size()) {
        if (!(expect('T') || expect(' ')) || !digits(2, h) || !expect(':') || !digits(2, mi)) return std::nullopt;
        if (expect(':')) {
            if (!digits(2, s)) return std::nullopt;
            if (expect('.') || expect(',')) {
                // The first fraction digit is worth 100,000,000 ns, so ".5" adds half a second.
                // After nine digits the scale reaches 0, and further digits are read but add
                // nothing.
                int64_t scale = 100000000;
                size_t start = pos;
                for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, scale /= 10) {
                    fraction += nanoseconds((text[pos] - '0') * scale);
                }
                if (pos == start) return std::nullopt;
            }
        }
        if (h > 23 || mi > 59 || s > 59) return std::nullopt;
        if (expect('Z')) {
        } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            int sign = text[pos++] == '-' ? -1 : 1;
            int oh = 0, om = 0;
            if (!digits(2, oh)) return std::nullopt;
            // The colon is optional: "+02:00" and "+0200" mean the same.
            expect(':');
            if (!digits(2, om) || oh > 23 || om > 59) return std::nullopt;
            offset = minutes(sign * (oh * 60 + om));
        }
        if (pos != text.size()) return std::nullopt;
    }
    auto local = sys_days(date) + hours(h) + minutes(mi) + seconds(s) + fraction;
    // The offset is how far local time runs ahead of UTC, so it is subtracted: 10:00+02:00 is
    // stored as 08:00 UTC. The cast drops any part finer than the clock's tick.
    return time_point_cast<system_clock::duration>(local - offset);
}

std::string FormatIsoDate(DateTime time, int fractionDigits) {
    using namespace std::chrono;
    auto ticks = duration_cast<nanoseconds>(time.time_since_epoch());
    // Rounding down, not towards zero, keeps `rest` non-negative before 1970: one second before
    // the epoch is day -1 plus 86399 s, printed as 1969-12-31T23:59:59Z.
    auto days = floor<std::chrono::days>(ticks);
    year_month_day date{sys_days(days)};
    nanoseconds rest = ticks - days;
    auto h = duration_cast<hours>(rest);
    auto mi = duration_cast<minutes>(rest - h);
    auto s = duration_cast<seconds>(rest - h - mi);
    int64_t nanos = (rest - h - mi - s).count();
    std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), h.count(),
                                  mi.count(), s.count());
    fractionDigits = std::min(fractionDigits, 9);
    if (fractionDigits > 0) {
        // Padding to nine digits keeps the leading zeros, so 5 ms with three digits prints ".005".
        // Cutting the text truncates and never rounds up into the next second.
        std::string frac = fmt::format("{:09}", nanos);
        out += "." + frac.substr(0, static_cast<size_t>(fractionDigits));
    }
    return out + "Z";
}

std::string NormalizeEventName(std::string_view name) {
    std::string out;
    bool inRun = false;
    for (char c : name) {
        if (IsAlnum(c)) {
            out += Lower(c);
            inRun = false;
        } else if (!inRun) {
            // Works on bytes, so a multi-byte character is part of one run and gives a single '_'.
            // An underscore in the name counts as a run character too: "a_ b" becomes "a_b".
            out += '_';
            inRun = true;
        }
    }
    return out;
}

}  // namespace clackrun::Strings
