/*
 * Runs the two offers from opening to outcome. OpenShield and OpenGoBack store the callbacks with
 * BeginOffer and then call ShowOffer, which starts the countdown. A click leads, directly or
 * through a rewarded ad, to the offer's own ConfirmAndClose, while a full countdown goes straight
 * to Close. OnDisable settles the result: an offer that was opened and not confirmed gets its
 * cancel there. The flags showingAd, closing and closingFromConfirmOrCancel keep these paths from
 * crossing.
 */
#include "RecoveryOfferGUI.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "publisher/ads/AdManager.h"

namespace clackrun {

void RecoveryOfferGUI::Describe(Type<RecoveryOfferGUI>& type) {
    type.Base<BasePopupGUI>()
        .Field("adsButton", &RecoveryOfferGUI::adsButton)
        .Field("buttonFillEffect", &RecoveryOfferGUI::buttonFillEffect)
        .Field("rewardedAdLocation", &RecoveryOfferGUI::rewardedAdLocation)
        .Field("requireRewardedAd", &RecoveryOfferGUI::requireRewardedAd)
        .Field("debugLog", &RecoveryOfferGUI::debugLog)
        .Field("debugIsOpen", &RecoveryOfferGUI::debugIsOpen)
        .Field("debugShowingAd", &RecoveryOfferGUI::debugShowingAd)
        .Field("debugLastResult", &RecoveryOfferGUI::debugLastResult);
    DescribeCanvasLayer(type);
}

void RecoveryOfferGUI::BeginOffer(std::function<void()> confirmed, std::function<void()> canceled) {
    onConfirmed = std::move(confirmed);
    onCanceled = std::move(canceled);
    closingFromConfirmOrCancel = false;
    closing = false;
    showingAd = false;
    openedByRequest = true;
    debugLastResult = "Opened";
}

void RecoveryOfferGUI::Close() {
    // The ad's reply decides the outcome; a close meanwhile would lose it.
    if (showingAd) return;
    closing = true;
    BaseGUI::Close();
}

void RecoveryOfferGUI::OnEnable() {
    OnEnabled();
    if (adsButton) {
        // Removing the previous listener first leaves a single one however often the offer is
        // enabled.
        adsButton->onClick.RemoveListener(adsListener);
        adsListener = adsButton->onClick.AddListener(*this, [this] { HandleAdsButtonClicked(); });
    }
    UpdateReadOuts();
}

// The one place where cancel is reported. All state is reset before the callback runs, so a new
// offer begun inside it is not wiped. When the offer is hidden without having been opened,
// openedByRequest is false and nobody is told.
void RecoveryOfferGUI::OnDisable() {
    StopCountdown();
    if (adsButton && adsListener) adsButton->onClick.RemoveListener(adsListener);
    adsListener = 0;
    showingAd = false;
    HideMedium();
    std::function<void()> canceled = std::exchange(onCanceled, {});
    bool cancel = openedByRequest && !closingFromConfirmOrCancel;
    openedByRequest = false;
    closingFromConfirmOrCancel = false;
    closing = false;
    onConfirmed = {};
    StopRestoreLayerRoutine(*this);
    RestoreCanvasLayerState();
    if (cancel) {
        debugLastResult = "Closed";
        if (canceled) canceled();
    }
    UpdateReadOuts();
}

void RecoveryOfferGUI::ShowOffer() {
    if (adsButton) adsButton->SetInteractable(true);
    ResetToFullScreen();
    std::vector<CanvasGroup*> groups = Owner().GetComponentsInChildren<CanvasGroup>(true);
    // Makes the whole offer visible and clickable again, whatever state its groups were left in.
    for (CanvasGroup* group : groups) {
        group->SetAlpha(1);
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    BasePopupGUI::Open();
    ShowMedium();
    ApplyCanvasLayerState(*this);
    if (buttonFillEffect) {
        // The fill calls back later, when the offer may be gone, so it holds a Ref and not this.
        Ref<RecoveryOfferGUI> self(*this);
        buttonFillEffect->Play([self] {
            if (self) self->HandleFillCompleted();
        });
    }
    UpdateReadOuts();
    if (debugLog) LogOpened();
}

void RecoveryOfferGUI::HandleAdsButtonClicked() {
    if (showingAd || closing || !openedByRequest) return;
    // The countdown must not run out behind the ad or after the confirmation.
    StopCountdown();
    if (!requireRewardedAd) {
        ConfirmAndClose();
        return;
    }
    showingAd = true;
    if (adsButton) adsButton->SetInteractable(false);
    UpdateReadOuts();
    AdManager* ads = AdManager::Ins();
    if (!ads) {
        Log::Error("[{}] AdManager is missing.", GuiName());
        showingAd = false;
        if (adsButton) adsButton->SetInteractable(true);
        return;
    }
    Ref<RecoveryOfferGUI> self(*this);
    ads->ShowRewardedVideo(rewardedAdLocation, [self](bool finished) {
        // OnDisable clears showingAd, so a reply that arrives after the offer was hidden is
        // dropped here even though the object still exists.
        RecoveryOfferGUI* offer = self.Get();
        // An offer that went away meanwhile (a world change) has had its cancel.
        if (!offer || !offer->showingAd) return;
        // Has to be cleared before ConfirmAndClose, since Close returns early while an ad is
        // showing.
        offer->showingAd = false;
        if (offer->adsButton) offer->adsButton->SetInteractable(true);
        offer->RestoreLayerAfterAction(*offer);
        if (finished) {
            offer->ConfirmAndClose();
            return;
        }
        offer->debugLastResult = "Rewarded ad canceled or failed";
        // Without a reward the offer stays open, and the countdown starts again so the player can
        // retry or let it run out.
        if (offer->buttonFillEffect) {
            offer->buttonFillEffect->Play([self] {
                if (self) self->HandleFillCompleted();
            });
        }
        offer->UpdateReadOuts();
    });
}

// Leaves closingFromConfirmOrCancel false, which makes OnDisable report this close as a cancel.
void RecoveryOfferGUI::HandleFillCompleted() {
    if (showingAd) return;
    closingFromConfirmOrCancel = false;
    debugLastResult = "Auto closed";
    Close();
}

void RecoveryOfferGUI::StopCountdown() {
    if (buttonFillEffect) buttonFillEffect->StopFill(true);
}

void RecoveryOfferGUI::UpdateReadOuts() {
    debugIsOpen = Owner().ActiveSelf();
    debugShowingAd = showingAd;
}

void RecoveryOfferGUI::PrepareLoadedHidden(Transform* parent) {
    if (parent && GetTransform().Parent() != parent) GetTransform().SetParent(parent, false);
    ResetToFullScreen();
    // Gives the offer its hook while the texts are still as authored; the shield captures its
    // format there, before anything is filled in.
    OnEnabled();
    Owner().SetActive(false);
}

void RecoveryOfferGUI::ResetToFullScreen() {
    auto* rect = Owner().GetComponent<RectTransform>();
    if (!rect) return;
    // Anchors at opposite corners with zero offsets stretch the rect over its whole parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
    GetTransform().SetLocalScale(Vec3(1));
    GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
    GetTransform().SetLocalPosition(Vec3(0));
}

void ShieldGUI::Describe(Type<ShieldGUI>& type) {
    type.Base<RecoveryOfferGUI>()
        .Field("descriptionText", &ShieldGUI::descriptionText)
        .Field("debugDeathStageIndex", &ShieldGUI::debugDeathStageIndex)
        .Field("debugShieldSeconds", &ShieldGUI::debugShieldSeconds)
        .Action("Debug Open", &ShieldGUI::DebugOpen);
}

void ShieldGUI::OpenShield(int deathStageIndex, float shieldSeconds, std::function<void()> confirmed,
                           std::function<void()> canceled) {
    BeginOffer(std::move(confirmed), std::move(canceled));
    debugDeathStageIndex = deathStageIndex;
    debugShieldSeconds = shieldSeconds;
    // Must come before the text is written below, because the text itself is the format.
    CaptureFormat();
    if (descriptionText) {
        // Negative time shows as 0; 5 gives "5" and 2.5 gives "2.5".
        std::string seconds = Format::Number(std::max(0.0f, shieldSeconds), "0.#");
        descriptionText->text = Format::Composite(descriptionFormat, seconds);
    }
    ShowOffer();
}

void ShieldGUI::Close() {
    // The base class makes the same check, but HideMedium would already have run by then.
    if (showingAd) return;
    HideMedium();
    RecoveryOfferGUI::Close();
}

void ShieldGUI::DebugOpen() {
    OpenShield(1, 5, [] { Log::Info("[ShieldGUI] Debug confirmed."); }, {});
}

void ShieldGUI::ConfirmAndClose() {
    StopCountdown();
    // Marks the close as confirmed so that OnDisable does not cancel. The callback is moved out to
    // run once, and it runs while the offer is still open.
    closingFromConfirmOrCancel = true;
    std::function<void()> confirmed = std::exchange(onConfirmed, {});
    if (confirmed) confirmed();
    debugLastResult = "Confirmed";
    Close();
}

void ShieldGUI::ShowMedium() {
    if (AdManager* ads = AdManager::Ins()) {
        ads->ShowMREC();
        ads->SetMrecPlacement(Location());
    }
}

void ShieldGUI::HideMedium() {
    if (AdManager* ads = AdManager::Ins()) ads->HideMREC();
}

void ShieldGUI::LogOpened() const {
    Log::Info("{}", Format::Composite("[ShieldGUI] Opened. deathStage={0}, shieldSeconds={1:0.##}.",
                                      debugDeathStageIndex, debugShieldSeconds));
}

void ShieldGUI::CaptureFormat() {
    // Captured only once: after the first opening "{0}s" has become "5s", and capturing that would
    // lose the placeholder. Without a text the flag stays false, so a later call can still
    // succeed.
    if (formatCaptured || !descriptionText) return;
    descriptionFormat = descriptionText->text;
    formatCaptured = true;
}

void GoBackGUI::Describe(Type<GoBackGUI>& type) {
    type.Base<RecoveryOfferGUI>().Action("Debug Open", &GoBackGUI::DebugOpen);
}

void GoBackGUI::OpenGoBack(std::function<void()> confirmed, std::function<void()> canceled) {
    BeginOffer(std::move(confirmed), std::move(canceled));
    ShowOffer();
}

void GoBackGUI::DebugOpen() {
    OpenGoBack([] { Log::Info("[GoBackGUI] Debug confirmed."); }, {});
}

void GoBackGUI::ConfirmAndClose() {
    StopCountdown();
    closingFromConfirmOrCancel = true;
    // Taken out before Close, because OnDisable empties onConfirmed and the callback is needed
    // after it.
    std::function<void()> confirmed = std::exchange(onConfirmed, {});
    onCanceled = {};
    debugLastResult = "Confirmed";
    Close();
    if (confirmed) confirmed();
}

void GoBackGUI::LogOpened() const {
    Log::Info("[GoBackGUI] Opened.");
}

}  // namespace clackrun
