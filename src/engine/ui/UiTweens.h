#pragma once
// Tween shortcuts for UI values. Each targets the component it animates, so it
// dies with it and Tweens::Kill(component) stops it. Game time unless the
// tween is set to real time (screens use real time so they play while paused).
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Tween.h"

namespace clackrun {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace Tweens {

Tween Fade(CanvasGroup& group, float endAlpha, float duration);
Tween Fade(Graphic& graphic, float endAlpha, float duration);
Tween Color(Graphic& graphic, glm::vec4 endColor, float duration);
Tween FillAmount(Image& image, float endAmount, float duration);
Tween AnchorPos(RectTransform& rect, glm::vec2 endPosition, float duration);
Tween SizeDelta(RectTransform& rect, glm::vec2 endSize, float duration);

}  // namespace Tweens
}  // namespace clackrun
