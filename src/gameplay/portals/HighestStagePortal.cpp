/*
 * Turns a paid ad button into a teleport to the highest stage of the active world. BindWorld holds
 * the link to that world's stage and teleport systems and is run again on enable, on disable and
 * when the active world changes. The button's payment reaches OnAdsPaid after the credit is
 * already spent, so that method either starts a teleport or refunds. teleportRequestInProgress
 * covers the time from the request to its completion and blocks a second one meanwhile.
 */
#include "HighestStagePortal.h"

#include <algorithm>

#include "app/AppManager.h"
#include "app/world/WorldContext.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/WorldText.h"
#include "gameplay/ads/AdsSystem.h"
#include "gameplay/stage/StageDefinition.h"
#include "gameplay/stage/StageSystem.h"
#include "gameplay/teleport/TeleportSystem.h"
#include "gameplay/world_objects/WatchAdsButton.h"

namespace clackrun {

void HighestStagePortal::Describe(Type<HighestStagePortal>& type) {
    type.Base<Component>()
        .Field("watchAdsButton", &HighestStagePortal::watchAdsButton)
        .Field("requiredAds", &HighestStagePortal::requiredAds)
        .Field("rewardedAdLocation", &HighestStagePortal::rewardedAdLocation)
        .Field("destinationText", &HighestStagePortal::destinationText)
        .Field("destinationFormat", &HighestStagePortal::destinationFormat)
        .Field("debugLog", &HighestStagePortal::debugLog)
        .Action("Tidy", &HighestStagePortal::Tidy);
}

void HighestStagePortal::Tidy() {
    requiredAds = std::max(requiredAds, 1);
    if (Strings::Trim(destinationFormat).empty()) destinationFormat = "Teleport to Stage {0}";
}

// With no stage system, or one whose world id is empty, the default location gives
// "unknown_world/teleport_highest_stage".
std::string HighestStagePortal::PlacementName() const {
    const StageSystem* stages = stageSystem.Get();
    std::string world = stages && !stages->WorldId().empty() ? stages->WorldId() : "unknown_world";
    return world + "/" + rewardedAdLocation;
}

void HighestStagePortal::OnEnable() {
    teleportRequestInProgress = false;
    AppManager* app = AppManager::Ins();
    if (app) AppManager::ActiveWorldChanged.AddOnce(*this, &HighestStagePortal::OnActiveWorldChanged);
    // Binding comes before the button check, so the label still follows the world when no button
    // is assigned. Without an app it binds to null, which still refreshes the label.
    BindWorld(app ? app->ActiveWorld() : nullptr);
    WatchAdsButton* button = watchAdsButton.Get();
    if (!button) {
        Log::Error("[HighestStagePortal] Watch Ads Button is required.");
        return;
    }
    // Price floors the cost at 1, so a requiredAds of 0 works even if Tidy has not been run.
    button->SetTotal(Price());
    button->location = PlacementName();
    button->OnGetSucess.AddOnce(*this, &HighestStagePortal::OnAdsPaid);
}

void HighestStagePortal::OnDisable() {
    if (WatchAdsButton* button = watchAdsButton.Get()) {
        button->OnGetSucess.RemoveAllListeners(*this);
        button->StopFill();
    }
    AppManager::ActiveWorldChanged.Remove(*this, &HighestStagePortal::OnActiveWorldChanged);
    // Binding to null unhooks the world's systems and clears the references. It also rewrites the
    // label with stage 0 and the button location with the unknown world.
    BindWorld(nullptr);
    teleportRequestInProgress = false;
}

void HighestStagePortal::OnActiveWorldChanged(WorldContext* world) {
    BindWorld(world);
}

// The old systems must be unhooked before their references are overwritten, because afterwards
// nothing here could reach them. A pending request is dropped as well: its completion would come
// from the system just left, and the flag would otherwise stay set and block later payments.
void HighestStagePortal::BindWorld(WorldContext* world) {
    if (StageSystem* old = stageSystem.Get())
        old->HighestStageChanged.Remove(*this, &HighestStagePortal::OnHighestStageChanged);
    if (TeleportSystem* old = teleportSystem.Get())
        old->TeleportCompleted.Remove(*this, &HighestStagePortal::OnTeleportCompleted);
    boundWorld = world;
    teleportRequestInProgress = false;
    stageSystem = world ? world->StageSystem() : nullptr;
    teleportSystem = world ? world->TeleportSystem() : nullptr;
    if (StageSystem* stages = stageSystem.Get())
        stages->HighestStageChanged.AddOnce(*this, &HighestStagePortal::OnHighestStageChanged);
    RefreshButtonLocation();
    RefreshLabel();
}

// The index passed in is ignored; the label reads the value from the stage system, as it does
// after a rebind.
void HighestStagePortal::OnHighestStageChanged(int) {
    RefreshLabel();
}

void HighestStagePortal::RefreshButtonLocation() {
    if (WatchAdsButton* button = watchAdsButton.Get()) button->location = PlacementName();
}

void HighestStagePortal::RefreshLabel() {
    WorldText* label = destinationText.Get();
    if (!label) return;
    const StageSystem* stages = stageSystem.Get();
    // The stage index is shown as it is, without adding 1, and 0 stands in when no stage system is
    // bound.
    label->text = Format::Composite(destinationFormat, stages ? stages->HighestStageIndex() : 0);
}

// Adds the price on top of whatever the pool holds now: a price of 3 with 2 left makes 5.
void HighestStagePortal::Refund(const char* why) {
    // The button's price was taken from the pool before this object was asked.
    AdsSystem::SetWatchCount(AdsSystem::WatchCount() + Price());
    if (debugLog) Log::Info("[HighestStagePortal] Returned {} ad credit(s): {}.", Price(), why);
}

// The credit is gone by the time this runs, so every exit that does not start a teleport has to
// call Refund, and a newly added check must do the same.
void HighestStagePortal::OnAdsPaid() {
    if (teleportRequestInProgress) {
        Refund("a teleport is already on its way");
        return;
    }
    AppManager* app = AppManager::Ins();
    WorldContext* world = boundWorld.Get();
    // The null checks stand before the calls they protect, so their order matters. A running
    // transition or an unready world counts as having nowhere to go.
    if (!app || app->IsTransitionRunning() || !app->IsSceneLoaded() || !world || !world->IsReady() || !stageSystem ||
        !teleportSystem) {
        Refund("no world to teleport in");
        return;
    }
    StageDefinition* stage = stageSystem->GetStageByIndex(stageSystem->HighestStageIndex());
    if (!stage) {
        Log::Error("[HighestStagePortal] Highest Stage is missing from the current World catalog.");
        Refund("no such stage");
        return;
    }
    // Flag and listener are set before the request, so a teleport that completes inside the call
    // still finds both and clears them.
    teleportRequestInProgress = true;
    TeleportSystem& teleports = *teleportSystem;
    teleports.TeleportCompleted.AddOnce(*this, &HighestStagePortal::OnTeleportCompleted);
    bool started = teleports.TeleportToStage(stage, TeleportReason::StageSelection);
    if (debugLog) Log::Info("[HighestStagePortal] Teleport to '{}' started={}.", stage->StageId(), started);
    // A refused teleport brings no completion to wait for, so the listener and flag are undone
    // here; left set, the flag would turn later payments into refunds.
    if (!started) {
        teleports.TeleportCompleted.Remove(*this, &HighestStagePortal::OnTeleportCompleted);
        teleportRequestInProgress = false;
        Log::Error("[HighestStagePortal] Failed to teleport to highest Stage '{}'.", stage->StageId());
        Refund("the teleport was refused");
    }
}

// Frees the portal for the next payment. The result is not read, so a refund covers only teleports
// that did not start.
void HighestStagePortal::OnTeleportCompleted(const TeleportResult&) {
    if (TeleportSystem* teleports = teleportSystem.Get())
        teleports->TeleportCompleted.Remove(*this, &HighestStagePortal::OnTeleportCompleted);
    teleportRequestInProgress = false;
}

}  // namespace clackrun
