#pragma once
// How screens play their minimize transition on open and close.
#include <functional>

namespace clackrun {

class BaseGUI;
class UIMinimizeTransition;

class UIGuiTransitionRuntime {
public:
    // The transition on the screen's root object, or null.
    static UIMinimizeTransition* GetTransition(BaseGUI* gui);
    // The root's canvas group, if any, fully visible and taking input.
    static void RestoreRootCanvasGroup(BaseGUI* gui);
    static void PlayOpen(BaseGUI* gui);
    // False, doing nothing, when there is nothing to animate or the screen is not shown;
    // then the caller closes at once. Otherwise input stops and the panel shrinks, and
    // closeAfterAnimation runs at the end if the screen still exists.
    static bool TryClose(BaseGUI* gui, std::function<void()> closeAfterAnimation);
    // With the screen's own OnClosed and deactivation as the action.
    static bool TryClose(BaseGUI* gui);
    static void CompleteClose(BaseGUI* gui, const std::function<void()>& closeAfterAnimation);
};

}  // namespace clackrun
