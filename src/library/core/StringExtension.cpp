/*
 * Builds padded, repeated and coloured text by plain appending.
 */
#include "StringExtension.h"

namespace clackrun {

std::string StringExtension::GetColorText(std::string_view text, Color color) {
    std::string out = "<color=#" + color.ToHex(false) + ">";
    out += text;
    out += "</color>";
    return out;
}

std::string StringExtension::Loop(std::string_view str, int loop) {
    std::string out;
    for (int i = 0; i < loop; ++i) out += str;
    return out;
}

std::string StringExtension::FillBefore(std::string_view str, std::string_view fill, int maxLength) {
    // The cast to int lets the count go negative for long text instead of wrapping, and Loop then
    // adds nothing. "7" with fill "0" and maxLength 3 becomes "007".
    return Loop(fill, maxLength - static_cast<int>(str.size())) + std::string(str);
}

std::string StringExtension::FillAfter(std::string_view str, std::string_view fill, int maxLength) {
    return std::string(str) + Loop(fill, maxLength - static_cast<int>(str.size()));
}

}  // namespace clackrun
