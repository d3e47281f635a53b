#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace clackrun {

// Colours to and from hex text.
class ColorExtension {
public:
    // "#RRGGBBAA", upper case, each channel rounded and clamped to 0..255.
    static std::string ToHexaCode(Color color);
    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" ('#' optional); defaultValue otherwise.
    static Color ToColor(std::string_view hexaCode, Color defaultValue);
    // The two agree to 8 bits a channel.
    static bool SameHexaCode(Color color1, Color color2);
    // The hue turned half way round, same saturation, value and alpha.
    static Color GetOppositeColor(Color color);
};

}  // namespace clackrun
