/*
 * The tests here put one marker on a button, step the frame clock and read back what the marker
 * did to its own RectTransform, scale and rotation. The fixture builds the marker inactive, lets a
 * test write its fields, then activates it, and that is when the view captures its rest pose and
 * hides itself. From there Show places it and starts the motion, each Step moves it, and Hide puts
 * it back at rest. Motion is compared with a captured rest pose, so several tests step a few
 * frames first to be sure that the marker has really left it.
 */
#include "support/hints/HintView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../../ui/UiFixture.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace clackrun::testing {
namespace {

// A marker with an image on a 100 x 100 button of the canvas.
class HintViewTest : public GameUiTest {
protected:
    // The scale goes back to 1 before the base teardown, because the pause test ends with time
    // stopped and the scale is set through a static call.
    void TearDown() override {
        Time::SetScale(1);
        GameUiTest::TearDown();
    }
    // Built inactive, so the authored fields are in place before it is created.
    HintView& Marker(void (*configure)(HintView&) = nullptr) {
        button = &MakeRect("Button", {100, 100});
        SceneObject& object = SceneObject::Create("Hint", &button->GetTransform());
        object.SetActive(false);
        EnsureRect(object);
        object.AddComponent<Image>();
        HintView& hint = object.AddComponent<HintView>();
        // The callback runs while the object is still inactive, so the values it writes, broken
        // ones included, are those the view finds when it is activated.
        if (configure) configure(hint);
        object.SetActive(true);
        return hint;
    }
    RectTransform& Rect(HintView& hint) { return *hint.Owner().GetComponent<RectTransform>(); }
    // The largest x scale of the motion root over the frames.
    float PeakScale(HintView& hint, int frames) {
        // The scale is read after each Step, so the pose from before the first frame does not
        // count towards the peak.
        float peak = 0;
        for (int i = 0; i < frames; ++i) {
            Step();
            peak = std::max(peak, hint.motionRoot->GetTransform().LocalScale().x);
        }
        return peak;
    }

    RectTransform* button = nullptr;
};

TEST_F(HintViewTest, AnchorsMapToTheirPointsAndAnythingElseToTheCentre) {
    using A = HintView::HintAnchor;
    struct Case {
        A anchor;
        glm::vec2 point;
    };
    // Points are fractions of the rect with y growing upwards, so Top is (0.5, 1) and BottomRight
    // is (1, 0). The last two cases cast numbers outside the named anchors and must give the
    // centre.
    for (Case c : {Case{A::Center, {0.5f, 0.5f}}, Case{A::Top, {0.5f, 1}}, Case{A::Bottom, {0.5f, 0}},
                   Case{A::Left, {0, 0.5f}}, Case{A::Right, {1, 0.5f}}, Case{A::TopLeft, {0, 1}},
                   Case{A::TopRight, {1, 1}}, Case{A::BottomLeft, {0, 0}}, Case{A::BottomRight, {1, 0}},
                   Case{static_cast<A>(9), {0.5f, 0.5f}}, Case{static_cast<A>(-1), {0.5f, 0.5f}}}) {
        EXPECT_EQ(HintView::GetPivot(c.anchor), c.point) << static_cast<int>(c.anchor);
    }
}

TEST_F(HintViewTest, HiddenAtCreationAndShownAtItsAnchorWithItsSize) {
    HintView& hint = Marker();
    // Marker ends by activating the object, so finding it inactive here shows that the view hid it
    // during its own creation.
    EXPECT_FALSE(hint.IsVisible());
    EXPECT_FALSE(hint.Owner().ActiveSelf()) << "hidden by deactivating its object";

    hint.Show();
    EXPECT_TRUE(hint.IsVisible());
    EXPECT_TRUE(hint.Owner().ActiveSelf());
    EXPECT_TRUE(hint.hintImage->Enabled());
    EXPECT_FALSE(hint.hintImage->raycastTarget) << "never takes a tap meant for the button";
    RectTransform& rect = Rect(hint);
    // Both anchors share one point, so SizeDelta is the full size of 96 x 96 and not a margin. The
    // pivot stays in the middle, which puts the marker's centre 20 above the button's top edge.
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(0.5f, 1));
    EXPECT_EQ(rect.AnchorMax(), glm::vec2(0.5f, 1));
    EXPECT_EQ(rect.Pivot(), glm::vec2(0.5f));
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0, 20));
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(96, 96));

    Step(7);  // somewhere up its bob
    hint.Hide();
    EXPECT_FALSE(hint.Owner().ActiveSelf());
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0, 20)) << "hidden, it is back at rest";
}

TEST_F(HintViewTest, ShowingAShownMarkerReanchorsAndBringsItToFrontButKeepsItsRestPose) {
    HintView& hint = Marker();
    hint.Show();
    // A second child created after the marker takes the last place, so the later index of 1 out of
    // 0 and 1 proves that Show moved the marker.
    SceneObject::Create("Later", &button->GetTransform());
    Step(7);
    glm::vec2 moved = Rect(hint).AnchoredPosition();
    ASSERT_NE(moved, glm::vec2(0, 20)) << "the bob has moved it";

    hint.anchor = HintView::HintAnchor::BottomRight;
    hint.offset = {-8, 8};
    // This second Show applies the new anchor but does not capture again. A capture now would take
    // a pose in the middle of the motion, so the base stays at (0, 20) until a Hide comes between.
    hint.Show();
    EXPECT_EQ(Rect(hint).AnchorMin(), glm::vec2(1, 0));
    EXPECT_EQ(hint.GetTransform().SiblingIndex(), 1u) << "last among the button's children";
    EXPECT_EQ(hint.BaseAnchoredPosition(), glm::vec2(0, 20)) << "the rest pose of the first show";

    hint.Hide();
    hint.Show();
    EXPECT_EQ(hint.BaseAnchoredPosition(), glm::vec2(-8, 8)) << "a fresh show captures the pose anew";
}

TEST_F(HintViewTest, BrokenRestValuesFallBackToZeroPositionAndUnitScale) {
    HintView& hint = Marker([](HintView& h) {
        h.alignOnShow = false;
        h.resetTransformWhenHidden = false;
        h.GetTransform().SetLocalScale(glm::vec3(0));
        // One bad component discards the whole position: the y of 3 is finite, yet the base
        // becomes (0, 0) and not (0, 3).
        h.Owner().GetComponent<RectTransform>()->SetAnchoredPosition({NAN, 3});
    });
    EXPECT_EQ(hint.BaseLocalScale(), glm::vec3(1));
    EXPECT_EQ(hint.BaseAnchoredPosition(), glm::vec2(0));

    hint.Show();
    hint.GetTransform().SetLocalScale({INFINITY, 1, 1});
    hint.Hide();
    hint.Show();
    EXPECT_EQ(hint.GetTransform().LocalScale(), glm::vec3(1)) << "a non-finite scale is repaired on show";
}

TEST_F(HintViewTest, APulseIsClampedToHalfAndCappedByTheMaximumScale) {
    // The peak is 1 plus the amount. 0.9 is cut to 0.5 and gives 1.5 with the cap off, or 1.25
    // under the cap; 0.1 gives 1.1 untouched. A cap of 0.5 counts as 1, so the marker never
    // shrinks below its rest scale.
    struct Case {
        float amount;
        bool clamp;
        float cap;
        float peak;
    };
    // Two seconds at 1.8 waves a second reach the top of a wave within a frame.
    for (Case c : {Case{0.9f, false, 1.25f, 1.5f}, Case{0.9f, true, 1.25f, 1.25f}, Case{0.1f, true, 1.25f, 1.1f},
                   Case{0.3f, true, 0.5f, 1.0f}}) {
        SCOPED_TRACE(c.amount);
        HintView& hint = Marker();
        hint.motionMode = HintView::HintMotionMode::Pulse;
        hint.pulseAmount = c.amount;
        hint.clampMotionScale = c.clamp;
        hint.maxMotionScale = c.cap;
        hint.Show();
        EXPECT_NEAR(PeakScale(hint, 120), c.peak, 0.005f);
        EXPECT_EQ(hint.GetTransform().LocalScale().z, 1) << "depth never pulses";
        // The marker is a child of the button and goes with it, and the Step lets the destruction
        // finish before the next case builds a new pair.
        SceneObject::Destroy(button->Owner());
        Step();
    }
}

TEST_F(HintViewTest, MotionRunsOnRealTimeWhilePausedAndAtLeastOneHundredthOfAWaveASecond) {
    HintView& hint = Marker();
    hint.motionFrequency = 0;
    hint.Show();
    Time::SetScale(0);
    Step(30);
    double t = Time::RealTime();
    // A frequency of 0 is raised to 0.01, and the wave lifts the marker by up to 10 from its rest
    // height of 20. At t = 0.5 the lift is 10 * sin(0.0314), about 0.31, so the marker stands near
    // 20.31.
    float expected = 20 + 10 * static_cast<float>(std::sin(2 * 3.14159265358979 * 0.01 * t));
    EXPECT_NEAR(Rect(hint).AnchoredPosition().y, expected, 1e-3f);
    EXPECT_GT(Rect(hint).AnchoredPosition().y, 20.0f);

    hint.useUnscaledTime = false;
    // One step after the switch lets the marker settle on its game-time position, which is then
    // the value that must not change.
    Step();
    float frozen = Rect(hint).AnchoredPosition().y;
    Step(30);
    EXPECT_EQ(Rect(hint).AnchoredPosition().y, frozen) << "on game time it waits for the game";
}

TEST_F(HintViewTest, AHandPointDipsBetweenItsAnglesAndOffsets) {
    HintView& hint = Marker();
    hint.motionMode = HintView::HintMotionMode::HandPointRotate;
    hint.Show();
    float low = 360, high = -360;
    for (int i = 0; i < 60; ++i) {
        Step();
        float z = glm::degrees(glm::roll(hint.GetTransform().LocalRotation()));
        low = std::min(low, z);
        high = std::max(high, z);
        glm::vec2 p = Rect(hint).AnchoredPosition();
        // At 45 degrees the share is 0.5, so the marker stands at 20 + 7 = 27.
        float share = z / 90;  // the offset follows the same wave: 14 up at 90 degrees, none at 0
        EXPECT_NEAR(p.y, 20 + 14 * share, 0.01f);
    }
    EXPECT_NEAR(low, 0, 1);
    EXPECT_NEAR(high, 90, 1);
}

}  // namespace
}  // namespace clackrun::testing
