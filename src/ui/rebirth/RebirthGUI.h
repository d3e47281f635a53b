#pragma once
// The rebirth screen: how far the player is from the next milestone, the
// rebirth multiplier now and after the next rebirth, and two ways on: rebirth
// (once the speed level is reached) or skip (at once, paid with the shared ad
// credits). It keeps no game state: every value comes from the rebirth
// service and the ad credit pool, and it redraws on their events. Shows the
// medium-rectangle ad while open and closes itself after a rebirth. Made once
// by the screen controller from "GUI/RebirthGUI" and kept for the process.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/frame/CanvasLayerRestore.h"
#include "ui/frame/ShowMrecGUI.h"

namespace clackrun {

class RebirthStatus;
class RebirthSystem;
class SpeedSystem;

class RebirthGUI final : public ShowMrecGUI, public CanvasLayerRestore {
public:
    static void Describe(Type<RebirthGUI>& type);

    std::string Location() const override { return "rebirth"; }
    void Open() override;
    void Close() override;

    void Refresh();
    void UseRuntimeDefaults();
    void ConfigureFillImage();
    void SubscribeButtons();
    void SubscribeSystems();
    void UnsubscribeSystems();
    // The ads the next skip costs, at least 0.
    int GetRequiredSkipAds() const;
    void SetMainButtonState(bool canRebirth, bool isMax);
    void SetAdsButtonState(bool canSkip, int adsProgress, int requiredAds);
    static void ApplyTextStyle(Text* text, Font* font, float size);

    void HandleStatusChanged(RebirthStatus status);
    void HandleRebirthPerformed();
    void HandleRebirthFailed();
    void HandleAdsChanged(int ads);
    void HandleLevelChanged(int level);
    void HandleSpeedChanged();
    void HandleMainButtonClicked();
    void HandleAdsButtonClicked();
    // The skip itself, once its ads are paid.
    void TrySkipRebirthAfterAds();

    Ref<Text> requiredLevelText;
    Ref<Text> currentMultiplierText;
    Ref<Text> nextMultiplierText;
    Ref<Text> progressText;
    Ref<Text> mainButtonText;
    Ref<Text> adsButtonText;
    Ref<SceneObject> adsIconRoot;  // optional
    Ref<Image> progressFill;
    bool forceFillImageType = true;  // make the bar a left-to-right fill
    Ref<Button> mainButton;
    Ref<Button> adsButton;
    Ref<Image> mainButtonImage;
    Ref<Sprite> notReadyButtonSprite;
    Ref<Sprite> rebirthButtonSprite;
    Ref<Font> notReadyTextFont;
    float notReadyTextSize = 0;  // 0 or less leaves the size alone
    Ref<Font> rebirthTextFont;
    float rebirthTextSize = 0;
    Ref<Font> adsButtonReadyTextFont;
    float adsButtonReadyTextSize = 0;
    Ref<Font> adsButtonProgressTextFont;
    float adsButtonProgressTextSize = 0;
    std::string requiredLevelFormat = "Level {0}";
    std::string multiplierFormat = "x{0}";  // {0} is written with "0.##"
    std::string progressFormat = "{0}/{1}";
    std::string notReadyText = "Not ready";
    std::string rebirthText = "Rebirth";
    std::string maxText = "Max";
    std::string adsButtonReadyText = "Skip";
    std::string adsButtonProgressFormat = "{0}/{1}";
    std::string rewardedAdLocation = "skip_rebirth_lv1";
    std::string debugLastAction;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void SetUp() override;

private:
    bool subscribed = false;
    Ref<RebirthSystem> subscribedRebirthSystem;
    Ref<SpeedSystem> subscribedSpeedSystem;
};

}  // namespace clackrun
