/*
 * Shows the player's level, speed, wins and multipliers, and routes the HUD's buttons. OnEnable
 * subscribes to the progression systems, binds the active world and then refreshes everything;
 * OnDisable undoes the bindings. The change handlers mostly ignore the event's value and read the
 * current state again from the stored system references, so a refresh gives the same result
 * whichever event caused it. Clicks are logged first, then open a screen through ExecuteGuiAction
 * or start an ad or a treadmill summon.
 */
#include "HUDGUI.h"

#include <algorithm>
#include <cctype>

#include "app/AppManager.h"
#include "app/numbers/NumberFormatter.h"
#include "app/world/WorldContext.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/rebirth/RebirthSystem.h"
#include "gameplay/speed/SpeedGainSystem.h"
#include "gameplay/speed/SpeedSystem.h"
#include "gameplay/trail/TrailSystem.h"
#include "gameplay/world_objects/TreadmillSystem.h"
#include "library/gui/ButtonScale.h"
#include "library/gui/GUIController.h"
#include "publisher/ads/AdManager.h"
#include "publisher/analytics/FirebaseLogger.h"
#include "support/teleport/TeleportPresentationSystem.h"
#include "ui/offers/AudioNotifyGUI.h"
#include "ui/offers/RecoveryOfferGUI.h"
#include "ui/rebirth/RebirthGUI.h"
#include "ui/settings/SettingsGUI.h"
#include "ui/shop/SkinGUI.h"
#include "ui/shop/SoundGUI.h"
#include "ui/shop/TrailsGUI.h"
#include "ui/teleport/TeleportGUI.h"

namespace clackrun {

namespace {

// An empty string is blank too, since all_of is true for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative char values, which bytes outside ASCII can
// have.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Any action other than Open closes the screen.
template <class Screen>
void Execute(GUIAction action) {
    if (action == GUIAction::Open) {
        GUIController::Ins()->Open<Screen>();
    } else {
        GUIController::Ins()->Close<Screen>();
    }
}

// Each HUD button and what a click on it does.
struct ButtonBinding {
    // A pointer to member, not a button: the table is shared and each use applies it to its own
    // HUD with this->*.
    Ref<Button> HUDGUI::*button;
    void (HUDGUI::*handler)();
};
// Both ConfigureButtons and SetHUDInteractable walk this table, so a button left out of it gets no
// click handler and is not switched with the rest.
constexpr ButtonBinding kButtons[] = {
    {&HUDGUI::settingButton, &HUDGUI::OnSettingClicked},   {&HUDGUI::teleportButton, &HUDGUI::OnTeleportClicked},
    {&HUDGUI::rebirthButton, &HUDGUI::OnRebirthClicked},   {&HUDGUI::treadmillButton, &HUDGUI::OnTreadmillClicked},
    {&HUDGUI::addSpeedButton, &HUDGUI::OnAddSpeedClicked}, {&HUDGUI::skinButton, &HUDGUI::OnSkinClicked},
    {&HUDGUI::soundButton, &HUDGUI::OnSoundClicked},       {&HUDGUI::trailsButton, &HUDGUI::OnTrailsClicked},
};

}  // namespace

void HUDGUI::Describe(Type<HUDGUI>& type) {
    type.Base<BaseGUI>()
        .Field("settingButton", &HUDGUI::settingButton)
        .Field("skinButton", &HUDGUI::skinButton)
        .Field("soundButton", &HUDGUI::soundButton)
        .Field("addSpeedButton", &HUDGUI::addSpeedButton)
        .Field("levelText", &HUDGUI::levelText)
        .Field("speedProgressText", &HUDGUI::speedProgressText)
        .Field("winsText", &HUDGUI::winsText)
        .Field("levelBarFill", &HUDGUI::levelBarFill)
        .Field("forceFilledImageType", &HUDGUI::forceFilledImageType)
        .Field("levelFormat", &HUDGUI::levelFormat)
        .Field("speedProgressFormat", &HUDGUI::speedProgressFormat)
        .Field("winsFormat", &HUDGUI::winsFormat)
        .Field("rebirthMultiplierText", &HUDGUI::rebirthMultiplierText)
        .Field("trailsMultiplierText", &HUDGUI::trailsMultiplierText)
        .Field("rebirthFormat", &HUDGUI::rebirthFormat)
        .Field("trailsFormat", &HUDGUI::trailsFormat)
        .Field("missingMultiplierText", &HUDGUI::missingMultiplierText)
        .Field("speedPointFX", &HUDGUI::speedPointFX)
        .Field("addSpeedText", &HUDGUI::addSpeedText)
        .Field("addSpeedButtonId", &HUDGUI::addSpeedButtonId)
        .Field("teleportButton", &HUDGUI::teleportButton)
        .Field("teleportBlinkOverlay", &HUDGUI::teleportBlinkOverlay)
        .Field("rebirthButton", &HUDGUI::rebirthButton)
        .Field("trailsButton", &HUDGUI::trailsButton)
        .Field("treadmillButton", &HUDGUI::treadmillButton)
        .Field("treadmillButtonId", &HUDGUI::treadmillButtonId)
        .Field("winsToastFX", &HUDGUI::winsToastFX);
}

// Maps an id to the screen type that GUIController needs at compile time. The names do not always
// match: Recovery stands for GoBackGUI. An id without a case does nothing.
void HUDGUI::ExecuteGuiAction(GUIId guiId, GUIAction action) {
    switch (guiId) {
        case GUIId::HUD:
            Execute<HUDGUI>(action);
            break;
        case GUIId::Settings:
            Execute<SettingsGUI>(action);
            break;
        case GUIId::Teleport:
            Execute<TeleportGUI>(action);
            break;
        case GUIId::Rebirth:
            Execute<RebirthGUI>(action);
            break;
        case GUIId::Recovery:
            Execute<GoBackGUI>(action);
            break;
        case GUIId::Shield:
            Execute<ShieldGUI>(action);
            break;
        case GUIId::AudioNotify:
            Execute<AudioNotifyGUI>(action);
            break;
        case GUIId::Skin:
            Execute<SkinGUI>(action);
            break;
        case GUIId::Sound:
            Execute<SoundGUI>(action);
            break;
        case GUIId::Trails:
            Execute<TrailsGUI>(action);
            break;
        default:
            break;  // Loading and screens not in the game
    }
}

void HUDGUI::LogClickButton(const std::string& buttonId) {
    // Without a logger the event is dropped and the click carries on.
    if (FirebaseLogger* logger = FirebaseLogger::Ins()) {
        logger->LogEvent("click_button", AnalyticsParameter{"button_id", buttonId});
    }
}

void HUDGUI::OpenTargetGUI(GUIId guiId, const std::string& buttonId) {
    // Logged before the screen opens, so the click is counted even when the id has no screen.
    LogClickButton(buttonId);
    ExecuteGuiAction(guiId, GUIAction::Open);
}

void HUDGUI::SetUp() {
    BaseGUI::SetUp();
    // These three steps run again in OnEnable. Repeating them is harmless: the handlers are added
    // with AddOnce, and the other two steps set the same values again.
    ConfigureButtons();
    ConfigureLevelBar();
    HandOverBlinkOverlay();
}

void HUDGUI::OnEnable() {
    ConfigureButtons();
    ConfigureLevelBar();
    HandOverBlinkOverlay();
    // Must come before RefreshHUD: the refreshes read the references stored here and leave their
    // texts alone while those are null.
    SubscribeProgression();
    AppManager::ActiveWorldChanged.AddOnce(*this, &HUDGUI::HandleActiveWorldChanged);
    AppManager* app = AppManager::Ins();
    // World changes are reported only from now on, so the world that is already active is fetched
    // by hand.
    BindWorld(app ? app->ActiveWorld() : nullptr);
    RefreshHUD();
}

void HUDGUI::OnDisable() {
    AppManager::ActiveWorldChanged.Remove(*this, &HUDGUI::HandleActiveWorldChanged);
    // Lets the speed effect go of the world's gain system while the HUD is off.
    BindWorld(nullptr);
    UnsubscribeProgression();
}

void HUDGUI::SubscribeProgression() {
    // Starting clean means a repeated call neither doubles a handler nor leaves one on a system
    // that has since been replaced.
    UnsubscribeProgression();
    subscribedSpeedSystem = SpeedSystem::Ins();
    subscribedWinsSystem = WinsSystem::Ins();
    subscribedRebirthSystem = RebirthSystem::Ins();
    subscribedTrailSystem = TrailSystem::Ins();
    // It is all or nothing for the handlers: with one system missing none is added. The systems
    // that were found stay stored, so the refreshes can still show their values, but no change
    // event updates them until the next successful subscribe.
    if (!subscribedSpeedSystem || !subscribedWinsSystem || !subscribedRebirthSystem || !subscribedTrailSystem) {
        Log::Error("[HUDGUI] Persistent progression systems are not ready.");
        return;
    }
    subscribedSpeedSystem->SpeedChanged.Add(*this, &HUDGUI::HandleSpeedChanged);
    subscribedSpeedSystem->LevelChanged.Add(*this, &HUDGUI::HandleLevelChanged);
    subscribedWinsSystem->WinsChanged.Add(*this, &HUDGUI::HandleWinsChanged);
    WinsToastFX::GlobalCompleted.Add(*this, &HUDGUI::HandleWinsFxCompleted);
    subscribedRebirthSystem->OnStatusChanged.Add(*this, &HUDGUI::HandleRebirthStatusChanged);
    subscribedRebirthSystem->OnRebirthCountChanged.Add(*this, &HUDGUI::HandleRebirthCountChanged);
    subscribedRebirthSystem->OnRebirthPerformed.Add(*this, &HUDGUI::HandleRebirthPerformed);
    subscribedTrailSystem->EquippedTrailChanged.Add(*this, &HUDGUI::HandleEquipmentChanged);
}

void HUDGUI::UnsubscribeProgression() {
    // Each system is checked on its own, as it may be missing or already gone when the HUD is
    // disabled.
    if (SpeedSystem* speed = subscribedSpeedSystem.Get()) {
        speed->SpeedChanged.Remove(*this, &HUDGUI::HandleSpeedChanged);
        speed->LevelChanged.Remove(*this, &HUDGUI::HandleLevelChanged);
    }
    if (WinsSystem* wins = subscribedWinsSystem.Get()) wins->WinsChanged.Remove(*this, &HUDGUI::HandleWinsChanged);
    // This event is static and belongs to no stored system, so its removal needs no check.
    WinsToastFX::GlobalCompleted.Remove(*this, &HUDGUI::HandleWinsFxCompleted);
    // The toast's completion is no longer heard, so a waiting refresh would never be used; the
    // RefreshHUD in OnEnable brings the balance instead.
    winsRefreshPending = false;
    if (RebirthSystem* rebirth = subscribedRebirthSystem.Get()) {
        rebirth->OnStatusChanged.Remove(*this, &HUDGUI::HandleRebirthStatusChanged);
        rebirth->OnRebirthCountChanged.Remove(*this, &HUDGUI::HandleRebirthCountChanged);
        rebirth->OnRebirthPerformed.Remove(*this, &HUDGUI::HandleRebirthPerformed);
    }
    if (TrailSystem* trails = subscribedTrailSystem.Get()) {
        trails->EquippedTrailChanged.Remove(*this, &HUDGUI::HandleEquipmentChanged);
    }
    subscribedSpeedSystem = nullptr;
    subscribedWinsSystem = nullptr;
    subscribedRebirthSystem = nullptr;
    subscribedTrailSystem = nullptr;
}

void HUDGUI::BindWorld(WorldContext* world) {
    // A null world passes a null gain system, which is how OnDisable unbinds.
    if (speedPointFX) speedPointFX->BindWorld(world ? world->SpeedGainSystem() : nullptr);
}

void HUDGUI::RefreshHUD() {
    RefreshSpeed();
    RefreshWins();
    RefreshRebirthMultiplier();
    RefreshTrailsMultiplier();
    RefreshAddSpeedButtonText();
}

// Both arguments are ignored: the systems come from SubscribeProgression, so before it has run
// this call changes no text.
void HUDGUI::Initialize(SpeedSystem*, WinsSystem*) {
    RefreshHUD();
}

void HUDGUI::RefreshSpeed() {
    if (SpeedSystem* speed = subscribedSpeedSystem.Get()) {
        ShowSpeed(speed->Level(), speed->CurrentSpeedPoint(), speed->RequiredSpeedPoint(), speed->Progress01());
    }
}

void HUDGUI::RefreshWins() {
    if (WinsSystem* wins = subscribedWinsSystem.Get()) ShowWins(wins->CurrentWinsText());
}

void HUDGUI::RefreshRebirthMultiplier() {
    if (RebirthSystem* rebirth = subscribedRebirthSystem.Get()) {
        ShowRebirthMultiplier(rebirth->CurrentRebirthMultiplier());
    }
}

void HUDGUI::RefreshTrailsMultiplier() {
    if (TrailSystem* trails = subscribedTrailSystem.Get()) {
        TrailData* worn = trails->GetEquippedTrail();
        // No worn trail counts as a factor of 1, the same floor that MultiplierText applies.
        ShowTrailsMultiplier(worn ? worn->MultiplierBonus() : 1.0f);
    }
}

// The event's text is not used; the worn trail is read from the system again.
void HUDGUI::HandleEquipmentChanged(std::string) {
    RefreshTrailsMultiplier();
}

void HUDGUI::RefreshAddSpeedButtonText() {
    // The same figure that OnAddSpeedClicked pays out, so the label and the reward must keep using
    // one source.
    if (SpeedSystem* speed = subscribedSpeedSystem.Get()) ShowAddSpeedAmount(speed->HighestLevelRequiredSpeedPoint());
}

void HUDGUI::HandleSpeedChanged() {
    RefreshSpeed();
    // The amount offered depends on the speed system's state too, so it is renewed along with the
    // bar.
    RefreshAddSpeedButtonText();
}

void HUDGUI::HandleLevelChanged(int) {
    RefreshSpeed();
    RefreshAddSpeedButtonText();
}

void HUDGUI::HandleWinsChanged(BigNumber) {
    // While the toast plays, its last landing icon brings the new balance.
    if (WinsToastFX::IsPlayingGlobal()) {
        // A flag, not a count: several changes during one toast end in a single refresh, which
        // reads the newest balance.
        winsRefreshPending = true;
        return;
    }
    RefreshWins();
}

void HUDGUI::HandleWinsFxCompleted() {
    // A toast that finishes with no held change leaves the text alone.
    if (!winsRefreshPending) return;
    winsRefreshPending = false;
    RefreshWins();
}

void HUDGUI::HandleActiveWorldChanged(WorldContext* world) {
    BindWorld(world);
    // Runs for a new world only, while a null one still unbinds the effect above and refreshes the
    // texts below.
    if (world) HandOverBlinkOverlay();
    RefreshHUD();
}

void HUDGUI::OnAddSpeedClicked() {
    // Logged before the ad manager is looked up, so presses that lead to no ad are counted as
    // well.
    LogClickButton(addSpeedButtonId);
    AdManager* ads = AdManager::Ins();
    if (!ads) return;
    // The reply names no HUD: the points are paid even if the HUD is gone by then.
    ads->ShowRewardedVideo("add_speed", [](bool rewarded) {
        if (!rewarded) return;
        // The amount is read when the reward arrives, not at the click, so it follows any level
        // gained in between.
        if (SpeedSystem* speed = SpeedSystem::Ins()) speed->AddSpeedPoint(speed->HighestLevelRequiredSpeedPoint());
    });
}

void HUDGUI::OnSettingClicked() {
    OpenTargetGUI(GUIId::Settings, "button_setting");
}

// This and the two rebirth handlers below all read the multiplier afresh, so the order in which
// their events arrive does not matter.
void HUDGUI::HandleRebirthStatusChanged(RebirthStatus) {
    RefreshRebirthMultiplier();
}

void HUDGUI::HandleRebirthCountChanged(int) {
    RefreshRebirthMultiplier();
}

void HUDGUI::HandleRebirthPerformed() {
    RefreshRebirthMultiplier();
}

void HUDGUI::OnRebirthClicked() {
    OpenTargetGUI(GUIId::Rebirth, "button_rebirth");
}

void HUDGUI::OnTreadmillClicked() {
    // The press is logged even when no treadmill system exists to summon from.
    LogClickButton(treadmillButtonId);
    if (TreadmillSystem* treadmills = TreadmillSystem::Ins()) treadmills->SummonBestUnlocked();
}

void HUDGUI::ConfigureButtons() {
    // Each handler is removed before it is added, so configuring again never doubles it. The
    // HUD's own cues play through the audio service; the press squash stays.
    for (const ButtonBinding& binding : kButtons) {
        Button* button = (this->*binding.button).Get();
        // A button not set in the scene is skipped; the others are still configured.
        if (!button) continue;
        button->onClick.AddOnce(*this, binding.handler);
        if (auto* scale = button->GetComponent<ButtonScale>()) scale->muteClickSound = true;
    }
}

void HUDGUI::OnSkinClicked() {
    // The logged id is "button_shop", not one named after the screen. Changing it would split the
    // click counts for this button.
    OpenTargetGUI(GUIId::Skin, "button_shop");
}

void HUDGUI::OnSoundClicked() {
    OpenTargetGUI(GUIId::Sound, "button_sound");
}

void HUDGUI::OnTeleportClicked() {
    OpenTargetGUI(GUIId::Teleport, "button_teleport");
}

void HUDGUI::OnTrailsClicked() {
    OpenTargetGUI(GUIId::Trails, "button_trail");
}

void HUDGUI::SetTeleportBlinkOverlay(TeleportBlinkScreen* overlay) {
    teleportBlinkOverlay = overlay;
    // Handed over at once, because SetUp and OnEnable may already have passed on the former
    // overlay.
    HandOverBlinkOverlay();
}

void HUDGUI::HandOverBlinkOverlay() {
    if (TeleportPresentationSystem* presentation = TeleportPresentationSystem::Ins()) {
        // A null overlay is passed on as well, replacing whatever the presentation system held.
        // With no such system nothing happens here, and a later enable or world change tries
        // again.
        presentation->SetBlinkScreen(teleportBlinkOverlay.Get());
    }
}

void HUDGUI::ConfigureLevelBar() {
    if (!forceFilledImageType || !levelBarFill) return;
    // ShowSpeed drives the bar through its fill amount, which needs an image of the filled type.
    // With forceFilledImageType off, the image's own settings are left as they are.
    levelBarFill->type = ImageType::Filled;
    levelBarFill->fillMethod = FillMethod::Horizontal;
    levelBarFill->fillOrigin = 0;
}

void HUDGUI::ShowSpeed(int level, const BigNumber& current, const BigNumber& required, float progress01) {
    if (levelText) levelText->SetText(Format::Composite(levelFormat, level));
    if (speedProgressText) {
        // Both figures are shortened with the same argument, so the current and the required
        // points read in the same style.
        speedProgressText->SetText(Format::Composite(speedProgressFormat, NumberFormatter::Short(current, 1),
                                                     NumberFormatter::Short(required, 1)));
    }
    // Keeps the bar within its ends: a progress of 1.2 fills it completely and -0.1 leaves it
    // empty.
    if (levelBarFill) levelBarFill->SetFillAmount(std::clamp(progress01, 0.0f, 1.0f));
}

void HUDGUI::ShowWins(const std::string& text) {
    if (winsText) winsText->SetText(Format::Composite(winsFormat, text));
}

std::string HUDGUI::MultiplierText(const std::string& format, float multiplier, const std::string& missing) {
    // Tested before the multiplier, so a blank format gives the missing text for any value.
    if (IsBlank(format)) return missing;
    // The shown factor never drops below 1: 0.5 is shown as 1, while 2.5 stays 2.5.
    return Format::Composite(format, std::max(1.0f, multiplier));
}

void HUDGUI::ShowRebirthMultiplier(float multiplier) {
    if (rebirthMultiplierText) {
        rebirthMultiplierText->SetText(MultiplierText(rebirthFormat, multiplier, missingMultiplierText));
    }
}

void HUDGUI::ShowTrailsMultiplier(float multiplier) {
    if (trailsMultiplierText) {
        trailsMultiplierText->SetText(MultiplierText(trailsFormat, multiplier, missingMultiplierText));
    }
}

void HUDGUI::ShowAddSpeedAmount(const BigNumber& amount) {
    // Written with ToString, not with the Short form that the speed progress uses.
    if (addSpeedText) addSpeedText->SetText("+" + amount.ToString());
}

void HUDGUI::SetButtonInteractable(Button* button, bool interactable) {
    // Accepts null, so SetHUDInteractable can pass each table entry without checking it.
    if (button) button->SetInteractable(interactable);
}

// Reaches the eight buttons of the table and sets them all alike, replacing any state that was set
// on a single button before.
void HUDGUI::SetHUDInteractable(bool interactable) {
    for (const ButtonBinding& binding : kButtons) SetButtonInteractable((this->*binding.button).Get(), interactable);
}

}  // namespace clackrun
