/*
 * Passes a button's click on as a rewarded ad request and a positive answer on as a designer
 * event; Click is also a named action that works without the button.
 */
#include "WatchButton.h"

#include "engine/core/Log.h"
#include "publisher/ads/AdManager.h"

namespace clackrun {

void WatchButton::Describe(Type<WatchButton>& type) {
    type.Base<Component>()
        .Field("location", &WatchButton::location)
        .Field("getButton", &WatchButton::getButton)
        .Field("OnGetReward", &WatchButton::OnGetReward)
        .Action("Click", &WatchButton::Click);
}

void WatchButton::OnFirstFrame() {
    if (!getButton) {
        Log::Error("[WatchButton] '{}' has no button to listen to", Owner().Path());
        return;
    }
    getButton->onClick.AddListener(*this, [this] { Click(); });
}

void WatchButton::Click() {
    AdManager* ads = AdManager::Ins();
    if (!ads) {
        Log::Error("[WatchButton] No AdManager: no ad at '{}'", location);
        return;
    }
    Ref<WatchButton> self(this);
    ads->ShowRewardedVideo(location, [self](bool earned) {
        // A false answer, such as an ad closed early, raises nothing, and the Ref is tested
        // because the component may be gone by now.
        if (earned && self) self->OnGetReward.Invoke();
    });
}

}  // namespace clackrun
