/*
 * Drives Input without a runtime: the tests queue key, touch and mouse events, call BeginFrame to
 * apply them, then read that frame's state. Edges such as down, up, Began and Ended last for one
 * frame. When a key or a finger changes twice before a BeginFrame, the second change waits for a
 * later one, so that a quick tap is not lost. Actions such as Move and Jump are worked out from
 * the same keys.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace clackrun {
namespace {

// One frame's view of a key: held, down, up.
std::string KeyFrame(const Input& in, KeyCode k) {
    // The letters keep fixed places, so "HD-" is the first frame of a press and "--U" the frame of
    // a release, where held is already false.
    return std::string(in.GetKey(k) ? "H" : "-") + (in.GetKeyDown(k) ? "D" : "-") + (in.GetKeyUp(k) ? "U" : "-");
}

TEST(Input, KeyEdgesLastExactlyOneFrame) {
    Input in;
    std::vector<std::string> frames;
    in.QueueKey(KeyCode::W, true);
    for (int i = 0; i < 3; ++i) {
        in.BeginFrame();
        frames.push_back(KeyFrame(in, KeyCode::W));
        in.QueueKey(KeyCode::W, true);  // the host's key repeat changes nothing
    }
    // The loop's last repeat is still queued in front of this release, and the next frame gives
    // "--U" all the same. A press of a key that is already down does not count as a change, so it
    // does not hold the release back a frame.
    in.QueueKey(KeyCode::W, false);
    in.BeginFrame();
    frames.push_back(KeyFrame(in, KeyCode::W));
    in.BeginFrame();
    frames.push_back(KeyFrame(in, KeyCode::W));
    EXPECT_EQ(frames, (std::vector<std::string>{"HD-", "H--", "H--", "--U", "---"}));
}

TEST(Input, ATapWithinOneFrameStillGivesADownFrameThenAnUpFrame) {
    Input in;
    // One change per key is applied in a frame, so these three events take three frames: "HD-",
    // "--U", then "HD-" again. The fourth frame finds nothing left for Space and shows it simply
    // held.
    in.QueueKey(KeyCode::Space, true);
    in.QueueKey(KeyCode::Space, false);
    in.QueueKey(KeyCode::Space, true);
    in.QueueKey(KeyCode::E, true);  // other keys are not held back
    in.BeginFrame();
    EXPECT_EQ(KeyFrame(in, KeyCode::Space), "HD-");
    EXPECT_EQ(KeyFrame(in, KeyCode::E), "HD-");
    // The action takes its edge from the key in the same BeginFrame, not a frame later.
    EXPECT_TRUE(in.FindAction("Jump")->WasPressedThisFrame());
    in.BeginFrame();
    EXPECT_EQ(KeyFrame(in, KeyCode::Space), "--U");
    EXPECT_FALSE(in.FindAction("Jump")->IsPressed());
    in.BeginFrame();
    EXPECT_EQ(KeyFrame(in, KeyCode::Space), "HD-");
    in.BeginFrame();
    EXPECT_EQ(KeyFrame(in, KeyCode::Space), "H--");
}

TEST(Input, KeyNamesOfTheProtocol) {
    // A letter parses in either case, and a digit key is named by the digit alone. A bare "Shift"
    // gives the left key, and an unknown or empty name gives nullopt rather than a default key.
    EXPECT_EQ(ParseKeyCode("W"), KeyCode::W);
    EXPECT_EQ(ParseKeyCode("w"), KeyCode::W);
    EXPECT_EQ(ParseKeyCode("7"), KeyCode::Digit7);
    EXPECT_EQ(ParseKeyCode("Space"), KeyCode::Space);
    EXPECT_EQ(ParseKeyCode("Left"), KeyCode::LeftArrow);
    EXPECT_EQ(ParseKeyCode("Shift"), KeyCode::LeftShift);
    EXPECT_EQ(ParseKeyCode("F12"), KeyCode::F12);
    EXPECT_EQ(ParseKeyCode("Banana"), std::nullopt);
    EXPECT_EQ(ParseKeyCode(""), std::nullopt);
    // Walks the enum from 1 up to Count, so a key added without a name that parses back to it
    // fails here, with that name in the message.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        auto key = static_cast<KeyCode>(k);
        EXPECT_EQ(ParseKeyCode(KeyCodeName(key)), key) << KeyCodeName(key);
    }
}

TEST(Input, MoveCombinesWasdAndArrowsAtUnitLength) {
    Input in;
    InputAction& move = *in.FindAction("Move");
    int performed = 0, canceled = 0;
    move.performed.Add([&](InputAction&) { ++performed; });
    move.canceled.Add([&](InputAction&) { ++canceled; });

    in.QueueKey(KeyCode::W, true);
    in.BeginFrame();
    EXPECT_EQ(move.ReadVector2(), glm::vec2(0, 1));
    EXPECT_TRUE(move.WasPressedThisFrame());

    // Up and right together would be (1, 1), of length 1.414. Scaled to unit length, each part is
    // 1 / 1.414 = 0.7071, so a diagonal is no faster than a straight move.
    in.QueueKey(KeyCode::RightArrow, true);
    in.BeginFrame();
    EXPECT_NEAR(move.ReadVector2().x, 0.70710678f, 1e-6f);
    EXPECT_NEAR(move.ReadVector2().y, 0.70710678f, 1e-6f);
    // The action was already pressed, so a new direction fires performed but is not a new press.
    EXPECT_FALSE(move.WasPressedThisFrame());

    in.QueueKey(KeyCode::UpArrow, true);  // W and Up together still make one up
    in.QueueKey(KeyCode::A, true);        // left and right cancel
    in.BeginFrame();
    EXPECT_EQ(move.ReadVector2(), glm::vec2(0, 1));

    // A and Right are still held here, but they add up to zero, and an action whose value is zero
    // counts as released. This frame therefore fires canceled and not performed, although two of
    // its keys are down.
    in.QueueKey(KeyCode::W, false);
    in.QueueKey(KeyCode::UpArrow, false);
    in.BeginFrame();
    EXPECT_EQ(move.ReadVector2(), glm::vec2(0));
    EXPECT_FALSE(move.IsPressed());
    EXPECT_EQ(performed, 3);  // pressed, then two changes of direction
    EXPECT_EQ(canceled, 1);
}

TEST(Input, ADisabledActionReadsAsReleased) {
    Input in;
    InputAction& jump = *in.FindAction("Jump");
    int canceled = 0;
    jump.canceled.Add([&](InputAction&) { ++canceled; });
    in.QueueKey(KeyCode::Space, true);
    in.BeginFrame();
    ASSERT_TRUE(jump.IsPressed());
    // Disabling works at once: the action reads as released and canceled fires inside the call,
    // without waiting for a BeginFrame. The second check, after a frame, shows that the held key
    // does not press it again.
    jump.Disable();
    EXPECT_FALSE(jump.IsPressed());
    EXPECT_EQ(canceled, 1);
    in.BeginFrame();
    EXPECT_FALSE(jump.IsPressed());
    jump.Enable();
    in.BeginFrame();
    EXPECT_TRUE(jump.IsPressed());  // the key is still down
    EXPECT_TRUE(jump.WasPressedThisFrame());
    EXPECT_EQ(in.FindAction("Fire"), nullptr);
    // FindAction later returns this same address, so the action lives inside the Input and the
    // reference from AddAction can be kept while others are looked up.
    InputAction* fire = &in.AddAction("Fire", InputAction::Kind::Button);
    EXPECT_EQ(in.FindAction("Fire"), fire);
}

TEST(Input, TwoFingersAtOnceWithFlippedPositions) {
    Input in;
    // Queued positions count y down from the top, while touches report it up from the bottom, so
    // the height must be known first: 720 - 20 = 700 and 720 - 700 = 20.
    in.SetScreenHeight(720);
    in.QueueTouch(1, TouchPhase::Began, 100, 20);
    in.QueueTouch(2, TouchPhase::Began, 500, 700);
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).fingerId, 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position, glm::vec2(100, 700));  // lower-left origin
    EXPECT_EQ(in.GetTouch(1).position, glm::vec2(500, 20));

    // Unlike a down and an up, moves of one finger merge into a single frame. From (500, 700) to
    // (520, 680) is 20 to the right and, once flipped, 20 up.
    in.QueueTouch(2, TouchPhase::Moved, 510, 690);
    in.QueueTouch(2, TouchPhase::Moved, 520, 680);
    in.BeginFrame();
    EXPECT_EQ(in.FindTouch(1)->phase, TouchPhase::Stationary);
    EXPECT_EQ(in.FindTouch(2)->phase, TouchPhase::Moved);
    EXPECT_EQ(in.FindTouch(2)->deltaPosition, glm::vec2(20, 20));  // both moves of the frame

    in.QueueTouch(1, TouchPhase::Ended, 100, 20);
    in.BeginFrame();
    EXPECT_EQ(in.FindTouch(1)->phase, TouchPhase::Ended);  // listed in the frame it ended
    EXPECT_EQ(in.FindTouch(2)->deltaPosition, glm::vec2(0));
    // The ended touch leaves the list one frame after it was shown as Ended, and finger 2 slides
    // down to index 0. An index is therefore good for one frame only; FindTouch follows a finger
    // by its id.
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 2);
}

TEST(Input, ADownAndUpInOneFrameGiveABeganFrameThenAnEndedFrame) {
    Input in;
    in.QueueTouch(3, TouchPhase::Began, 10, 10);
    // The end waits for the second frame and brings its own position along, so the 2 units from x
    // = 10 to x = 12 show up as the delta of the Ended frame.
    in.QueueTouch(3, TouchPhase::Ended, 12, 10);
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(2, 0));
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
    in.QueueTouch(9, TouchPhase::Moved, 1, 1);  // a finger that is not down
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
}

TEST(Input, TheMouseIsTouchZero) {
    Input in;
    in.SetScreenHeight(100);
    in.QueueMouseMove(10, 10);  // button up: no touch
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
    EXPECT_EQ(in.MousePosition(), glm::vec2(10, 90));

    in.QueueMouseButton(true, 10, 10);
    in.QueueTouch(1, TouchPhase::Began, 50, 50);  // a finger as well
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    // The pointer goes from y = 10 to y = 20 as queued, which flipped is 90 to 80, so the delta is
    // (20, -10).
    in.QueueMouseMove(30, 20);
    in.BeginFrame();
    EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(in.FindTouch(0)->deltaPosition, glm::vec2(20, -10));
    in.QueueMouseButton(false, 30, 20);
    in.BeginFrame();
    EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Ended);
}

TEST(Input, ReleaseAllLetsGoOfKeysAndTouches) {
    Input in;
    in.QueueKey(KeyCode::D, true);
    in.QueueTouch(1, TouchPhase::Began, 5, 5);
    in.BeginFrame();
    // ReleaseAll does not throw this press away. S goes down in the next frame and, with one
    // change per key per frame, comes up in the one after, whereas D, already applied, is released
    // straight away.
    in.QueueKey(KeyCode::S, true);  // queued but not yet applied
    in.ReleaseAll();
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp(KeyCode::D));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::S));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKey(KeyCode::S));
    EXPECT_EQ(in.TouchCount(), 0);
    EXPECT_EQ(in.FindAction("Move")->ReadVector2(), glm::vec2(0));
}

TEST(Input, CurrentCanBeReplaced) {
    Input mine;
    // With nothing set, Current gives a default instance. Setting null goes back to that same
    // instance, so Current has an object to refer to either way.
    Input* process = &Input::Current();
    Input::SetCurrent(&mine);
    EXPECT_EQ(&Input::Current(), &mine);
    Input::SetCurrent(nullptr);
    EXPECT_EQ(&Input::Current(), process);
}

}  // namespace
}  // namespace clackrun
