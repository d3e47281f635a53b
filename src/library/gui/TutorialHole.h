#pragma once
// Cuts a hole in a blocking overlay: the UI graphics on this object and below it
// take no touch inside this object's rectangle, so the button under the hole can
// be tapped. While disabled or inactive it lets every point hit as usual.
#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace clackrun {

class Camera;

class TutorialHole final : public Component, public ICanvasRaycastFilter {
public:
    static void Describe(Type<TutorialHole>& type);

    // screen: pixels, lower-left origin. camera: the one that sees the canvas;
    // none for an overlay canvas. True when the point lies outside the hole.
    bool IsRaycastLocationValid(glm::vec2 screen, const Camera* camera);
    bool IsRaycastLocationValid(glm::vec2 screen) override { return IsRaycastLocationValid(screen, nullptr); }
    RectTransform& rectTransform();

    // Whether the last point asked about lay inside an active hole.
    static inline bool IsInTutorialZone = false;

private:
    Ref<RectTransform> m_RectTransform;  // found on first use
};

}  // namespace clackrun
