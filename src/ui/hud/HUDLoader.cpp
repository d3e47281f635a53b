/*
 * Brings up the HUD through the shared screen controller, either from a routine started on the
 * first frame or straight from the OpenHUD action, which skips the waits. A successful open is
 * then reported to the sound notice system, so that report never comes before the HUD is open.
 */
#include "HUDLoader.h"

#include "app/audio/AudioNotifySystemQZL.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "library/gui/GUIController.h"
#include "publisher/loading/LoadingGUI.h"
#include "ui/hud/HUDGUI.h"

namespace clackrun {

void HUDLoader::Describe(Type<HUDLoader>& type) {
    type.Base<Component>()
        .Field("openOnStart", &HUDLoader::openOnStart)
        .Field("closeOnDestroy", &HUDLoader::closeOnDestroy)
        .Field("waitForLoadingGUI", &HUDLoader::waitForLoadingGUI)
        .Action("OpenHUD", &HUDLoader::OpenHUD)
        .Action("CloseHUD", &HUDLoader::CloseHUD);
}

void HUDLoader::OnFirstFrame() {
    if (openOnStart) StartRoutine(OpenHUDRoutine());
}

void HUDLoader::OnDestroy() {
    if (closeOnDestroy) CloseHUD();
}

Routine HUDLoader::OpenHUDRoutine() {
    co_await Wait::NextFrame();
    if (waitForLoadingGUI) co_await WaitUntilLoadingGUIClosed();
    OpenHUD();
}

// Polls once per frame and finishes without waiting when no loading screen is active.
Routine HUDLoader::WaitUntilLoadingGUIClosed() {
    while (IsLoadingGUIOpening()) co_await Wait::NextFrame();
}

bool HUDLoader::IsLoadingGUIOpening() {
    Runtime& runtime = Runtime::Current();
    auto anyOpen = [](const Scene& scene) {
        for (const auto& root : scene.Roots()) {
            for (LoadingGUI* loading : root->GetComponentsInChildren<LoadingGUI>(true)) {
                // The search includes inactive objects, so the whole parent chain decides: a
                // loading screen under a switched-off parent does not hold the HUD back.
                if (loading->Owner().ActiveInHierarchy()) return true;
            }
        }
        return false;
    };
    if (anyOpen(runtime.KeptScene())) return true;
    for (const auto& scene : runtime.Scenes()) {
        if (anyOpen(*scene)) return true;
    }
    return false;
}

void HUDLoader::OpenHUD() {
    if (!GUIController::Ins()->Open<HUDGUI>()) {
        Log::Error("[HUDLoader] Cannot open HUDGUI. Put HUDGUI prefab under Resources/GUI.");
        return;
    }
    // A missing notice system costs only the notice; the HUD opened above stays open.
    AudioNotifySystemQZL* notice = AudioNotifySystemQZL::Ins();
    if (!notice) {
        Log::Error(
            "[HUDLoader] AudioNotifySystemQZL is missing. Add it under SYSTEM if you want the sound notice popup.");
        return;
    }
    notice->NotifyHUDOpened();
}

void HUDLoader::CloseHUD() {
    GUIController::Ins()->Close<HUDGUI>();
}

}  // namespace clackrun
