#pragma once
// A UI element that draws: a colour, whether touches can hit it, and how it
// fills a UI mesh. The UI system asks each visible graphic for its quads once a
// frame, in hierarchy order, so later siblings draw on top.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace clackrun {

class RectTransform;
class UiMesh;

// What the drawing walk knows about one graphic's place.
struct UiDrawContext {
    float alpha = 1;               // canvas groups above, multiplied
    float pixelsPerUnit = 1;       // the canvas's scale factor
    const UiRect* clip = nullptr;  // screen pixels, from masks above; null: none
};

// Lets a component on a graphic's object (or above it) refuse hits at some
// points, such as a hole cut in a blocking overlay.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    // screen: pixels, lower-left origin.
    virtual bool IsRaycastLocationValid(glm::vec2 screen) = 0;
};

class Graphic : public Component {
public:
    static void Describe(Type<Graphic>& type);

    RectTransform& GetRect() const;
    glm::vec4 Color() const { return color; }
    void SetColor(glm::vec4 value) { color = value; }
    void SetAlpha(float alpha) { color.a = alpha; }
    // A touch at this screen point lands on this graphic, if nothing is above it.
    virtual bool HitTest(glm::vec2 screen) const;
    virtual void Populate(UiMesh& mesh, const UiDrawContext& context) = 0;

    void OnCreate() override;

    glm::vec4 color{1};
    bool raycastTarget = true;
    // Set by a selectable to show its state; multiplies color when drawn.
    glm::vec4 tint{1};
};

}  // namespace clackrun
