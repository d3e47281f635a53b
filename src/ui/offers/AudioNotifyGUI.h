#pragma once
// A notice popup whose content is all template data. Whoever shows it learns,
// once, when it has closed.
#include <functional>

#include "library/gui/BasePopupGUI.h"

namespace clackrun {

class AudioNotifyGUI final : public BasePopupGUI {
public:
    static void Describe(Type<AudioNotifyGUI>& type) { type.Base<BasePopupGUI>(); }

    // Keeps closedCallback for the next close, then opens.
    void Show(std::function<void()> closedCallback);
    // Opens on top of its siblings.
    void Open() override;
    void OnClosed() override;

private:
    std::function<void()> onClosedCallback;
};

}  // namespace clackrun
