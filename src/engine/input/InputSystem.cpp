/*
 * Forwards the runtime's frame, pause and focus callbacks to whichever Input is current when each
 * one arrives.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace clackrun {

void InputSystem::OnFrameBegin() {
    Input::Current().BeginFrame();
}

void InputSystem::OnPause(bool paused) {
    if (paused) Input::Current().ReleaseAll();
}

void InputSystem::OnFocus(bool focused) {
    if (!focused) Input::Current().ReleaseAll();
}

}  // namespace clackrun
