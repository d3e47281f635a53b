#pragma once
// A screen shown over others. Popups share a count of opened popups, and one
// with pauseGame stops game time from its Open until its hide animation ends,
// through the library's shared pause counter.
//
// The count moves by one on every Open and every completed close, matched or
// not, so it can drift and even go below 0: never gate on it.
#include <vector>

#include "engine/ui/Button.h"
#include "library/gui/BaseGUI.h"

namespace clackrun {

class BasePopupGUI : public BaseGUI {
public:
    static void Describe(Type<BasePopupGUI>& type);

    void Open() override;
    void OnClosed() override;

    static bool HasOpeningPopup() { return OpeningCount > 0; }

    bool pauseGame = false;  // game time stops while it is open
    std::vector<Ref<Button>> closeButtons;
    static inline int OpeningCount = 0;

protected:
    // Wires every close button to this screen's Close.
    void SetUp() override;

    bool isPaused = false;  // holds a pause through pauseGame
};

// A popup that always stops game time while open, whatever pauseGame says,
// and gives that pause back as soon as it starts closing.
class BasePauseGUI : public BasePopupGUI {
public:
    static void Describe(Type<BasePauseGUI>& type) { type.Base<BasePopupGUI>(); }

    void Open() override;
    void Close() override;

private:
    bool isPaused = false;  // its own pause, apart from the popup's
};

}  // namespace clackrun
