/*
 * Turns anchors, pivot, anchored position and size delta into rectangles in local, canvas and
 * screen space. Compute works lazily: it asks the parent for its rectangle and placement, which
 * recurses to the root, then caches the result. Setters write fields and raise the shared epoch,
 * which outdates the cached results of the whole UI, so a new setter must call Invalidate too. The
 * screen functions apply the root canvas's scale factor on top.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace clackrun {

void RectTransform::Describe(Type<RectTransform>& type) {
    type.Base<Component>()
        .Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    anchorMin_ = v;
    Invalidate();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    anchorMax_ = v;
    Invalidate();
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Invalidate();
}
void RectTransform::SetPivot(glm::vec2 v) {
    pivot_ = v;
    Invalidate();
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    // Writing the same value again must not raise the epoch, or every element would recompute for
    // nothing.
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    Invalidate();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Invalidate();
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    // The upper corner has to be read before sizeDelta_ changes, as it derives from it. With pivot
    // 0.5, position 0 and size 100 the corners are -50 and 50; moving the lower to 0 gives size 50
    // and position 25, so the upper stays at 50.
    glm::vec2 offsetMax = OffsetMax();
    sizeDelta_ = offsetMax - v;
    anchoredPosition_ = v + sizeDelta_ * pivot_;
    Invalidate();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 offsetMin = OffsetMin();
    sizeDelta_ = v - offsetMin;
    anchoredPosition_ = offsetMin + sizeDelta_ * pivot_;
    Invalidate();
}

void RectTransform::Stretch(float inset) {
    anchorMin_ = glm::vec2(0);
    anchorMax_ = glm::vec2(1);
    sizeDelta_ = glm::vec2(-2 * inset);
    anchoredPosition_ = glm::vec2(0);
    Invalidate();
}

void RectTransform::SetSize(int axis, float size) {
    RectTransform* parent = ParentRect();
    float parentSize = 0;
    if (parent) {
        parentSize = parent->Size()[axis];
    } else if (Canvas* canvas = Owner().GetComponent<Canvas>()) {
        parentSize = canvas->Size()[axis];
    }
    // Solves Compute's size formula for the delta: with anchors 0 and 1 in a parent 300 wide, a
    // size of 200 needs -100. With both anchors at one point the delta is the size itself.
    sizeDelta_[axis] = size - (anchorMax_[axis] - anchorMin_[axis]) * parentSize;
    Invalidate();
}

void RectTransform::SetSize(glm::vec2 size) {
    SetSize(0, size.x);
    SetSize(1, size.y);
}

RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = Owner().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
        if (!o->GetComponent<RectTransform>()) break;
        // Overwritten on the way up, so the outermost canvas wins over nested ones.
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    }
    return found;
}

float RectTransform::ScaleFactor() const {
    Canvas* canvas = RootCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

void RectTransform::Compute() const {
    uint64_t version = GetTransform().Version();
    // The epoch covers changes to UI values, the version changes to the Transform, whose scale is
    // used below. A new cache holds epoch 0 while the counter starts at 1, so the first query
    // computes.
    if (cache_.epoch == epoch_ && cache_.version == version) return;
    glm::vec2 scale(GetTransform().LocalScale());
    RectTransform* parent = ParentRect();
    UiRect parentRect;
    UiPlacement parentPlacement;
    if (parent) {
        parentRect = parent->LocalRect();
        parentPlacement = parent->Placement();
    } else {
        // A root: the canvas's screen, or nothing outside a canvas. Either
        // way the parent space starts at the canvas origin.
        if (Canvas* canvas = Owner().GetComponent<Canvas>()) {
            glm::vec2 size = canvas->Size();
            // A root canvas ignores its own anchors, size delta and scale. At 800 by 600 with
            // pivot 0.5 the local minimum is (-400, -300) and the origin (400, 300), so its
            // lower-left corner lands on (0, 0).
            cache_.local = {-size * pivot_, size};
            cache_.placement = {size * pivot_, glm::vec2(1)};
            cache_.epoch = epoch_;
            cache_.version = version;
            return;
        }
    }
    glm::vec2 aMin = parentRect.min + anchorMin_ * parentRect.size;
    glm::vec2 aMax = parentRect.min + anchorMax_ * parentRect.size;
    glm::vec2 size = aMax - aMin + sizeDelta_;
    glm::vec2 pivotPos = aMin + (aMax - aMin) * pivot_ + anchoredPosition_;
    cache_.local = {-size * pivot_, size};
    // The pivot point lies in the parent's space, so the parent's placement maps it; this
    // element's own scale affects what lies inside it, not where its pivot is.
    cache_.placement = {parentPlacement.Apply(pivotPos), parentPlacement.scale * scale};
    cache_.epoch = epoch_;
    cache_.version = version;
}

UiRect RectTransform::LocalRect() const {
    Compute();
    return cache_.local;
}

UiPlacement RectTransform::Placement() const {
    Compute();
    return cache_.placement;
}

UiRect RectTransform::CanvasRect() const {
    Compute();
    // A negative scale swaps the corners, hence the min and max.
    glm::vec2 a = cache_.placement.Apply(cache_.local.min), b = cache_.placement.Apply(cache_.local.Max());
    return UiRect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

UiRect RectTransform::ScreenRect() const {
    UiRect r = CanvasRect();
    float s = ScaleFactor();
    return {r.min * s, r.size * s};
}

void RectTransform::SetCanvasPosition(glm::vec2 position) {
    glm::vec2 delta = position - Placement().origin;
    RectTransform* parent = ParentRect();
    glm::vec2 parentScale = parent ? parent->Placement().scale : glm::vec2(1);
    // Anchored positions are in the parent's units: under a parent scale of 2, a move of 50 canvas
    // units adds 25.
    SetAnchoredPosition(anchoredPosition_ + delta / parentScale);
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    return Placement().Inverse(screen / ScaleFactor());
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const {
    return Placement().Apply(local) * ScaleFactor();
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    return LocalRect().Contains(ScreenToLocal(screen));
}

glm::vec2 RectTransform::AnchoredPositionAt(glm::vec2 parentLocal) const {
    RectTransform* parent = ParentRect();
    UiRect pr = parent ? parent->LocalRect() : UiRect{};
    glm::vec2 aMin = pr.min + anchorMin_ * pr.size, aMax = pr.min + anchorMax_ * pr.size;
    // Subtracts the anchor reference point that Compute adds, so the two must change together.
    return parentLocal - (aMin + (aMax - aMin) * pivot_);
}

RectTransform& EnsureRect(SceneObject& object) {
    if (RectTransform* r = object.GetComponent<RectTransform>()) return *r;
    return object.AddComponent<RectTransform>();
}

}  // namespace clackrun
