/*
 * Draws the rebirth screen from the current rebirth status and ad credits, and turns clicks on its
 * two buttons into a rebirth or a paid skip. Refresh does the redrawing: it takes one status
 * value, works out whether a skip is affordable and hands the results to the button helpers.
 * OnEnable attaches the service events and OnDisable detaches them; in between, a change of
 * status, level, speed or credits leads back to Refresh. The click handlers only ask the services
 * to act, and closing follows when the rebirth event arrives.
 */
#include "ui/rebirth/RebirthGUI.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/ads/AdsSystem.h"
#include "gameplay/rebirth/RebirthSystem.h"
#include "gameplay/speed/SpeedSystem.h"
#include "ui/frame/UIGuiTransitionRuntime.h"

namespace clackrun {

namespace {

// Pays the skip that was bought; when the rebirth is refused after all, the
// credits it took go back to the pool.
void SkipAfterPaying(int paid) {
    // A missing service counts as a refusal and is refunded the same way: with 3 paid and 2 left
    // in the pool, the count is set to 5. With 0 paid the pool is not touched.
    RebirthSystem* rebirth = RebirthSystem::Ins();
    if (rebirth && rebirth->SkipRebirth()) return;
    if (paid > 0) AdsSystem::SetWatchCount(AdsSystem::WatchCount() + paid);
}

}  // namespace

void RebirthGUI::Describe(Type<RebirthGUI>& type) {
    type.Base<ShowMrecGUI>()
        .Field("requiredLevelText", &RebirthGUI::requiredLevelText)
        .Field("currentMultiplierText", &RebirthGUI::currentMultiplierText)
        .Field("nextMultiplierText", &RebirthGUI::nextMultiplierText)
        .Field("progressText", &RebirthGUI::progressText)
        .Field("mainButtonText", &RebirthGUI::mainButtonText)
        .Field("adsButtonText", &RebirthGUI::adsButtonText)
        .Field("adsIconRoot", &RebirthGUI::adsIconRoot)
        .Field("progressFill", &RebirthGUI::progressFill)
        .Field("forceFillImageType", &RebirthGUI::forceFillImageType)
        .Field("mainButton", &RebirthGUI::mainButton)
        .Field("adsButton", &RebirthGUI::adsButton)
        .Field("mainButtonImage", &RebirthGUI::mainButtonImage)
        .Field("notReadyButtonSprite", &RebirthGUI::notReadyButtonSprite)
        .Field("rebirthButtonSprite", &RebirthGUI::rebirthButtonSprite)
        .Field("notReadyTextFont", &RebirthGUI::notReadyTextFont)
        .Field("notReadyTextSize", &RebirthGUI::notReadyTextSize)
        .Field("rebirthTextFont", &RebirthGUI::rebirthTextFont)
        .Field("rebirthTextSize", &RebirthGUI::rebirthTextSize)
        .Field("adsButtonReadyTextFont", &RebirthGUI::adsButtonReadyTextFont)
        .Field("adsButtonReadyTextSize", &RebirthGUI::adsButtonReadyTextSize)
        .Field("adsButtonProgressTextFont", &RebirthGUI::adsButtonProgressTextFont)
        .Field("adsButtonProgressTextSize", &RebirthGUI::adsButtonProgressTextSize)
        .Field("requiredLevelFormat", &RebirthGUI::requiredLevelFormat)
        .Field("multiplierFormat", &RebirthGUI::multiplierFormat)
        .Field("progressFormat", &RebirthGUI::progressFormat)
        .Field("notReadyText", &RebirthGUI::notReadyText)
        .Field("rebirthText", &RebirthGUI::rebirthText)
        .Field("maxText", &RebirthGUI::maxText)
        .Field("adsButtonReadyText", &RebirthGUI::adsButtonReadyText)
        .Field("adsButtonProgressFormat", &RebirthGUI::adsButtonProgressFormat)
        .Field("rewardedAdLocation", &RebirthGUI::rewardedAdLocation)
        .Field("debugLastAction", &RebirthGUI::debugLastAction)
        .Action("Refresh", &RebirthGUI::Refresh)
        .Action("Use Runtime GUI Defaults", &RebirthGUI::UseRuntimeDefaults);
    // The canvas layer helper is a second base class, which the chain above does not register.
    CanvasLayerRestore::DescribeCanvasLayer(type);
}

void RebirthGUI::SetUp() {
    ShowMrecGUI::SetUp();
    ConfigureFillImage();
    SubscribeButtons();
}

void RebirthGUI::OnEnable() {
    SubscribeButtons();
    SubscribeSystems();
    // A full redraw makes up for events that were missed while the screen was disabled.
    Refresh();
    RestoreLayerAfterAction(*this);
}

void RebirthGUI::OnDisable() {
    // Ends the layer work begun by Open, OnEnable and HandleAdsChanged, stopping the routine
    // before the state is put back.
    StopRestoreLayerRoutine(*this);
    RestoreCanvasLayerState();
    UnsubscribeSystems();
}

void RebirthGUI::Open() {
    Refresh();
    OpenWithMrec();
    RestoreLayerAfterAction(*this);
    UIGuiTransitionRuntime::PlayOpen(this);
}

void RebirthGUI::Close() {
    // The callback may run after the screen is gone, so it holds a Ref and closes only if the
    // screen still exists. When TryClose returns false, nothing has taken the close over and it is
    // done directly below.
    Ref<RebirthGUI> self(this);
    bool animated = UIGuiTransitionRuntime::TryClose(this, [self] {
        if (RebirthGUI* screen = self.Get()) screen->CloseWithMrec();
    });
    if (!animated) CloseWithMrec();
}

void RebirthGUI::UseRuntimeDefaults() {
    ConfigureFillImage();
}

void RebirthGUI::ConfigureFillImage() {
    // Turning forceFillImageType off keeps whatever fill settings the image came with; Refresh
    // sets the fill amount either way.
    Image* fill = progressFill.Get();
    if (!forceFillImageType || !fill) return;
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = 0;
}

void RebirthGUI::SubscribeButtons() {
    // Removed before added, so subscribing again never doubles a handler.
    if (Button* button = mainButton.Get()) button->onClick.AddOnce(*this, &RebirthGUI::HandleMainButtonClicked);
    if (Button* button = adsButton.Get()) button->onClick.AddOnce(*this, &RebirthGUI::HandleAdsButtonClicked);
}

void RebirthGUI::SubscribeSystems() {
    // The flag stands for the full set of handlers: both services must exist before the first one
    // is added, so UnsubscribeSystems can undo them as one.
    if (subscribed) return;
    // The instances are remembered so that the handlers are later removed from the same objects
    // they were added to, even if Ins() returns another one by then.
    subscribedRebirthSystem = RebirthSystem::Ins();
    subscribedSpeedSystem = SpeedSystem::Ins();
    // Left unsubscribed, so the next enable tries again.
    if (!subscribedRebirthSystem || !subscribedSpeedSystem) return;
    subscribedRebirthSystem->OnStatusChanged.Add(*this, &RebirthGUI::HandleStatusChanged);
    subscribedRebirthSystem->OnRebirthPerformed.Add(*this, &RebirthGUI::HandleRebirthPerformed);
    subscribedRebirthSystem->OnRebirthFailed.Add(*this, &RebirthGUI::HandleRebirthFailed);
    AdsSystem::OnUpdateWatchCount.Add(*this, &RebirthGUI::HandleAdsChanged);
    subscribedSpeedSystem->LevelChanged.Add(*this, &RebirthGUI::HandleLevelChanged);
    subscribedSpeedSystem->SpeedChanged.Add(*this, &RebirthGUI::HandleSpeedChanged);
    subscribed = true;
}

void RebirthGUI::UnsubscribeSystems() {
    if (!subscribed) return;
    // A service may have been destroyed in the meantime, which leaves Get() null. The ad event is
    // static and needs no such test.
    if (RebirthSystem* rebirth = subscribedRebirthSystem.Get()) {
        rebirth->OnStatusChanged.Remove(*this, &RebirthGUI::HandleStatusChanged);
        rebirth->OnRebirthPerformed.Remove(*this, &RebirthGUI::HandleRebirthPerformed);
        rebirth->OnRebirthFailed.Remove(*this, &RebirthGUI::HandleRebirthFailed);
    }
    subscribedRebirthSystem = nullptr;
    AdsSystem::OnUpdateWatchCount.Remove(*this, &RebirthGUI::HandleAdsChanged);
    if (SpeedSystem* speed = subscribedSpeedSystem.Get()) {
        speed->LevelChanged.Remove(*this, &RebirthGUI::HandleLevelChanged);
        speed->SpeedChanged.Remove(*this, &RebirthGUI::HandleSpeedChanged);
    }
    subscribedSpeedSystem = nullptr;
    subscribed = false;
}

// Gives 0 when the service or its config is missing as well as when the config asks for nothing.
// Callers read 0 as a skip that needs no ads.
int RebirthGUI::GetRequiredSkipAds() const {
    RebirthSystem* rebirth = RebirthSystem::Ins();
    RebirthConfig* config = rebirth ? rebirth->Config() : nullptr;
    if (!config) return 0;
    return std::max(0, config->GetRequiredSkipAdsForNextRebirth(rebirth->RebirthCount()));
}

void RebirthGUI::Refresh() {
    // Prefers the service whose events this screen listens to; before subscribing, the current
    // instance serves.
    RebirthSystem* rebirth = subscribedRebirthSystem ? subscribedRebirthSystem.Get() : RebirthSystem::Ins();
    if (!rebirth) return;
    RebirthStatus status = rebirth->CurrentStatus();
    int required = GetRequiredSkipAds();
    int credits = 0;
    // With nothing to pay, canSkip stays true and the credits are not read. With a price of 3 and
    // 2 credits, canSkip is false, the ads button reads 2/3 in the default format and the icon
    // shows; a third credit switches the label to adsButtonReadyText and hides the icon.
    bool canSkip = true;
    if (required > 0) {
        credits = std::max(0, AdsSystem::WatchCount());
        canSkip = credits >= required;
    }
    // At the maximum both level texts show maxText, the ads button and its icon are hidden and the
    // main button stops taking clicks.
    bool max = status.IsMax();
    if (Text* t = requiredLevelText.Get())
        t->SetText(max ? maxText : Format::Composite(requiredLevelFormat, status.RequiredLevel()));
    if (Text* t = currentMultiplierText.Get())
        t->SetText(Format::Composite(multiplierFormat, Format::Number(status.CurrentRebirthMultiplier(), "0.##")));
    if (Text* t = nextMultiplierText.Get())
        t->SetText(Format::Composite(multiplierFormat, Format::Number(status.NextRebirthMultiplier(), "0.##")));
    if (Text* t = progressText.Get()) {
        t->SetText(max ? maxText : Format::Composite(progressFormat, status.CurrentLevel(), status.RequiredLevel()));
    }
    // A progress of 1.3 draws as a full bar, one below 0 as an empty bar.
    if (Image* fill = progressFill.Get()) fill->SetFillAmount(std::clamp(status.Progress01(), 0.0f, 1.0f));
    SetMainButtonState(status.CanRebirth(), max);
    if (Button* button = adsButton.Get()) {
        button->Owner().SetActive(!max);
        if (!max) SetAdsButtonState(canSkip, credits, required);
    }
    if (SceneObject* icon = adsIconRoot.Get()) icon->SetActive(!max && !canSkip);
    // Below the required level the main button stays clickable; HandleMainButtonClicked checks
    // CanRebirth for itself.
    if (Button* button = mainButton.Get()) button->SetInteractable(!max);
    if (Button* button = adsButton.Get()) button->SetInteractable(!max);
}

void RebirthGUI::SetMainButtonState(bool canRebirth, bool isMax) {
    // For the label the maximum outranks canRebirth, while the text style and background follow
    // canRebirth alone.
    if (Text* label = mainButtonText.Get()) label->SetText(isMax ? maxText : canRebirth ? rebirthText : notReadyText);
    if (canRebirth) {
        ApplyTextStyle(mainButtonText.Get(), rebirthTextFont.Get(), rebirthTextSize);
    } else {
        ApplyTextStyle(mainButtonText.Get(), notReadyTextFont.Get(), notReadyTextSize);
    }
    Sprite* background = canRebirth ? rebirthButtonSprite.Get() : notReadyButtonSprite.Get();
    // Without a sprite for the new state, the image keeps the one it has.
    if (Image* image = mainButtonImage.Get(); image && background) image->sprite = background;
}

void RebirthGUI::SetAdsButtonState(bool canSkip, int adsProgress, int requiredAds) {
    if (Text* label = adsButtonText.Get()) {
        // Refresh already passes a price of at least 0; the bound covers direct calls, as the
        // method is public.
        label->SetText(canSkip ? adsButtonReadyText
                               : Format::Composite(adsButtonProgressFormat, adsProgress, std::max(0, requiredAds)));
    }
    if (canSkip) {
        ApplyTextStyle(adsButtonText.Get(), adsButtonReadyTextFont.Get(), adsButtonReadyTextSize);
    } else {
        ApplyTextStyle(adsButtonText.Get(), adsButtonProgressTextFont.Get(), adsButtonProgressTextSize);
    }
}

// A null font or a size of 0 or less leaves that property as it is. A label that changes state
// therefore keeps the former state's style wherever the new state sets none: if only
// rebirthTextSize is set, that size stays when the label goes back to not ready.
void RebirthGUI::ApplyTextStyle(Text* text, Font* font, float size) {
    if (!text) return;
    if (font) text->font = font;
    if (size > 0) text->fontSize = size;
}

void RebirthGUI::HandleStatusChanged(RebirthStatus) {
    Refresh();
}

// Runs on the service's event, not on the click, so a rebirth or skip started elsewhere closes the
// screen too if it raises that event.
void RebirthGUI::HandleRebirthPerformed() {
    debugLastAction = "Rebirth performed";
    Close();
}

void RebirthGUI::HandleRebirthFailed() {
    debugLastAction = "Rebirth blocked";
    Refresh();
}

void RebirthGUI::HandleAdsChanged(int) {
    Refresh();
    RestoreLayerAfterAction(*this);
}

void RebirthGUI::HandleLevelChanged(int) {
    Refresh();
}

void RebirthGUI::HandleSpeedChanged() {
    Refresh();
}

void RebirthGUI::HandleMainButtonClicked() {
    RebirthSystem* rebirth = RebirthSystem::Ins();
    // The outcome of TryRebirth is not read here; the screen reacts to it through
    // HandleRebirthPerformed and HandleRebirthFailed.
    if (rebirth && rebirth->CanRebirth()) {
        debugLastAction = "Clicked Rebirth";
        rebirth->TryRebirth();
    } else {
        debugLastAction = "Rebirth not ready";
    }
}

void RebirthGUI::HandleAdsButtonClicked() {
    int required = GetRequiredSkipAds();
    if (required <= 0) {
        TrySkipRebirthAfterAds();
    } else if (AdsSystem* ads = AdsSystem::Ins()) {
        debugLastAction = "Requesting rewarded ad";
        Ref<RebirthGUI> self(this);
        // The price is captured by value, so a refund equals what was handed to SpendAds even if
        // the next price has changed by then. The skip goes ahead when the screen no longer
        // exists; only the debug text depends on it.
        ads->SpendAds(required, rewardedAdLocation, [self, required] {
            if (RebirthGUI* screen = self.Get()) screen->debugLastAction = "Clicked Skip Rebirth";
            SkipAfterPaying(required);
        });
    }
    // Redraws whichever branch ran, and also when there is no ad system to ask.
    Refresh();
}

void RebirthGUI::TrySkipRebirthAfterAds() {
    debugLastAction = "Clicked Skip Rebirth";
    // Nothing was paid on this path, so 0 keeps a refused skip from adding credits.
    SkipAfterPaying(0);
}

}  // namespace clackrun
