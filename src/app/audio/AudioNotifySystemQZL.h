#pragma once
// Shows the audio notice popup once per app run, after the HUD has first come
// up. The run is the session: nothing here is stored.
#include "library/core/Singleton.h"

namespace clackrun {

class AudioNotifySystemQZL final : public Singleton<AudioNotifySystemQZL> {
public:
    static void Describe(Type<AudioNotifySystemQZL>& type);

    // The HUD has opened: shows the notice unless this run has had it.
    void NotifyHUDOpened();
    // Shows it whatever this run has had.
    void ShowNow();

    bool IsPopupOpening() const { return popupOpening; }
    bool ShownThisSession() const { return shownThisSession; }

    bool showAfterHUD = true;
    bool showOncePerSession = true;
    bool debugLog = false;

private:
    void TryShowNotice(bool ignoreSessionLimit);
    static bool IsAnyHUDActive();

    bool hudOpened = false;
    bool shownThisSession = false;
    bool popupOpening = false;
};

}  // namespace clackrun
