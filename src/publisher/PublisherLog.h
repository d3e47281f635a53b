#pragma once
// One colour-tagged information line, "<color=#RRGGBB>text</color>", as the
// publisher's services write their debug lines.
#include <string_view>

#include "engine/core/Math.h"

namespace clackrun {

void ColorLog(std::string_view content, Color color);

}  // namespace clackrun
