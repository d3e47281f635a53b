/*
 * Runs a Runtime with an InputSystem and checks that queued input is applied to the current Input
 * as a frame runs, and that a focus loss releases held keys and cancels touches in the next frame.
 */
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace clackrun {
namespace {

TEST(InputSystem, AppliesTheQueueEachFrameAndReleasesOnFocusLoss) {
    Input input;
    Input::SetCurrent(&input);
    Runtime runtime;
    runtime.AddSystem(std::make_unique<InputSystem>());
    input.QueueKey(KeyCode::W, true);
    input.QueueTouch(1, TouchPhase::Began, 10, 10);
    runtime.Frame(1.0 / 60);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
    EXPECT_EQ(input.TouchCount(), 1);
    runtime.NotifyFocus(false);
    runtime.Frame(1.0 / 60);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    // The current Input is a local of this test, so the pointer is cleared before it goes out of
    // scope.
    Input::SetCurrent(nullptr);
}

}  // namespace
}  // namespace clackrun
