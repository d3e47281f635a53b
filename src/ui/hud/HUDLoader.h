#pragma once
// Opens the HUD once a world is up: one frame after its first frame, and after
// the loading screen has gone when waitForLoadingGUI is set.
#include "engine/scene/Component.h"

namespace clackrun {

class HUDLoader final : public Component {
public:
    static void Describe(Type<HUDLoader>& type);

    void OpenHUD();
    void CloseHUD();
    // Some loading screen, placed anywhere, sits on an active object.
    static bool IsLoadingGUIOpening();

    void OnFirstFrame() override;
    void OnDestroy() override;

    bool openOnStart = true;
    bool closeOnDestroy = false;
    bool waitForLoadingGUI = true;

private:
    Routine OpenHUDRoutine();
    Routine WaitUntilLoadingGUIClosed();
};

}  // namespace clackrun
