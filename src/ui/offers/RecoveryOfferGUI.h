#pragma once
// The shared body of the two offers made after a death, the shield and the
// go-back. A countdown fill runs over the ad button and closes the offer when
// full; the opener learns the outcome through two one-shot callbacks, exactly
// one of which runs: confirmed after the player accepted (and, where asked,
// watched the rewarded ad to the end), canceled when the offer closes any
// other way. While open, the offer's canvas is forced on top.
//
// Once the offer has begun to close its ad button does nothing, and while its
// ad is on screen a close is ignored, so a watched ad is never lost.
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "library/gui/BasePopupGUI.h"
#include "ui/frame/ButtonFillEffectQZL.h"
#include "ui/frame/CanvasLayerRestore.h"

namespace clackrun {

class RecoveryOfferGUI : public BasePopupGUI, public CanvasLayerRestore {
public:
    static void Describe(Type<RecoveryOfferGUI>& type);

    void Close() override;
    void OnEnable() override;
    void OnDisable() override;

    // Moves the offer under parent keeping its local values, makes it full
    // screen and hides it.
    void PrepareLoadedHidden(Transform* parent);
    const std::string& DebugLastResult() const { return debugLastResult; }
    virtual std::string Location() const = 0;
    bool IsShowingAd() const { return showingAd; }
    bool IsOfferOpen() const { return openedByRequest; }

    Ref<Button> adsButton;
    Ref<ButtonFillEffectQZL> buttonFillEffect;
    std::string rewardedAdLocation;
    bool requireRewardedAd = true;  // off: the button confirms without an ad
    bool debugLog = false;

    // Read-outs.
    bool debugIsOpen = false;
    bool debugShowingAd = false;
    std::string debugLastResult;

protected:
    // Stores the callbacks and shows the offer with a fresh countdown.
    void BeginOffer(std::function<void()> confirmed, std::function<void()> canceled);
    // Runs the confirmation and closes; the order is the offer's own.
    virtual void ConfirmAndClose() = 0;
    virtual void ShowMedium() {}
    virtual void HideMedium() {}
    virtual void OnEnabled() {}
    virtual void LogOpened() const = 0;
    void UpdateReadOuts();

    void ShowOffer();
    void HandleAdsButtonClicked();
    void HandleFillCompleted();
    void StopCountdown();

    std::function<void()> onConfirmed;
    std::function<void()> onCanceled;
    bool showingAd = false;
    bool openedByRequest = false;
    bool closingFromConfirmOrCancel = false;
    bool closing = false;  // the close of the current offer has begun

private:
    void ResetToFullScreen();

    Event<>::Id adsListener = 0;
};

// Offers a shield at the death stage for a rewarded ad; the confirmation runs
// before the offer starts closing. Shows the medium rectangle while open.
class ShieldGUI final : public RecoveryOfferGUI {
public:
    static void Describe(Type<ShieldGUI>& type);

    ShieldGUI() { rewardedAdLocation = "use_shield_lv1"; }

    void OpenShield(int deathStageIndex, float shieldSeconds, std::function<void()> confirmed,
                    std::function<void()> canceled);
    void Open() override { OpenShield(0, 5, {}, {}); }
    void Close() override;
    void DebugOpen();
    std::string Location() const override { return "shield"; }

    Ref<Text> descriptionText;  // its authored text is the format; {0} is the shield seconds
    int debugDeathStageIndex = 0;
    float debugShieldSeconds = 0;

protected:
    void ConfirmAndClose() override;
    void ShowMedium() override;
    void HideMedium() override;
    void OnEnabled() override { CaptureFormat(); }
    void LogOpened() const override;

private:
    void CaptureFormat();

    std::string descriptionFormat;
    bool formatCaptured = false;
};

// Offers the trip back toward the death stage for a rewarded ad; the offer
// starts closing before the confirmation runs. No medium rectangle.
class GoBackGUI final : public RecoveryOfferGUI {
public:
    static void Describe(Type<GoBackGUI>& type);

    GoBackGUI() { rewardedAdLocation = "use_goback_lv1"; }

    void OpenGoBack(std::function<void()> confirmed, std::function<void()> canceled);
    void Open() override { OpenGoBack({}, {}); }
    void DebugOpen();
    std::string Location() const override { return "go_back"; }

protected:
    void ConfirmAndClose() override;
    void LogOpened() const override;
};

}  // namespace clackrun
