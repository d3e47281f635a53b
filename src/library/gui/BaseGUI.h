#pragma once
// The base of every screen. Screens are opened and closed by class through the
// GUIController, which makes one copy of each on first use and keeps it for the
// process; closing hides a screen but never destroys it. Show and hide go
// through the GUIAnim on the screen's root.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "library/gui/GUIAnim.h"

namespace clackrun {

class BaseGUI : public Component {
public:
    static void Describe(Type<BaseGUI>& type);

    // Activates the screen and plays its show animation; OnOpened runs when that
    // ends, inside this call when there is nothing to play. No check for an
    // open screen: opening again restarts the show.
    virtual void Open();
    // Runs and clears CloseCallback, then plays the hide animation; at its end
    // the screen is deactivated and OnClosed runs.
    virtual void Close();
    virtual void OnOpened() {}
    // Deactivates the screen; overrides run the base first.
    virtual void OnClosed();
    void OnClose(std::function<void()> callback) { CloseCallback = std::move(callback); }

    // The canvas on the screen's own object, fetched on first use.
    Canvas* MainCanvas();
    // The class name, without namespace.
    std::string GuiName() const;
    GUIAnim* Anim() const { return anim.Get(); }

    // One-shot: runs at the start of the next Close, whoever starts it.
    std::function<void()> CloseCallback;

protected:
    void OnCreate() override { SetUp(); }
    // Fetches the GUIAnim; overrides run the base first.
    virtual void SetUp();

    Ref<GUIAnim> anim;
    Ref<Canvas> mainCanvas;
};

}  // namespace clackrun
