#pragma once
// Ticks PreferenceStore::Current() from the frame loop: the timed flush at the
// end of each frame, and a flush with a checkpoint on pause, focus loss and quit.
#include "engine/scene/Runtime.h"

namespace clackrun {

class PreferenceSystem final : public RuntimeSystem {
public:
    void OnFrameEnd() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
    void OnQuit() override;
};

}  // namespace clackrun
