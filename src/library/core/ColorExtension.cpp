#include "ColorExtension.h"

#include <algorithm>
#include <cmath>

namespace clackrun {
namespace {

// Hue, saturation and value without clamping, so bright colours keep their range.
Vec3 ToHsvUnclamped(Color c) {
    float maxc = std::max({c.r, c.g, c.b});
    float minc = std::min({c.r, c.g, c.b});
    float delta = maxc - minc;
    float h = 0;
    if (delta > 0) {
        if (maxc == c.r) {
            h = (c.g - c.b) / delta;
        } else if (maxc == c.g) {
            h = 2 + (c.b - c.r) / delta;
        } else {
            h = 4 + (c.r - c.g) / delta;
        }
        h /= 6;
        if (h < 0) h += 1;
    }
    float s = maxc > 0 ? delta / maxc : 0;
    return {h, s, maxc};
}

Color FromHsvUnclamped(float h, float s, float v) {
    if (s == 0) return {v, v, v, 1};
    float sector = h * 6;
    int i = static_cast<int>(std::floor(sector)) % 6;
    float f = sector - std::floor(sector);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

}  // namespace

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
    Vec3 hsv = ToHsvUnclamped(color);
    float h = hsv.x + 0.5f;
    if (h > 1) h -= 1;
    Color out = FromHsvUnclamped(h, hsv.y, hsv.z);
    out.a = color.a;
    return out;
}

}  // namespace clackrun
