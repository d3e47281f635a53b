/*
 * Runs looping and one-shot animation components through simulated frames and compares the
 * resulting positions, rotations, scales, colours, texts and texture offsets with values worked
 * out from the configured timings. Most tests build their component with Make, take a Step so that
 * the first frame has run, advance time with RunFor and then check what Stop leaves behind. Time
 * scale is shared global state: tests set it to 0 to tell real-time animations from game-time
 * ones, and TearDown puts it back to 1.
 */
#include <gtest/gtest.h>

#include "../gui/GuiFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "library/animation/GraphicAnims.h"
#include "library/animation/LoopingAnim.h"
#include "library/animation/SingleAnimations.h"
#include "library/animation/TransformAnims.h"
#include "library/animation/YoyoAnimation.h"

namespace clackrun::testing {
namespace {

// Counts what its group asks of it.
class CountingAnim final : public LoopingAnim {
public:
    static void Describe(Type<CountingAnim>& type) { type.Base<LoopingAnim>(); }
    // Neither override calls the base class, so playing this component starts no animation and
    // just raises a counter.
    void Play() override { ++plays; }
    void Stop() override { ++stops; }
    int plays = 0;
    int stops = 0;
};

class DecorAnimTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        TypeRegistry::Global().Add<CountingAnim>("CountingAnim");
    }
    void TearDown() override {
        // The scale outlives the fixture, so it is put back here even if a test ends early while
        // time is stopped.
        Time::SetScale(1);
        GuiTest::TearDown();
    }
    // An object under a parent, set up by configure before it is created.
    template <class T, class F>
    T& Make(F&& configure, Vec3 position = Vec3(0)) {
        SceneObject& parent = SceneObject::Create("Parent");
        SceneObject& object = SceneObject::Create("Animated", &parent.GetTransform());
        object.GetTransform().SetLocalPosition(position);
        // The object is inactive while the component is added and configured, so the component
        // first becomes active with its final fields and with the position set above. Code that
        // sets fields after activation would be too late for whatever the component reads when it
        // starts.
        object.SetActive(false);
        T& anim = object.AddComponent<T>();
        configure(anim);
        object.SetActive(true);
        return anim;
    }
    float Y(const Component& c) const { return c.GetTransform().LocalPosition().y; }
};

// The path is fixed from the position at creation: A is y = 2 and B is 2 + distance = 3. Had the
// later move to y = 5 counted, the first check would read 6. Reverse begins at B and uses timeDo2
// for the way down, timeDo1 for the way up.
TEST_F(DecorAnimTest, AReversedComplexYoyoStartsAtItsFarPointWithTheSecondTimings) {
    auto& yoyo = Make<ComplexYoyoAnimation>(
        [](ComplexYoyoAnimation& a) {
            a.reverse = true;
            a.distance = 1;
            a.timeDo1 = 1;
            a.timeDo2 = 0.5f;
            a.ease = Ease::Linear;
        },
        {0, 2, 0});
    // Moving the object after creation leaves the path where it was.
    yoyo.GetTransform().SetLocalPosition({0, 5, 0});
    Step();
    EXPECT_FLOAT_EQ(Y(yoyo), 3);  // B, the far point
    RunFor(0.25f);
    EXPECT_NEAR(Y(yoyo), 2.5f, 0.05f);  // halfway down a 0.5 s leg
    RunFor(0.3f);
    RunFor(0.5f);
    // By now 1.05 s have run: 0.5 s down to y = 2 and about 0.55 s of the 1 s climb, which gives
    // about 2.55. That is why the tolerance is a little wider here.
    EXPECT_NEAR(Y(yoyo), 2.5f, 0.06f);  // halfway up a 1 s leg
    yoyo.Stop();
    float stopped = Y(yoyo);
    RunFor(0.3f);
    // Exact equality is meant: after Stop no tween may write the position again, not even by a
    // rounding error.
    EXPECT_EQ(Y(yoyo), stopped);
}

TEST_F(DecorAnimTest, AYoyoWithRestartOnlyEverMovesOutward) {
    for (bool restart : {false, true}) {
        auto& yoyo = Make<YoYoAnimation>([&](YoYoAnimation& a) {
            a.restart = restart;
            a.distance = 1;
            a.timeDo1 = a.timeDo2 = 0.5f;
            a.ease = Ease::Linear;
        });
        Step();
        RunFor(0.6f);
        // 0.1 s into the second leg: back near the start when restarting, near the top otherwise.
        EXPECT_NEAR(Y(yoyo), restart ? 0.2f : 0.8f, 0.07f) << restart;
    }
}

// The rest position, y = 1, is remembered by the component and not read again from the transform.
// Stop needs frames to glide back to it, while Play and re-enabling snap to it at once, so the
// moves to y = 4 are undone without a Step.
TEST_F(DecorAnimTest, AYoyoRestartsFromItsRestPositionAndGlidesBackOnStop) {
    auto& yoyo = Make<YoYoAnimation>([](YoYoAnimation& a) { a.timeDo1 = 0.2f; }, {0, 1, 0});
    RunFor(0.1f);
    yoyo.Stop();
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(Y(yoyo), 1);
    yoyo.GetTransform().SetLocalPosition({0, 4, 0});
    yoyo.Play();
    EXPECT_FLOAT_EQ(Y(yoyo), 1);
    // Re-enabling starts it again too.
    yoyo.Owner().SetActive(false);
    yoyo.GetTransform().SetLocalPosition({0, 4, 0});
    yoyo.Owner().SetActive(true);
    EXPECT_FLOAT_EQ(Y(yoyo), 1);
}

// A loop of n gives n + 1 texts, one each 0.5 s, counting the bare prefix. With 3 the cycle lasts
// 4 * 0.5 = 2 s, so the fifth sample shows the prefix again. Zero and negative counts both stay on
// the prefix.
TEST_F(DecorAnimTest, TheLoadingDotsCycleAndACountOfZeroShowsThePrefix) {
    struct Case {
        int loop;
        std::vector<std::string> texts;
    } cases[] = {{3, {"Loading", "Loading.", "Loading..", "Loading...", "Loading"}},
                 {0, {"Loading", "Loading", "Loading"}},
                 {-2, {"Loading", "Loading"}}};
    for (const Case& c : cases) {
        Text* label = nullptr;
        Make<LoadingTextAnim>([&](LoadingTextAnim& a) {
            // The Text is added while the object is still inactive, so it is already there when
            // the animation starts.
            label = &a.Owner().AddComponent<Text>();
            a.loop = c.loop;
        });
        Step();
        Time::SetScale(0);  // real time: the dots go on while paused
        std::vector<std::string> seen;
        for (size_t i = 0; i < c.texts.size(); ++i) {
            // The text is read before the wait, so sample i belongs to i * 0.5 s and the first one
            // shows the state right after the Step.
            seen.push_back(label->text);
            RunFor(0.5f);
        }
        EXPECT_EQ(seen, c.texts) << c.loop;
        Time::SetScale(1);
    }
}

// A full turn takes timeDo = 4 s, so 1 s gives 90 degrees, negative because of reverseY. Another 4
// s adds one whole turn and must land on the same rotation. With no axis selected the object keeps
// the identity rotation.
TEST_F(DecorAnimTest, SpinsTurnOnlyTheSelectedAxesAndStopRestoresTheRotation) {
    auto& still = Make<SpinningAnim>([](SpinningAnim&) {});
    auto& spin = Make<SpinningAnim>([](SpinningAnim& a) {
        a.spinY = true;
        a.reverseY = true;
        a.timeDo = 4;
    });
    Step();
    RunFor(1);
    EXPECT_EQ(still.GetTransform().LocalRotation(), Math::kIdentity);
    // The angle between two rotations is compared, not Euler values, since the same rotation can
    // be written with different Euler angles.
    EXPECT_NEAR(Math::Angle(spin.GetTransform().LocalRotation(), Math::Euler(0, -90, 0)), 0, 2);
    RunFor(4);
    EXPECT_NEAR(Math::Angle(spin.GetTransform().LocalRotation(), Math::Euler(0, -90, 0)), 0, 2);
    spin.Stop();
    EXPECT_NEAR(Math::Angle(spin.GetTransform().LocalRotation(), Math::kIdentity), 0, 0.01f);
}

TEST_F(DecorAnimTest, RealTimeKindsMoveWhilePausedAndGameTimeKindsHold) {
    auto& pulse = Make<ScaleAnim>([](ScaleAnim&) {});
    auto& swing = Make<ClockWiseAnimation>([](ClockWiseAnimation&) {});
    auto& shake = Make<ShakingAnim>([](ShakingAnim& a) {
        a.timeDo = 1;
        a.strength = 1;
    });
    Step();
    Time::SetScale(0);
    // One frame passes at scale 0 before the shake's position is read, so held is a value taken
    // under the pause.
    Step();
    Vec3 held = shake.GetTransform().LocalPosition();
    RunFor(0.25f);
    EXPECT_LT(pulse.GetTransform().LocalScale().x, 0.99f);
    // 345 is -15 degrees written in the 0 to 360 range; the check fails if the swing still sits
    // exactly at that angle after 0.25 s of real time.
    EXPECT_NE(swing.GetTransform().LocalEulerAngles(), Vec3(0, 0, 345));
    EXPECT_EQ(shake.GetTransform().LocalPosition(), held);
    Time::SetScale(1);
    RunFor(0.25f);
    EXPECT_NE(shake.GetTransform().LocalPosition(), held);
    pulse.Stop();
    swing.Stop();
    shake.Stop();
    // No frame runs between Stop and these checks, so these three kinds must restore their rest
    // pose inside Stop itself, unlike the yoyo that glides back.
    EXPECT_EQ(pulse.GetTransform().LocalScale(), Vec3(1));
    EXPECT_NEAR(swing.GetTransform().LocalEulerAngles().z, 0, 0.01f);
    EXPECT_EQ(shake.GetTransform().LocalPosition(), Vec3(0));
}

TEST_F(DecorAnimTest, ColoursCycleFromTheFirstAndOneColourStays) {
    SpriteRenderer* cycling = nullptr;
    SpriteRenderer* single = nullptr;
    auto& cycle = Make<ColoringAnim>([&](ColoringAnim& a) {
        cycling = &a.Owner().AddComponent<SpriteRenderer>();
        a.timeDo = 0.2f;
        a.colors = {Color::Red(), Color::Blue()};
    });
    Make<ColoringAnim>([&](ColoringAnim& a) {
        single = &a.Owner().AddComponent<SpriteRenderer>();
        a.timeDo = 0.2f;
        a.colors = {Color::Green()};
    });
    Make<ColoringAnim>([](ColoringAnim& a) { a.timeDo = 0.2f; });  // no colours: harmless
    Step();
    EXPECT_EQ(cycling->color, Color::Red());  // Play shows the first colour at once
    RunFor(0.3f);
    // At 0.2 s a step, 0.3 s and 0.5 s both fall in the middle of a step, where red and blue are
    // mixed evenly and the blue channel is near 0.5.
    EXPECT_NEAR(cycling->color.b, 0.5f, 0.1f);
    RunFor(0.2f);
    EXPECT_LT(cycling->color.b, 0.6f);  // on its way back to red
    RunFor(1);
    EXPECT_EQ(single->color, Color::Green());
    cycle.Stop();
    EXPECT_EQ(cycling->color, Color::Red());
    // A tween still registered under the component's id would paint over the colour that Stop has
    // just restored.
    EXPECT_FALSE(Tweens::IsTweening(TweenId(cycle.ID())));
}

// The alpha runs from 0.5 to 1 and back in 1 s each way. Stop is called at the low point, so the
// final value of exactly 1 must come from Stop and not from the fade.
TEST_F(DecorAnimTest, AFadingSpriteStartsFadedAndStopsFull) {
    SpriteRenderer* sprite = nullptr;
    auto& fading = Make<FadingSpriteRenderer>([&](FadingSpriteRenderer& a) {
        sprite = &a.Owner().AddComponent<SpriteRenderer>();
        a.mainSR = sprite;
        a.loop = -1;
    });
    Step();
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.02f);
    RunFor(1);
    EXPECT_NEAR(sprite->color.a, 1, 0.02f);
    RunFor(1);
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.02f);
    fading.Stop();
    EXPECT_EQ(sprite->color.a, 1);
    EXPECT_FALSE(Tweens::IsTweening(TweenId(fading.InstanceId())));
}

// The panel covers its height of 400 in timeMove = 2 s, or 200 units a second: -200 after 1 s.
// After 2.5 s it would be at -500, which wraps by 400 to -100. The texture moves just in the 1.5 s
// of game time, so it gets 0.5 * 1.5 = 0.75 and -1 * 1.5 = -1.5.
TEST_F(DecorAnimTest, ABackgroundScrollsByItsHeightAndATextureByItsSpeed) {
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& panel = SceneObject::Create("Background", &canvas.GetTransform());
    EnsureRect(panel).SetSizeDelta({100, 400});
    panel.AddComponent<BGLoop>().timeMove = 2;
    auto& offset = Make<MaterialOffsetAnim>([](MaterialOffsetAnim& a) {
        a.Owner().AddComponent<MeshRenderer>();
        a.deltaSpeed = {0.5f, -1};
    });
    Step();
    Time::SetScale(0);  // the panel runs in real time, the texture in game time
    Vec2 paused = offset.Offset();
    RunFor(1);
    EXPECT_NEAR(panel.GetComponent<RectTransform>()->AnchoredPosition().y, -200, 4);
    EXPECT_EQ(offset.Offset(), paused);
    Time::SetScale(1);
    RunFor(1.5f);
    EXPECT_NEAR(panel.GetComponent<RectTransform>()->AnchoredPosition().y, -100, 4);  // round again from 0
    EXPECT_NEAR(offset.Offset().x, 0.75f, 0.02f);
    EXPECT_NEAR(offset.Offset().y, -1.5f, 0.04f);
    offset.Stop();
    Step();
    Vec2 held = offset.Offset();
    RunFor(0.5f);
    EXPECT_EQ(offset.Offset(), held);
}

// With autoPlay off, the members' counters are raised by the group's calls alone. Setting the
// state it already has must not reach the members, so two equal calls still give one play for each
// of the two.
TEST_F(DecorAnimTest, AGroupPlaysAndStopsItsMembersOncePerChange) {
    auto& a = Make<CountingAnim>([](CountingAnim& c) { c.autoPlay = false; });
    auto& b = Make<CountingAnim>([](CountingAnim& c) { c.autoPlay = false; });
    SceneObject& holder = SceneObject::Create("Group");
    LoopAnimGroup& group = holder.AddComponent<LoopAnimGroup>();
    group.anims = {&a, &b};
    group.SetIsAnimating(true);
    group.SetIsAnimating(true);
    EXPECT_EQ(a.plays + b.plays, 2);
    group.SetIsAnimating(false);
    group.SetIsAnimating(false);
    EXPECT_EQ(a.stops + b.stops, 2);
}

TEST_F(DecorAnimTest, AYoyoPopEndsInItsCloseConfigAndOpenAloneStaysOpen) {
    auto& pop = Make<SingleYoyoAnim>([](SingleYoyoAnim& a) {
        // A config holds position, Euler rotation and scale, in that order.
        a.openConfig = {{0, 1, 0}, {0, 0, 30}, {2, 2, 2}};
        a.closeConfig = {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}};
    });
    pop.GetTransform().SetLocalPosition({5, 5, 5});
    Step();
    EXPECT_EQ(pop.GetTransform().LocalPosition(), Vec3(0));  // the close pose before the first frame
    int finished = 0;
    // Play goes to the open pose and back to the close pose, and calls back once at the end of
    // both. Open runs the first half alone, so the object keeps the open pose.
    pop.Play([&] { ++finished; });
    RunFor(0.5f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(pop.GetTransform().LocalPosition(), Vec3(0));
    EXPECT_EQ(pop.GetTransform().LocalScale(), Vec3(1));
    pop.Open([&] { ++finished; });
    RunFor(0.5f);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(pop.GetTransform().LocalPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(pop.GetTransform().LocalScale(), Vec3(2));
    EXPECT_NEAR(pop.GetTransform().LocalEulerAngles().z, 30, 0.01f);
}

TEST_F(DecorAnimTest, ASpringPlayedAgainEndsTheEarlierPlayAndStartsOver) {
    auto& spring = Make<SpringAnimation>([](SpringAnimation& a) { a.startScale = Vec3(0.5f); });
    std::vector<int> finished;
    spring.Play([&] { finished.push_back(1); });
    RunFor(0.05f);
    spring.Play([&] { finished.push_back(2); });
    // The first callback fires inside the second Play call, before any frame runs, so a caller
    // waiting on the earlier play is not left hanging. The scale is back at startScale just as
    // promptly.
    EXPECT_EQ(finished, std::vector<int>{1});
    EXPECT_EQ(spring.GetTransform().LocalScale(), Vec3(0.5f));
    RunFor(0.5f);
    EXPECT_EQ(finished, (std::vector<int>{1, 2}));
    EXPECT_EQ(spring.GetTransform().LocalScale(), Vec3(1));
    // Stop during the pop-up jumps to the top and settles from there.
    spring.Play({});
    RunFor(0.05f);
    spring.Stop();
    EXPECT_EQ(spring.GetTransform().LocalScale(), Vec3(1.2f));
    // Stop does not end the spring at once here: it is at its peak of 1.2 and still has to settle,
    // so IsPlaying stays true.
    EXPECT_TRUE(spring.IsPlaying());
}

}  // namespace
}  // namespace clackrun::testing
