#pragma once
// Text helpers. Comparisons and case changes are ordinal ASCII; parsing never
// reads the locale; dates are UTC.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clackrun::Strings {

// Strips ASCII white space (space, tab, CR, LF, VT, FF).
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
inline bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}
inline bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}
inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

// The runs of text between separators; an empty separator gives the whole text.
std::vector<std::string> Split(std::string_view text, std::string_view separator, bool removeEmpty = false);
std::vector<std::string> Split(std::string_view text, char separator, bool removeEmpty = false);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
// Every occurrence, left to right; an empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

// UTF-8. A malformed byte reads as U+FFFD and moves on by one byte.
char32_t NextCodePoint(std::string_view text, size_t& position);
size_t Utf8Length(std::string_view text);
std::vector<char32_t> CodePoints(std::string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);

// Whole text, optional blanks around it and a leading sign; none on anything else or overflow.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
// Blanks, a sign, a '.' decimal point and an exponent allowed; "Infinity" and "NaN" too.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

using DateTime = std::chrono::system_clock::time_point;
// "2026-12-29", "2026-12-29T10:00", "2026-12-29T10:00:00.5Z", "...+02:00". No zone means UTC.
std::optional<DateTime> ParseIsoDate(std::string_view text);
// "2026-12-29T10:00:00Z", or with `fractionDigits` (up to 7) after the seconds.
std::string FormatIsoDate(DateTime time, int fractionDigits = 0);

// Each run of characters other than ASCII letters and digits becomes one '_', then
// lower case: "Show AOA ads!" -> "show_aoa_ads_".
std::string NormalizeEventName(std::string_view name);

}  // namespace clackrun::Strings
