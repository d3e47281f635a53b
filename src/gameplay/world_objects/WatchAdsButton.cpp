/*
 * Sells something for rewarded-ad credit and keeps the label of its on-screen follower current. A
 * press goes to AdsSystem::SpendAds, whose success callback raises OnGetSucess for the owner. The
 * follower may be absent at any time, so price, label and fill state live in this object and are
 * applied again when a follower spawns. The trigger class at the end only starts and stops the
 * fill.
 */
#include "WatchAdsButton.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "gameplay/ads/AdsSystem.h"

namespace clackrun {

void WatchAdsButton::Describe(Type<WatchAdsButton>& type) {
    type.Base<WorldButtonPoint<TextButton>>()
        .Field("total", &WatchAdsButton::total)
        .Field("location", &WatchAdsButton::location)
        .Field("filling", &WatchAdsButton::filling)
        .Field("OnGetSucess", &WatchAdsButton::OnGetSucess)
        .Action("StartFill", &WatchAdsButton::StartFill)
        .Action("StopFill", &WatchAdsButton::StopFill);
}

void WatchAdsButton::OnFirstFrame() {
    AdsSystem::OnUpdateWatchCount.RemoveAll(*this);
    AdsSystem::OnUpdateWatchCount.Add(*this, [this](int) { RefreshLabel(); });
}

void WatchAdsButton::OnDestroy() {
    // The event is static and outlives this button, so the handler that captured it must be
    // detached.
    AdsSystem::OnUpdateWatchCount.RemoveAll(*this);
    WorldButtonPoint<TextButton>::OnDestroy();
}

std::string WatchAdsButton::LabelText() const {
    // Any total below 2, zero included, shows the plain word; a total of 3 with one credit in the
    // pool shows "1/3".
    if (total < 2) return "Watch";
    return Format::Composite("{0}/{1}", AdsSystem::WatchCount(), total);
}

void WatchAdsButton::RefreshLabel() {
    if (TextButton* follower = SpawnedFollower()) follower->SetContent(LabelText());
}

void WatchAdsButton::SetTotal(int value) {
    total = value;
    RefreshLabel();
}

void WatchAdsButton::OnClickUIButton() {
    OnClickEvent.Invoke();
    AdsSystem* ads = AdsSystem::Ins();
    if (!ads) {
        Log::Error("[WatchAdsButton] AdsSystem is required.");
        return;
    }
    // Asked as this object: a credit watched after the button is gone stays in the pool.
    ads->SpendAds(
        *this, total, location, [this] { OnGetSucess.Invoke(); }, [](bool) {});
}

void WatchAdsButton::StartFill() {
    // The wish to fill is remembered even without a follower, so one that spawns later picks it
    // up.
    filling = true;
    if (TextButton* follower = SpawnedFollower()) follower->DoFill();
}

void WatchAdsButton::StopFill() {
    filling = false;
    if (TextButton* follower = SpawnedFollower()) follower->StopFill();
}

void WatchAdsButton::OnSpawnFollower(TextButton& follower) {
    follower.SetContent(LabelText());
    if (filling) StartRoutine(FillNextFrame(Ref<TextButton>(follower)));
}

// Waits one frame before filling a fresh follower, then checks again: the player may have left, or
// the follower may have been replaced, in the meantime.
Routine WatchAdsButton::FillNextFrame(Ref<TextButton> follower) {
    co_await Wait::NextFrame();
    TextButton* current = SpawnedFollower();
    if (filling && current && current == follower.Get()) current->DoFill();
}

void StartFillTriggerHVT::Describe(Type<StartFillTriggerHVT>& type) {
    type.Base<Component>().Field("button", &StartFillTriggerHVT::button);
}

void StartFillTriggerHVT::OnEntityEnter(SceneObject& entity) {
    if (!entity.CompareTag("Player")) return;
    Log::Info("Entity enter: {}", entity.Name());
    if (WatchAdsButton* b = button.Get()) b->StartFill();
}

void StartFillTriggerHVT::OnEntityExit(SceneObject& entity) {
    Log::Info("OnEntityExit: {}", entity.Name());
    if (!entity.CompareTag("Player")) return;
    if (WatchAdsButton* b = button.Get()) b->StopFill();
}

}  // namespace clackrun
