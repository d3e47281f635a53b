/*
 * Writes a line to the log wrapped in a colour tag.
 */
#include "PublisherLog.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace clackrun {

void ColorLog(std::string_view content, Color color) {
    // Clamping first keeps each channel to two hex digits: 0.5 becomes 128, written 80.
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    Log::Info("<color=#{:02X}{:02X}{:02X}>{}</color>", channel(color.r), channel(color.g), channel(color.b), content);
}

}  // namespace clackrun
