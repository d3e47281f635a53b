#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace clackrun {

// Padding, repetition and colour tags. Lengths count bytes.
class StringExtension {
public:
    // "<color=#RRGGBB>text</color>"; alpha is not written.
    static std::string GetColorText(std::string_view text, Color color);
    // str repeated loop times; empty for loop <= 0.
    static std::string Loop(std::string_view str, int loop);
    // Whole copies of fill, (maxLength - length) of them, before or after str.
    // Never shortens str; reaches maxLength exactly only for a one-character fill.
    static std::string FillBefore(std::string_view str, std::string_view fill, int maxLength);
    static std::string FillAfter(std::string_view str, std::string_view fill, int maxLength);
};

}  // namespace clackrun
