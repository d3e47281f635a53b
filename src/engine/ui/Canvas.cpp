/*
 * Implements canvases with their scaling, the groups that fade or disable what is below them, and
 * the walk that visits a canvas's graphics. Enabled canvases register in a shared list, from which
 * SortedCanvases picks the ones that sort for themselves and puts them in order. ForEachGraphic
 * then goes down one canvas's objects, parents first, carrying the group state and clip rectangle
 * that apply at each. A nested canvas that overrides sorting is left out of its parent's walk and
 * needs its own. Changes that affect layout must call RectTransform::Invalidate.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace clackrun {

void Canvas::Describe(Type<Canvas>& type) {
    type.Base<Component>()
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("scaleFactor", &Canvas::scaleFactor);
}

void Canvas::SetScreenSize(glm::vec2 pixels) {
    if (pixels == screenSize_) return;
    // At least one pixel each way, since the scaler takes the logarithm of this size.
    screenSize_ = glm::max(pixels, glm::vec2(1));
    RectTransform::Invalidate();
}

Canvas::~Canvas() {
    // The list holds plain pointers, so a canvas must leave it even if it was never disabled.
    std::erase(all_, this);
}

void Canvas::OnCreate() {
    EnsureRect(Owner());
}

void Canvas::OnEnable() {
    // A second entry would make SortedCanvases return the canvas twice.
    if (std::find(all_.begin(), all_.end(), this) == all_.end()) all_.push_back(this);
    RectTransform::Invalidate();
}

void Canvas::OnDisable() {
    std::erase(all_, this);
    RectTransform::Invalidate();
}

// Only enabled canvases above count, so switching off an outer canvas turns the ones nested in it
// into roots.
bool Canvas::IsRoot() const {
    SceneObject* parent = Owner().Parent();
    for (; parent; parent = parent->Parent()) {
        if (Canvas* c = parent->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return false;
    }
    return true;
}

bool Canvas::IsSortingRoot() const {
    return overrideSorting || IsRoot();
}

// The nearest canvas, from this object upward, that sorts for itself. For A over B over C with no
// overrides, C gives A; if B overrides sorting, C gives B. Falls back to this one when none
// qualifies, as when it is disabled itself.
Canvas* Canvas::SortingCanvas() {
    for (SceneObject* o = &Owner(); o; o = o->Parent()) {
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled() && c->IsSortingRoot()) return c;
    }
    return this;
}

Canvas* Canvas::RootCanvas() {
    // Keeps climbing and overwriting, so the topmost enabled canvas wins, not the nearest.
    Canvas* root = this;
    for (SceneObject* o = Owner().Parent(); o; o = o->Parent()) {
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) root = c;
    }
    return root;
}

float Canvas::ScaleFactor() const {
    // One step up is enough: the canvas RootCanvas finds has no enabled canvas above it. The cast
    // is there because RootCanvas is not const; it changes nothing.
    if (!IsRoot()) return const_cast<Canvas*>(this)->RootCanvas()->ScaleFactor();
    if (CanvasScaler* scaler = Owner().GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
        return scaler->Factor(screenSize_);
    }
    return scaleFactor > 0 ? scaleFactor : 1;
}

namespace {

// Sibling indices from the scene root down, with the scene's place first, for
// ordering objects the way the hierarchy lists them.
std::vector<size_t> HierarchyKey(const SceneObject& object) {
    std::vector<size_t> key;
    // Collected from the object upward and reversed below. The third child of the second root
    // object in the first scene gives {0, 1, 2}. Its parent's key {0, 1} is a prefix of that, so a
    // parent sorts before its children.
    for (const SceneObject* o = &object; o; o = o->Parent()) key.push_back(o->GetTransform().SiblingIndex());
    size_t sceneIndex = 0;
    if (Runtime* runtime = Runtime::TryCurrent()) {
        Scene* scene = object.GetScene();
        if (scene == &runtime->KeptScene()) {
            sceneIndex = runtime->Scenes().size();  // kept objects list last
        } else {
            for (size_t i = 0; i < runtime->Scenes().size(); ++i) {
                if (runtime->Scenes()[i].get() == scene) sceneIndex = i;
            }
        }
    }
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

std::vector<Canvas*> Canvas::SortedCanvases() {
    struct Entry {
        Canvas* canvas;
        std::vector<size_t> key;
    };
    std::vector<Entry> entries;
    for (Canvas* c : all_) {
        // World-space canvases are left out of this order.
        if (!c->IsActiveAndEnabled() || !c->IsSortingRoot() || c->renderMode == CanvasRenderMode::WorldSpace) continue;
        entries.push_back({c, HierarchyKey(c->Owner())});
    }
    // The lowest sortingOrder comes first, and the hierarchy decides ties. Keys are built once per
    // canvas above, not in each comparison.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    for (auto& e : entries) out.push_back(e.canvas);
    return out;
}

void CanvasScaler::Describe(Type<CanvasScaler>& type) {
    type.Base<Component>()
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::Factor(glm::vec2 screen) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Keeps a zero reference size from dividing by zero.
    glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1));
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logW = std::log2(screen.x / ref.x), logH = std::log2(screen.y / ref.y);
    // Blends in log space, so doubling and halving cancel out. With a screen twice as wide and
    // half as high as the reference, match 0 gives 2, match 1 gives 0.5 and match 0.5 gives
    // exactly 1, where a plain average would give 1.25.
    return std::exp2(logW + (logH - logW) * match);
}

// Use this at run time: writing the field alone does not invalidate the layout.
void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight = match;
    RectTransform::Invalidate();
}

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
    type.Base<Component>()
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

// Needs no Invalidate, because Apply reads alpha afresh each time the state is gathered.
void CanvasGroup::SetAlpha(float value) {
    alpha = std::clamp(value, 0.0f, 1.0f);
}

// Folds this group into the state from above. Alphas multiply, so 0.5 inside 0.5 shows at 0.25,
// and a flag that is off above stays off unless this group ignores its parents.
void CanvasGroup::Apply(State& state) const {
    if (ignoreParentGroups) state = State{};
    // Clamped again because the field can be set without SetAlpha.
    state.alpha *= std::clamp(alpha, 0.0f, 1.0f);
    state.interactable = state.interactable && interactable;
    state.blocksRaycasts = state.blocksRaycasts && blocksRaycasts;
}

CanvasGroup::State CanvasGroup::Of(const SceneObject& object) {
    // Gather from the top down so ignoreParentGroups resets what is above it.
    std::vector<const CanvasGroup*> groups;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled()) groups.push_back(g);
        }
    }
    State state;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->Apply(state);
    return state;
}

}  // namespace clackrun

#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace clackrun {

namespace {

// state is passed by value, so what one object adds reaches its children but not its siblings.
void WalkObject(SceneObject& object, UiWalkState state, bool isStart,
                const std::function<void(Graphic&, const UiWalkState&)>& fn) {
    if (!object.ActiveInHierarchy()) return;
    // The start is exempt, or a canvas that overrides sorting would skip itself.
    if (!isStart) {
        if (Canvas* nested = object.GetComponent<Canvas>();
            nested && nested->IsActiveAndEnabled() && nested->overrideSorting) {
            return;  // draws in its own pass
        }
    }
    // Groups and the mask come before any graphic is visited, so they cover the object's own
    // graphics whatever the order of its components.
    for (auto& c : object.Components()) {
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->Enabled()) g->Apply(state.group);
    }
    if (RectMask* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
        if (RectTransform* rt = object.GetComponent<RectTransform>()) {
            UiRect r = rt->ScreenRect();
            // Nested masks narrow the clip to their overlap. The first takes its rectangle as it
            // is, because clip means nothing until clipped is set.
            state.clip = state.clipped ? state.clip.Intersect(r) : r;
            state.clipped = true;
        }
    }
    for (auto& c : object.Components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled()) fn(*g, state);
    }
    // Children may be added while walking (a handler spawning UI): index, not iterators.
    for (size_t i = 0; i < object.Children().size(); ++i) WalkObject(*object.Children()[i], state, false, fn);
}

}  // namespace

void Canvas::ForEachGraphic(const std::function<void(Graphic&, const UiWalkState&)>& fn) {
    // Starts unclipped: masks above this canvas do not reach into it.
    UiWalkState state;
    // Groups above a nested sorting canvas still apply to it.
    if (SceneObject* parent = Owner().Parent()) state.group = CanvasGroup::Of(*parent);
    WalkObject(Owner(), state, true, fn);
}

void RectMask::Describe(Type<RectMask>& type) {
    type.Base<Component>();
}

void RectMask::OnCreate() {
    // WalkObject passes over a mask whose object has no RectTransform.
    EnsureRect(Owner());
}

}  // namespace clackrun
