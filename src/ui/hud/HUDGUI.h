#pragma once
// The always-open heads-up screen: speed level with its points and bar, the
// Wins balance, the rebirth and trail multipliers, the add-speed amount, and the
// Speed Point popups it binds to the active world. It follows the progression
// systems' events while enabled rather than polling them, and rebinds itself
// when the active world changes. It is a plain screen, not a popup: it never
// pauses the game and shows no ad. Made once by the screen controller from
// "GUI/HUDGUI" and kept across world loads.
#include <string>

#include "app/numbers/BigNumber.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "library/gui/BaseGUI.h"
#include "support/teleport/TeleportBlinkScreen.h"
#include "ui/hud/SpeedPointFX.h"
#include "ui/hud/WinsToastFX.h"

namespace clackrun {

class WorldContext;

// The game's screens, for actions named in content and scripts.
enum class GUIId : int32_t {
    HUD = 0,
    Loading = 1,  // no action
    Teleport = 2,
    Rebirth = 3,
    Settings = 4,
    Skin = 6,
    Sound = 7,
    Trails = 8,
    Recovery = 9,
    Shield = 10,
    Interstitial = 11,
    AudioNotify = 12,
};

enum class GUIAction : int32_t { Open = 0, Close = 1 };

class RebirthStatus;
class RebirthSystem;
class SpeedSystem;
class TrailSystem;
class WinsSystem;
class WorldContext;

class HUDGUI final : public BaseGUI {
public:
    static void Describe(Type<HUDGUI>& type);

    // Opens or closes the screen named by id; ids whose screen is not in the
    // game, and Loading, do nothing.
    static void ExecuteGuiAction(GUIId guiId, GUIAction action);
    // The analytics "click_button" event with its "button_id".
    static void LogClickButton(const std::string& buttonId);
    void OpenTargetGUI(GUIId guiId, const std::string& buttonId);

    // Binds the popups to the world's speed-gain system, or unbinds them with null.
    void BindWorld(WorldContext* world);

    // Each counter from its system; a counter whose system is missing stays as it is.
    void RefreshHUD();
    void RefreshSpeed();
    void RefreshWins();
    void RefreshRebirthMultiplier();
    void RefreshTrailsMultiplier();
    void RefreshAddSpeedButtonText();
    // Refreshes everything; the arguments are not used.
    void Initialize(SpeedSystem* speedSystem, WinsSystem* winsSystem);

    // The buttons' handlers: each logs its click, then acts.
    void OnSettingClicked();
    // Watches a rewarded ad at "add_speed"; a reward adds the requirement of the
    // highest level reached, even when the HUD is gone by then.
    void OnAddSpeedClicked();
    // Opens the rebirth screen.
    void OnRebirthClicked();
    // Summons the best unlocked treadmill under the player; a refusal does nothing.
    void OnTreadmillClicked();
    // Opens the trail shop.
    void OnTrailsClicked();

    void HandleSpeedChanged();
    void HandleLevelChanged(int level);
    void HandleWinsChanged(BigNumber wins);
    void HandleWinsFxCompleted();
    void HandleRebirthStatusChanged(RebirthStatus status);
    void HandleRebirthCountChanged(int count);
    void HandleRebirthPerformed();
    void HandleEquipmentChanged(std::string itemId);
    void HandleActiveWorldChanged(WorldContext* world);

    // The counters as shown, from the values their systems report.
    void ShowSpeed(int level, const BigNumber& current, const BigNumber& required, float progress01);
    void ShowWins(const std::string& winsText);
    // Below 1 reads as 1.
    void ShowRebirthMultiplier(float multiplier);
    void ShowTrailsMultiplier(float multiplier);
    void ShowAddSpeedAmount(const BigNumber& amount);
    // `format` with max(1, multiplier); `missing` when the format is blank.
    static std::string MultiplierText(const std::string& format, float multiplier, const std::string& missing);

    void SetHUDInteractable(bool interactable);
    static void SetButtonInteractable(Button* button, bool interactable);

    void OnEnable() override;
    void OnDisable() override;

    Ref<Button> settingButton;
    Ref<Button> skinButton;
    Ref<Button> soundButton;
    void OnSkinClicked();
    void OnSoundClicked();
    void OnTeleportClicked();
    // Replaces the blink overlay and hands it to the world's teleport presentation.
    void SetTeleportBlinkOverlay(TeleportBlinkScreen* overlay);
    TeleportBlinkScreen* TeleportBlinkOverlay() const { return teleportBlinkOverlay.Get(); }

    Ref<Button> addSpeedButton;
    Ref<Text> levelText;
    Ref<Text> speedProgressText;
    Ref<Text> winsText;
    Ref<Image> levelBarFill;
    bool forceFilledImageType = true;  // make the bar a left-to-right fill at set-up
    std::string levelFormat = "Level {0}";
    std::string speedProgressFormat = "{0} / {1}";
    std::string winsFormat = "{0}";
    Ref<Text> rebirthMultiplierText;
    Ref<Text> trailsMultiplierText;
    std::string rebirthFormat = "x{0:0.##}";
    std::string trailsFormat = "x{0:0.##}";
    std::string missingMultiplierText = "x1";
    Ref<SpeedPointFX> speedPointFX;
    Ref<Text> addSpeedText;
    std::string addSpeedButtonId = "button_addspeed";
    Ref<Button> teleportButton;
    Ref<TeleportBlinkScreen> teleportBlinkOverlay;  // the black that hides every teleport
    Ref<Button> rebirthButton;
    Ref<Button> treadmillButton;
    Ref<Button> trailsButton;
    std::string treadmillButtonId = "button_treadmill";
    // While it plays, the Wins counter waits for the last icon to land.
    Ref<WinsToastFX> winsToastFX;

protected:
    void SetUp() override;

private:
    void ConfigureButtons();
    void ConfigureLevelBar();
    void SubscribeProgression();
    void UnsubscribeProgression();

    Ref<SpeedSystem> subscribedSpeedSystem;
    Ref<WinsSystem> subscribedWinsSystem;

    // Every world has its own presentation; each new one gets the overlay.
    void HandOverBlinkOverlay();
    Ref<RebirthSystem> subscribedRebirthSystem;
    Ref<TrailSystem> subscribedTrailSystem;
    bool winsRefreshPending = false;  // a Wins change arrived while the Wins toast was playing
};

}  // namespace clackrun
