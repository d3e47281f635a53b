/*
 * Decides when the audio notice popup opens. Both public triggers mark the HUD as opened and go
 * through one gate, which checks the settings, the popup already on screen and the session flag
 * before it asks the GUI controller for the popup. A callback handed to the popup clears the busy
 * flag again.
 */
#include "AudioNotifySystemQZL.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "library/gui/GUIController.h"
#include "ui/hud/HUDGUI.h"
#include "ui/offers/AudioNotifyGUI.h"

namespace clackrun {

void AudioNotifySystemQZL::Describe(Type<AudioNotifySystemQZL>& type) {
    type.Base<Component>()
        .Field("showAfterHUD", &AudioNotifySystemQZL::showAfterHUD)
        .Field("showOncePerSession", &AudioNotifySystemQZL::showOncePerSession)
        .Field("debugLog", &AudioNotifySystemQZL::debugLog)
        .Action("ShowNow", &AudioNotifySystemQZL::ShowNow);
}

void AudioNotifySystemQZL::NotifyHUDOpened() {
    hudOpened = true;
    TryShowNotice(false);
}

void AudioNotifySystemQZL::ShowNow() {
    hudOpened = true;
    // The argument lifts only the session limit: a popup still open, or showAfterHUD turned off,
    // blocks this call too.
    TryShowNotice(true);
}

bool AudioNotifySystemQZL::IsAnyHUDActive() {
    Runtime& runtime = Runtime::Current();
    auto anyActive = [](const Scene& scene) {
        for (const auto& root : scene.Roots()) {
            for (HUDGUI* hud : root->GetComponentsInChildren<HUDGUI>(true)) {
                // The whole parent chain counts, so an enabled HUD under an inactive object is not
                // taken as open.
                if (hud->Owner().ActiveInHierarchy()) return true;
            }
        }
        return false;
    };
    if (anyActive(runtime.KeptScene())) return true;
    for (const auto& scene : runtime.Scenes()) {
        if (anyActive(*scene)) return true;
    }
    return false;
}

void AudioNotifySystemQZL::TryShowNotice(bool ignoreSessionLimit) {
    if (!showAfterHUD || popupOpening) return;
    if (!hudOpened) {
        if (!IsAnyHUDActive()) return;
        hudOpened = true;
    }
    if (showOncePerSession && shownThisSession && !ignoreSessionLimit) return;
    GUIController* controller = GUIController::Ins();
    if (!controller) {
        Log::Error("[AudioNotifySystemQZL] GUIController is missing.");
        return;
    }
    AudioNotifyGUI* notice = controller->Open<AudioNotifyGUI>();
    if (!notice) {
        Log::Error("[AudioNotifySystemQZL] Cannot open AudioNotifyGUI. Put its template at {}AudioNotifyGUI.",
                   controller->resourcePath);
        return;
    }
    // Set only once the popup exists, so a failed open does not use up the session's notice and a
    // later call can try again.
    shownThisSession = true;
    // Set before Show, so that a callback run from inside Show still leaves the flag false at the
    // end.
    popupOpening = true;
    Ref<AudioNotifySystemQZL> self(*this);
    notice->Show([self] {
        if (AudioNotifySystemQZL* system = self.Get()) system->popupOpening = false;
    });
    if (debugLog) Log::Info("[AudioNotifySystemQZL] Opened AudioNotifyGUI.");
}

}  // namespace clackrun
