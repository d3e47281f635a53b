#pragma once
// A figure's portrait drawn on the CPU, for shop cards and icons: the rest pose
// seen from the front and a little to the side, each box's visible faces shaded
// by a fixed light, the whole fitted to the picture with a dark outline round
// the silhouette. Needs no GL, so it draws the same headless.
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace clackrun {

class FigureDescription;

struct FigurePortraitOptions {
    int size = 128;                         // pixels, square
    float yawDegrees = 25;                  // turn of the figure towards the viewer's left
    float pitchDegrees = 8;                 // looking slightly down on it
    float margin = 0.08f;                   // empty border, as a share of the size
    Color outline{0.09f, 0.08f, 0.16f, 1};  // round the silhouette
    int outlineWidth = 3;                   // pixels
};

class FigurePortrait {
public:
    // RGBA8 pixels, bottom row first (as Sprite::FromPixels takes them);
    // transparent where the figure is not.
    static std::vector<uint8_t> Draw(const FigureDescription& figure, const FigurePortraitOptions& options = {});
};

}  // namespace clackrun
