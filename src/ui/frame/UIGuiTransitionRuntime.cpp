/*
 * Joins a screen to the transition component on its own object. Opening first makes the root group
 * visible and responsive, then animates if it can; closing cuts input, animates and runs the close
 * action last. A false result from TryClose leaves the closing to the caller.
 */
#include "UIGuiTransitionRuntime.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "library/gui/BaseGUI.h"
#include "ui/frame/UIMinimizeTransition.h"

namespace clackrun {

UIMinimizeTransition* UIGuiTransitionRuntime::GetTransition(BaseGUI* gui) {
    return gui ? gui->GetComponent<UIMinimizeTransition>() : nullptr;
}

void UIGuiTransitionRuntime::RestoreRootCanvasGroup(BaseGUI* gui) {
    CanvasGroup* group = gui ? gui->GetComponent<CanvasGroup>() : nullptr;
    if (!group) return;
    group->SetAlpha(1);
    group->interactable = true;
    group->blocksRaycasts = true;
}

void UIGuiTransitionRuntime::PlayOpen(BaseGUI* gui) {
    UIMinimizeTransition* transition = GetTransition(gui);
    // Runs even without a transition, because an earlier animated close leaves the group with its
    // input switched off.
    RestoreRootCanvasGroup(gui);
    if (transition && transition->CanPlay()) transition->PlayOpen(nullptr);
}

bool UIGuiTransitionRuntime::TryClose(BaseGUI* gui, std::function<void()> closeAfterAnimation) {
    UIMinimizeTransition* transition = GetTransition(gui);
    if (!transition || !transition->CanPlay() || !gui || !gui->Owner().ActiveInHierarchy()) return false;
    // Input goes off before the panel starts to shrink, so its buttons cannot be pressed during
    // the animation.
    if (CanvasGroup* group = gui->GetComponent<CanvasGroup>()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    // The screen may be destroyed while the animation runs, so the callback holds a Ref that can
    // be checked and not a bare pointer.
    Ref<BaseGUI> screen(gui);
    transition->PlayClose([screen, action = std::move(closeAfterAnimation)] { CompleteClose(screen.Get(), action); });
    return true;
}

bool UIGuiTransitionRuntime::TryClose(BaseGUI* gui) {
    Ref<BaseGUI> screen(gui);
    return TryClose(gui, [screen] {
        if (!screen) return;
        screen->OnClosed();
        screen->Owner().SetActive(false);
    });
}

void UIGuiTransitionRuntime::CompleteClose(BaseGUI* gui, const std::function<void()>& closeAfterAnimation) {
    if (closeAfterAnimation && gui && !gui->IsDestroying()) closeAfterAnimation();
}

}  // namespace clackrun
