#include "HUDGUI.h"

#include <algorithm>
#include <cctype>

#include "app/AppManager.h"
#include "app/numbers/NumberFormatter.h"
#include "app/world/WorldContext.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/speed/SpeedGainSystem.h"
#include "gameplay/speed/SpeedSystem.h"
#include "library/gui/ButtonScale.h"
#include "library/gui/GUIController.h"
#include "publisher/ads/AdManager.h"
#include "publisher/analytics/FirebaseLogger.h"

namespace clackrun {

namespace {

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void HUDGUI::Describe(Type<HUDGUI>& type) {
    type.Base<BaseGUI>()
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
        .Field("addSpeedButtonId", &HUDGUI::addSpeedButtonId);
}

void HUDGUI::ExecuteGuiAction(GUIId guiId, GUIAction action) {
    GUIController& gui = *GUIController::Ins();
    switch (guiId) {
        case GUIId::HUD:
            if (action == GUIAction::Open) {
                gui.Open<HUDGUI>();
            } else {
                gui.Close<HUDGUI>();
            }
            break;
        default:
            break;  // Loading and screens not in the game
    }
}

void HUDGUI::LogClickButton(const std::string& buttonId) {
    if (FirebaseLogger* logger = FirebaseLogger::Ins()) {
        logger->LogEvent("click_button", AnalyticsParameter{"button_id", buttonId});
    }
}

void HUDGUI::OpenTargetGUI(GUIId guiId, const std::string& buttonId) {
    LogClickButton(buttonId);
    ExecuteGuiAction(guiId, GUIAction::Open);
}

void HUDGUI::SetUp() {
    BaseGUI::SetUp();
    ConfigureButtons();
    ConfigureLevelBar();
}

void HUDGUI::OnEnable() {
    ConfigureButtons();
    ConfigureLevelBar();
    SubscribeProgression();
    AppManager::ActiveWorldChanged.AddOnce(*this, &HUDGUI::HandleActiveWorldChanged);
    AppManager* app = AppManager::Ins();
    BindWorld(app ? app->ActiveWorld() : nullptr);
    RefreshHUD();
}

void HUDGUI::OnDisable() {
    AppManager::ActiveWorldChanged.Remove(*this, &HUDGUI::HandleActiveWorldChanged);
    BindWorld(nullptr);
    UnsubscribeProgression();
}

void HUDGUI::SubscribeProgression() {
    UnsubscribeProgression();
    subscribedSpeedSystem = SpeedSystem::Ins();
    subscribedWinsSystem = WinsSystem::Ins();
    if (!subscribedSpeedSystem || !subscribedWinsSystem) {
        Log::Error("[HUDGUI] Persistent progression systems are not ready.");
        return;
    }
    subscribedSpeedSystem->SpeedChanged.Add(*this, &HUDGUI::HandleSpeedChanged);
    subscribedSpeedSystem->LevelChanged.Add(*this, &HUDGUI::HandleLevelChanged);
    subscribedWinsSystem->WinsChanged.Add(*this, &HUDGUI::HandleWinsChanged);
}

void HUDGUI::UnsubscribeProgression() {
    if (SpeedSystem* speed = subscribedSpeedSystem.Get()) {
        speed->SpeedChanged.Remove(*this, &HUDGUI::HandleSpeedChanged);
        speed->LevelChanged.Remove(*this, &HUDGUI::HandleLevelChanged);
    }
    if (WinsSystem* wins = subscribedWinsSystem.Get()) wins->WinsChanged.Remove(*this, &HUDGUI::HandleWinsChanged);
    subscribedSpeedSystem = nullptr;
    subscribedWinsSystem = nullptr;
}

void HUDGUI::BindWorld(WorldContext* world) {
    if (speedPointFX) speedPointFX->BindWorld(world ? world->SpeedGainSystem() : nullptr);
}

void HUDGUI::RefreshHUD() {
    RefreshSpeed();
    RefreshWins();
    RefreshRebirthMultiplier();
    RefreshTrailsMultiplier();
    RefreshAddSpeedButtonText();
}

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

// The rebirth and trail systems join the game later; until then their counters keep the template's "x1".
void HUDGUI::RefreshRebirthMultiplier() {}
void HUDGUI::RefreshTrailsMultiplier() {}

void HUDGUI::RefreshAddSpeedButtonText() {
    if (SpeedSystem* speed = subscribedSpeedSystem.Get()) ShowAddSpeedAmount(speed->HighestLevelRequiredSpeedPoint());
}

void HUDGUI::HandleSpeedChanged() {
    RefreshSpeed();
    RefreshAddSpeedButtonText();
}

void HUDGUI::HandleLevelChanged(int) {
    RefreshSpeed();
    RefreshAddSpeedButtonText();
}

void HUDGUI::HandleWinsChanged(BigNumber) {
    RefreshWins();
}

void HUDGUI::HandleActiveWorldChanged(WorldContext* world) {
    BindWorld(world);
    RefreshHUD();
}

void HUDGUI::OnAddSpeedClicked() {
    LogClickButton(addSpeedButtonId);
    AdManager* ads = AdManager::Ins();
    if (!ads) return;
    // The reply names no HUD: the points are paid even if the HUD is gone by then.
    ads->ShowRewardedVideo("add_speed", [](bool rewarded) {
        if (!rewarded) return;
        if (SpeedSystem* speed = SpeedSystem::Ins()) speed->AddSpeedPoint(speed->HighestLevelRequiredSpeedPoint());
    });
}

void HUDGUI::ConfigureButtons() {
    // Each handler is removed before it is added, so configuring again never doubles it. The
    // HUD's own cues play through the audio service; the press squash stays.
    if (Button* button = addSpeedButton.Get()) {
        button->onClick.AddOnce(*this, &HUDGUI::OnAddSpeedClicked);
        if (auto* scale = button->GetComponent<ButtonScale>()) scale->muteClickSound = true;
    }
}

void HUDGUI::ConfigureLevelBar() {
    if (!forceFilledImageType || !levelBarFill) return;
    levelBarFill->type = ImageType::Filled;
    levelBarFill->fillMethod = FillMethod::Horizontal;
    levelBarFill->fillOrigin = 0;
}

void HUDGUI::ShowSpeed(int level, const BigNumber& current, const BigNumber& required, float progress01) {
    if (levelText) levelText->SetText(Format::Composite(levelFormat, level));
    if (speedProgressText) {
        speedProgressText->SetText(Format::Composite(speedProgressFormat, NumberFormatter::Short(current, 1),
                                                     NumberFormatter::Short(required, 1)));
    }
    if (levelBarFill) levelBarFill->SetFillAmount(std::clamp(progress01, 0.0f, 1.0f));
}

void HUDGUI::ShowWins(const std::string& text) {
    if (winsText) winsText->SetText(Format::Composite(winsFormat, text));
}

std::string HUDGUI::MultiplierText(const std::string& format, float multiplier, const std::string& missing) {
    if (IsBlank(format)) return missing;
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
    if (addSpeedText) addSpeedText->SetText("+" + amount.ToString());
}

void HUDGUI::SetButtonInteractable(Button* button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}

void HUDGUI::SetHUDInteractable(bool interactable) {
    for (Button* button : {addSpeedButton.Get()}) {
        SetButtonInteractable(button, interactable);
    }
}

}  // namespace clackrun
