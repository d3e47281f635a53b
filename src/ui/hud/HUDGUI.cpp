#include "HUDGUI.h"

#include <algorithm>
#include <cctype>

#include "app/numbers/NumberFormatter.h"
#include "engine/core/Format.h"
#include "library/gui/ButtonScale.h"
#include "library/gui/GUIController.h"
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
}

void HUDGUI::ConfigureButtons() {
    // The HUD's own cues play through the audio service; the press squash stays.
    for (Button* button : {addSpeedButton.Get()}) {
        if (!button) continue;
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
