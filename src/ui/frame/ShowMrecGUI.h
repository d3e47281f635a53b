#pragma once
// A popup that shows the medium-rectangle ad while it is open, under the
// placement its screen names. The shops, the rebirth screen and the gift popup
// build on it.
#include <string>

#include "library/gui/BasePopupGUI.h"

namespace clackrun {

class ShowMrecGUI : public BasePopupGUI {
public:
    static void Describe(Type<ShowMrecGUI>& type) { type.Base<BasePopupGUI>(); }

    // Opens the popup, then shows the ad under Location.
    void Open() override;
    // Closes the popup, then hides the ad.
    void Close() override;
    virtual std::string Location() const = 0;

protected:
    // The frame's own open and close, for screens that add steps around them.
    void OpenWithMrec();
    void CloseWithMrec();
};

}  // namespace clackrun
