/*
 * Converts colours to hex text and back and finds a hue's opposite; equality is judged on the
 * text, alpha included.
 */
#include "ColorExtension.h"

namespace clackrun {

std::string ColorExtension::ToHexaCode(Color color) {
    return "#" + color.ToHex(true);
}

Color ColorExtension::ToColor(std::string_view hexaCode, Color defaultValue) {
    if (auto parsed = Color::ParseHex(hexaCode)) return *parsed;
    return defaultValue;
}

bool ColorExtension::SameHexaCode(Color color1, Color color2) {
    return ToHexaCode(color1) == ToHexaCode(color2);
}

Color ColorExtension::GetOppositeColor(Color color) {
    Vec3 hsv = color.ToHsv();
    float h = hsv.x + 0.5f;
    // Hue runs from 0 to 1, so a half turn past the end wraps: 0.7 becomes 1.2, then 0.2.
    if (h > 1) h -= 1;
    Color out = Color::FromHsv(h, hsv.y, hsv.z);
    out.a = color.a;
    return out;
}

}  // namespace clackrun
