/*
 * Opens a notice above its siblings and reports its close through a one-shot callback.
 */
#include "AudioNotifyGUI.h"

#include "engine/scene/SceneObject.h"

namespace clackrun {

void AudioNotifyGUI::Show(std::function<void()> closedCallback) {
    onClosedCallback = std::move(closedCallback);
    Open();
}

void AudioNotifyGUI::Open() {
    BasePopupGUI::Open();
    GetTransform().SetAsLastSibling();
}

void AudioNotifyGUI::OnClosed() {
    // Emptied before the call, so a callback set during it survives.
    std::function<void()> callback = std::exchange(onClosedCallback, {});
    if (callback) callback();
    BasePopupGUI::OnClosed();
}

}  // namespace clackrun
