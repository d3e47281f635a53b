/*
 * Moves and scales a panel between its open layout and a minimize point. Opening runs from the
 * point to the captured layout, closing runs from wherever the panel is to the point, and both
 * share one routine, so starting either ends the other. References are looked up and the open
 * layout captured on creation and again before each play, which covers a panel assigned later.
 * Stopping a routine drops its completion callback.
 */
#include "UIMinimizeTransition.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace clackrun {

namespace {

// Null both when the path leads nowhere and when the object found has no RectTransform.
RectTransform* FindRect(const Transform& root, const std::string& path) {
    const Transform* found = root.Find(path);
    return found ? found->Owner().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void UIMinimizeTransition::Describe(Type<UIMinimizeTransition>& type) {
    using M = UIMinimizeTransition;
    type.Base<Component>()
        .Field("panel", &M::panel)
        .Field("autoResolvePanel", &M::autoResolvePanel)
        .Field("panelName", &M::panelName)
        .Field("minimizePoint", &M::minimizePoint)
        .Field("autoResolveMinimizePoint", &M::autoResolveMinimizePoint)
        .Field("minimizePointName", &M::minimizePointName)
        .Field("openDuration", &M::openDuration)
        .Field("closeDuration", &M::closeDuration)
        .Field("useUnscaledTime", &M::useUnscaledTime)
        .Field("closedScale", &M::closedScale)
        .Field("restoreOriginalScaleWhenStopped", &M::restoreOriginalScaleWhenStopped);
}

void UIMinimizeTransition::OnCreate() {
    ResolveReferences();
    CaptureOpenState();
}

void UIMinimizeTransition::OnDisable() {
    Stop();
}

// Only empty references are looked up, so ones assigned by hand win and repeated calls are cheap
// once everything is found.
void UIMinimizeTransition::ResolveReferences() {
    if (!panel && autoResolvePanel) panel = FindRect(GetTransform(), panelName);
    if (!minimizePoint && autoResolveMinimizePoint) minimizePoint = FindRect(GetTransform(), minimizePointName);
    if (!rootCanvas) {
        // Walks up from this object and stops at the nearest canvas, which need not be the
        // topmost.
        for (SceneObject* o = &Owner(); o && !rootCanvas; o = o->Parent()) rootCanvas = o->GetComponent<Canvas>();
    }
}

void UIMinimizeTransition::CaptureOpenState() {
    // Captured once only: a later capture could take a panel that is shrunk or half way as its
    // open layout. Replacing the panel afterwards does not refresh these values.
    if (captured || !panel) return;
    openAnchoredPosition = panel->AnchoredPosition();
    openScale = panel->GetTransform().LocalScale();
    captured = true;
}

bool UIMinimizeTransition::CanPlay() const {
    // The parent is required because the minimize point has to be expressed in the space the panel
    // is positioned in.
    return panel && minimizePoint && panel->ParentRect();
}

void UIMinimizeTransition::SetMinimizePoint(RectTransform* point) {
    minimizePoint = point;
}

glm::vec2 UIMinimizeTransition::MinimizePosition() const {
    RectTransform* parent = panel ? panel->ParentRect() : nullptr;
    if (!parent || !minimizePoint) return panel ? panel->AnchoredPosition() : glm::vec2(0);
    // Siblings share a parent, so the point's anchored position is used as it stands.
    if (minimizePoint->ParentRect() == parent) return minimizePoint->AnchoredPosition();
    // Elsewhere in the tree: through the screen, where every canvas here draws.
    UiRect point = minimizePoint->ScreenRect();
    // The point's pivot in screen space: a rect at (100, 200) sized 40 by 20 with pivot (0.5, 0.5)
    // gives (120, 210).
    glm::vec2 screen = point.min + point.size * minimizePoint->Pivot();
    return panel->AnchoredPositionAt(parent->ScreenToLocal(screen));
}

// Leaves the panel where the animation had brought it; StopAndRestore is the variant that also
// puts the open layout back.
void UIMinimizeTransition::Stop() {
    if (activeRoutine) StopRoutine(activeRoutine);
    activeRoutine.Reset();
}

void UIMinimizeTransition::StopAndRestore() {
    Stop();
    if (!panel || !captured) return;
    panel->SetAnchoredPosition(openAnchoredPosition);
    panel->GetTransform().SetLocalScale(openScale);
}

void UIMinimizeTransition::PlayOpen(std::function<void()> onComplete) {
    ResolveReferences();
    CaptureOpenState();
    if (!CanPlay()) {
        // Completes at once when nothing can be animated, so a caller waiting on the callback is
        // not left hanging.
        if (onComplete) onComplete();
        return;
    }
    Stop();
    panel->Owner().SetActive(true);
    glm::vec2 from = MinimizePosition();
    // Placed at the start before the routine begins, so the panel is not left showing its open
    // layout at the start of the animation.
    panel->SetAnchoredPosition(from);
    panel->GetTransform().SetLocalScale(closedScale);
    activeRoutine = StartRoutine(Animate(from, openAnchoredPosition, closedScale, openScale, openDuration, &openEase,
                                         false, std::move(onComplete)));
}

void UIMinimizeTransition::PlayClose(std::function<void()> onComplete) {
    ResolveReferences();
    CaptureOpenState();
    if (!CanPlay()) {
        if (onComplete) onComplete();
        return;
    }
    Stop();
    // Starts from the panel's present position and scale, so a close that interrupts an opening
    // continues from there without a jump.
    activeRoutine = StartRoutine(Animate(panel->AnchoredPosition(), MinimizePosition(),
                                         panel->GetTransform().LocalScale(), closedScale, closeDuration, &closeEase,
                                         restoreOriginalScaleWhenStopped, std::move(onComplete)));
}

Routine UIMinimizeTransition::Animate(glm::vec2 fromPosition, glm::vec2 toPosition, glm::vec3 fromScale,
                                      glm::vec3 toScale, float duration, const Curve* ease, bool restoreAfter,
                                      std::function<void()> completion) {
    // The floor keeps the division below valid and lets a duration of 0 or less finish after a
    // very short run.
    float safeDuration = std::max(duration, 0.01f);
    float elapsed = 0;
    while (elapsed < safeDuration) {
        elapsed += useUnscaledTime ? Time::RealDelta() : Time::Delta();
        float t = std::clamp(elapsed / safeDuration, 0.0f, 1.0f);
        // An ease without keys leaves the motion linear. The curve's result is not clamped, so a
        // curve that goes above 1 carries the panel past its target.
        if (ease && !ease->Keys().empty()) t = ease->Evaluate(t);
        if (panel) {
            panel->SetAnchoredPosition(fromPosition + (toPosition - fromPosition) * t);
            panel->GetTransform().SetLocalScale(fromScale + (toScale - fromScale) * t);
        }
        co_await Wait::NextFrame();
    }
    if (panel) {
        // Sets the exact target, since the ease need not end at 1.
        panel->SetAnchoredPosition(toPosition);
        panel->GetTransform().SetLocalScale(toScale);
        // After a close the open layout comes back before the completion runs, with no frame wait
        // in between, so an action that hides the screen leaves the panel at full size for its
        // next showing.
        if (restoreAfter) {
            panel->SetAnchoredPosition(openAnchoredPosition);
            panel->GetTransform().SetLocalScale(openScale);
        }
    }
    // Cleared before the completion, which may deactivate the screen and so reach Stop through
    // OnDisable. With the handle empty, Stop does not try to stop the routine that is still
    // running, and a new play started by the completion keeps its own handle.
    activeRoutine.Reset();
    if (completion) completion();
}

}  // namespace clackrun
