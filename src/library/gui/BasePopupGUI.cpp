/*
 * Adds pausing to a screen's open and close. BasePopupGUI takes its pause in Open and returns it
 * in OnClosed, while BasePauseGUI returns its own already in Close. Each class keeps its own
 * isPaused flag, so a repeated Open takes no second pause.
 */
#include "BasePopupGUI.h"

#include "library/core/JVEManager.h"

namespace clackrun {

void BasePopupGUI::Describe(Type<BasePopupGUI>& type) {
    type.Base<BaseGUI>()
        .Field("pauseGame", &BasePopupGUI::pauseGame)
        .Field("closeButtons", &BasePopupGUI::closeButtons);
}

void BasePopupGUI::SetUp() {
    BaseGUI::SetUp();
    for (const Ref<Button>& button : closeButtons) {
        if (button) button->onClick.AddListener(*this, [this] { Close(); });
    }
}

void BasePopupGUI::Open() {
    BaseGUI::Open();
    ++OpeningCount;
    if (pauseGame && !isPaused) {
        isPaused = true;
        JVEManager::Ins()->Time().Pause();
    }
}

void BasePopupGUI::OnClosed() {
    BaseGUI::OnClosed();
    --OpeningCount;
    if (isPaused && pauseGame) {
        isPaused = false;
        JVEManager::Ins()->Time().UnPause();
    }
}

// With pauseGame set as well, one Open takes two pauses: the popup's, held until OnClosed, and
// this one, held until Close.
void BasePauseGUI::Open() {
    BasePopupGUI::Open();
    if (!isPaused) {
        isPaused = true;
        JVEManager::Ins()->Time().Pause();
    }
}

void BasePauseGUI::Close() {
    BaseGUI::Close();
    if (isPaused) {
        isPaused = false;
        JVEManager::Ins()->Time().UnPause();
    }
}

}  // namespace clackrun
