/*
 * Fills a loading bar while the start-up ad and remote configuration get ready, then closes itself
 * and brings the banner back. Two paths race to the end: the bar running its full length, and
 * EarlyFinish, which replaces that fill with a short one once CheckEnd holds. Whichever completes
 * sets loadEnded and starts EndRoutine, which may still wait for the caller's condition.
 */
#include "LoadingGUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "publisher/ads/AdManager.h"
#include "publisher/remote_config/RemoteConfigManager.h"

namespace clackrun {

void LoadingGUI::Describe(Type<LoadingGUI>& type) {
    type.Base<BaseGUI>()
        .Field("loadImage", &LoadingGUI::loadImage)
        .Field("endLoadTime", &LoadingGUI::endLoadTime)
        .Field("waitFirebase", &LoadingGUI::waitFirebase)
        .Action("Open", &LoadingGUI::Open)
        .Action("Close", &LoadingGUI::Close);
}

bool LoadingGUI::IsOpen() const {
    return Owner().ActiveInHierarchy();
}

void LoadingGUI::Open() {
    BaseGUI::Open();
    StartLoad();
}

void LoadingGUI::SetFill(float amount) {
    fillAmount_ = amount;
    if (loadImage) loadImage->SetFillAmount(amount);
}

LoadingGUI& LoadingGUI::SetWait(std::function<bool()> wait) {
    needWait = true;
    Wait = std::move(wait);
    return *this;
}

void LoadingGUI::StartLoad() {
    loadEnded = false;
    SetFill(0);
    AdManager* ads = AdManager::Ins();
    // One second more than the app-open limit: the default of 13 gives a bar of 14 seconds.
    float total = (ads ? ads->RemoteSettings.MaxTimeLoadAOAInStart : AdsRemoteSetting{}.MaxTimeLoadAOAInStart) + 1;
    Log::Info("[LoadingGUI] Load in {}s.", total);
    if (ads) {
        ads->isBannerActive = false;
        ads->HideBanner();
    } else {
        Log::Error("[LoadingGUI] No AdManager: the bar runs its full length");
    }
    Load(total, 1, [this] { WaitEndLoad(); });
    StartRoutine(EarlyFinish());
}

void LoadingGUI::Load(float time, float amount, std::function<void()> finish) {
    // Stopping the running fill also drops its finish callback, so the early finish does not end
    // the load twice.
    StopRoutine(loadTween);
    loadTween = StartRoutine(Fill(time, amount, std::move(finish)));
}

Routine LoadingGUI::Fill(float time, float amount, std::function<void()> finish) {
    float from = fillAmount_;
    double start = Time::RealTime();
    while (true) {
        // A time of zero or less counts as complete, which avoids the division and fills the bar
        // at once.
        float t = time > 0 ? static_cast<float>((Time::RealTime() - start) / time) : 1.0f;
        // Starts from the current fill, so a replaced bar does not jump back: from 0.4 towards 1,
        // half the time gives 0.7.
        SetFill(from + (amount - from) * std::clamp(t, 0.0f, 1.0f));
        if (t >= 1) break;
        co_await Wait::NextFrame();
    }
    if (finish) finish();
}

bool LoadingGUI::CheckEnd() const {
    AdManager* ads = AdManager::Ins();
    bool ended = ads && ads->IsAOAShowed();
    if (waitFirebase) {
        RemoteConfigManager* remote = RemoteConfigManager::Ins();
        ended = ended && remote && remote->IsFetchedDatas();
    }
    return ended;
}

Routine LoadingGUI::EarlyFinish() {
    co_await Wait::Until([this] { return CheckEnd(); });
    // The full-length fill may have ended during the wait; a new fill would then close the screen
    // a second time.
    if (loadEnded) co_return;
    Load(endLoadTime, 1, [this] {
        loadEnded = true;
        StartRoutine(EndRoutine());
    });
}

void LoadingGUI::WaitEndLoad() {
    if (loadEnded) return;  // the early finish got there first
    loadEnded = true;
    StartRoutine(EndRoutine());
}

Routine LoadingGUI::EndRoutine() {
    // An empty Wait counts as fulfilled, so it cannot hold the screen open.
    if (needWait) co_await Wait::Until([this] { return !Wait || Wait(); });
    if (AdManager* ads = AdManager::Ins()) {
        ads->isBannerActive = true;
        ads->ShowBanner();
    }
    Close();
}

}  // namespace clackrun
