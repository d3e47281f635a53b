#pragma once
// Applies Input::Current()'s queue at the start of each frame. A pause or a
// loss of focus lets go of every key and finger, as the window would not
// report their release.
#include "engine/scene/Runtime.h"

namespace clackrun {

class InputSystem final : public RuntimeSystem {
public:
    void OnFrameBegin() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
};

}  // namespace clackrun
