/*
 * The animator is stepped by hand with chosen time steps, so each expected state, position and
 * normalized time can be worked out exactly; only the last test goes through runtime frames. Most
 * cases build a small controller, set parameters or request a state, call Update, and then read
 * the current state and the joint positions. Parameter changes take effect on transitions at the
 * next Update, which is why a step sits between a setter and its check.
 */
#include <gtest/gtest.h>

#include "AnimationFixture.h"

namespace clackrun::testing {
namespace {

using P = AnimatorParameterType;
using M = AnimatorConditionMode;

TEST_F(AnimationTest, ParametersDriveTransitionsAndTriggersAreConsumed) {
    // The three clips hold Hips at x 0, 1 and 2, so the position identifies the clip.
    auto& idle = Slide("Hips", 0, 0, 1, true);
    auto& run = Slide("Hips", 1, 1, 1, true);
    auto& jump = Slide("Hips", 2, 2, 0.5f);
    auto idleState = State("Idle", idle);
    idleState.transitions = {To("Run", {{"Speed", M::Greater, 0.5f}}), To("Jump", {{"Jump", M::If, 0}})};
    auto runState = State("Run", run);
    runState.transitions = {To("Idle", {{"Speed", M::Less, 0.5f}}), To("Jump", {{"Jump", M::If, 0}})};
    auto jumpState = State("Jump", jump);
    AnimatorTransition back = To("Idle", {{"Grounded", M::If, 0}});
    back.hasExitTime = true;  // not before the jump has played through
    jumpState.transitions = {back};
    animator->SetController(&Controller(
        {Param("Speed", P::Float), Param("Jump", P::Trigger), Param("Grounded", P::Bool), Param("Mode", P::Int)},
        {idleState, runState, jumpState}));

    animator->Update(0.1f);
    EXPECT_EQ(Current(), "Idle");
    animator->SetFloat("Speed", 0.8f);
    animator->Update(0.1f);
    EXPECT_EQ(Current(), "Run");
    EXPECT_FLOAT_EQ(hips->LocalPosition().x, 1);

    animator->SetTrigger("Jump");
    // GetBool also reads triggers, which is how the test sees whether one is still pending.
    EXPECT_TRUE(animator->GetBool("Jump"));
    animator->Update(0.1f);
    EXPECT_EQ(Current(), "Jump");
    EXPECT_FALSE(animator->GetBool("Jump")) << "taking the transition consumes the trigger";

    animator->SetBool("Grounded", true);
    // Jump lasts 0.5 s and was entered during a 0.1 s step, so at most 0.4 s of it has played
    // here. The next 0.3 s takes it to at least 0.6 s, past the end.
    animator->Update(0.3f);
    EXPECT_EQ(Current(), "Jump") << "exit time not reached";
    animator->Update(0.3f);
    // Speed is still 0.8, yet the state is Idle and not Run: the move on to Run is only seen after
    // the following update.
    EXPECT_EQ(Current(), "Idle");
    animator->Update(0.1f);
    EXPECT_EQ(Current(), "Run") << "Speed still above the threshold";

    // A reset trigger fires nothing.
    animator->SetTrigger("Jump");
    // Run has a transition on Jump, so a trigger left set would be taken by the next update.
    animator->ResetTrigger("Jump");
    animator->Update(0.1f);
    EXPECT_EQ(Current(), "Run");
}

// The rows with equal value and threshold pin the edges: Greater and Less are strict, so 0.5 is
// not greater than 0.5 and 1 is not less than 1. If and IfNot look at the flag alone, and their
// threshold is just a filler.
TEST_F(AnimationTest, ConditionModes) {
    struct Case {
        M mode;
        P type;
        float value;
        float threshold;
        bool holds;
    } cases[] = {
        {M::Greater, P::Float, 0.6f, 0.5f, true},
        {M::Greater, P::Float, 0.5f, 0.5f, false},
        {M::Less, P::Float, 0.4f, 0.5f, true},
        {M::Less, P::Int, 1, 1, false},
        {M::Equals, P::Int, 1, 1, true},
        {M::Equals, P::Int, 2, 1, false},
        {M::NotEqual, P::Int, 2, 1, true},
        {M::NotEqual, P::Int, 1, 1, false},
        {M::If, P::Bool, 1, 0, true},
        {M::If, P::Bool, 0, 0, false},
        {M::IfNot, P::Bool, 0, 0, true},
        {M::IfNot, P::Bool, 1, 0, false},
    };
    auto& a = Slide("Hips", 0, 0);
    auto& b = Slide("Hips", 1, 1);
    for (const Case& c : cases) {
        auto from = State("A", a);
        from.transitions = {To("B", {{"p", c.mode, c.threshold}})};
        // A fresh controller for each row starts again in A with a parameter of the right type, so
        // no row depends on the one before.
        animator->SetController(&Controller({Param("p", c.type)}, {from, State("B", b)}));
        if (c.type == P::Float) animator->SetFloat("p", c.value);
        if (c.type == P::Int) animator->SetInteger("p", static_cast<int>(c.value));
        // The table stores flags as floats, with anything but 0 meaning true.
        if (c.type == P::Bool) animator->SetBool("p", c.value != 0);
        animator->Update(0.01f);
        EXPECT_EQ(Current(), c.holds ? "B" : "A") << "mode " << static_cast<int>(c.mode) << " value " << c.value;
    }
}

TEST_F(AnimationTest, AnyStateTransitionSkipsItsOwnState) {
    auto& a = Slide("Hips", 0, 1);
    auto& d = Slide("Hips", 5, 5);
    AnimatorTransition die = To("Die", {{"Die", M::If, 0}});
    // The Die transition belongs to no single state, so it can be taken from Idle, which has no
    // transitions of its own.
    animator->SetController(&Controller({Param("Die", P::Trigger)}, {State("Idle", a), State("Die", d)}, {die}));
    animator->Update(0.5f);
    animator->SetTrigger("Die");
    animator->Update(0.1f);
    EXPECT_EQ(Current(), "Die");
    animator->Update(0.5f);
    // Die has played for 0.5 to 0.6 of its one-second clip here. A restart would drop the next
    // reading to 0.1 or less, so a larger value proves that it kept running.
    float t = animator->GetCurrentStateInfo().normalizedTime;
    animator->SetTrigger("Die");
    animator->Update(0.1f);
    EXPECT_GT(animator->GetCurrentStateInfo().normalizedTime, t) << "no restart into itself";
    EXPECT_TRUE(animator->GetBool("Die")) << "an untaken transition leaves its trigger set";
}

TEST_F(AnimationTest, DampedFloatApproachesItsTarget) {
    animator->SetController(&Controller({Param("Speed", P::Float)}, {State("Idle", Slide("Hips", 0, 0))}));
    float previous = 0;
    for (int i = 0; i < 60; ++i) {
        // The arguments after the target are the damping time and the frame time. Sixty frames
        // make one second, ten damping times, which is why the value must end within 0.01 of 1.
        animator->SetFloat("Speed", 1, 0.1f, 1.0f / 60);
        float v = animator->GetFloat("Speed");
        EXPECT_GE(v, previous);
        // The small slack allows for rounding; beyond it the value must not overshoot.
        EXPECT_LE(v, 1.0f + 1e-4f);
        if (i == 0) {
            EXPECT_LT(v, 0.2f) << "one frame does not get there";
        }
        previous = v;
    }
    EXPECT_NEAR(previous, 1, 0.01f);
    animator->SetFloat("Speed", 0.25f, 0, 1.0f / 60);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.25f) << "no damping time sets at once";
}

TEST_F(AnimationTest, BlendTreeWeighsNeighbouringClips) {
    AnimatorState move;
    move.name = "Move";
    move.blendParameter = "Speed";
    // The second number of each entry is its place on the Speed axis: 0, 0.5 and 1. The middle
    // clip is two seconds long so that blended lengths can be told apart.
    move.blend = {{&Slide("Hips", 0, 0, 1, true), 0, 1},
                  {&Slide("Hips", 1, 1, 2, true), 0.5f, 1},
                  {&Slide("Hips", 3, 3, 1, true), 1, 1}};
    animator->SetController(&Controller({Param("Speed", P::Float)}, {move}));
    // Speed 0.25 lies halfway between the first two clips, giving x (0 + 1) / 2 = 0.5 and length
    // (1 + 2) / 2 = 1.5. Speed 0.75 gives x (1 + 3) / 2 = 2. Values of -1 and 2 fall outside the
    // axis and take the nearest end clip.
    struct Case {
        float speed, x, length;
    } cases[] = {{-1, 0, 1}, {0, 0, 1}, {0.25f, 0.5f, 1.5f}, {0.5f, 1, 2}, {0.75f, 2, 1.5f}, {2, 3, 1}};
    for (auto c : cases) {
        animator->SetFloat("Speed", c.speed);
        // A step of 0 applies the pose without moving time on.
        animator->Update(0);
        EXPECT_NEAR(hips->LocalPosition().x, c.x, 1e-5f) << "speed " << c.speed;
        EXPECT_NEAR(animator->GetCurrentStateInfo().length, c.length, 1e-5f) << "speed " << c.speed;
    }
}

TEST_F(AnimationTest, CrossFadeBlendsTwoPoses) {
    auto& a = Slide("Hips", 0, 0, 1, true);
    auto& b = Slide("Hips", 2, 2, 1, true);
    AnimationClip& nod = Slide("Hips/Head", 0, 0, 1, true);  // leaves Hips alone
    animator->SetController(&Controller({}, {State("A", a), State("B", b), State("Nod", nod)}));
    animator->Update(0);
    // The fade lasts one second and its weight grows linearly from x 0 to x 2: after 0.25 s x is
    // 0.5, after 0.75 s it is 1.5, and after 1.25 s the fade is over.
    animator->CrossFadeInFixedTime("B", 1.0f);
    animator->Update(0.25f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetNextStateInfo().name, "B");
    EXPECT_NEAR(hips->LocalPosition().x, 0.5f, 1e-5f);
    animator->Update(0.5f);
    EXPECT_NEAR(hips->LocalPosition().x, 1.5f, 1e-5f);
    animator->Update(0.5f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(Current(), "B");
    EXPECT_FLOAT_EQ(hips->LocalPosition().x, 2);

    // A state that does not key a joint hands it back to its authored pose.
    animator->Play("Nod");
    animator->Update(0);
    EXPECT_FLOAT_EQ(hips->LocalPosition().x, 0);
    // Head rests at y 0.5, so reading 0 shows that the clip really wrote it.
    EXPECT_FLOAT_EQ(head->LocalPosition().y, 0) << "Head is keyed at y 0";
}

TEST_F(AnimationTest, StateSpeedFromParameterAndAnimatorSpeed) {
    auto s = State("Run", Slide("Hips", 0, 1, 2, true));
    s.speedParameter = "Rate";
    animator->SetController(&Controller({Param("Rate", P::Float)}, {s}));
    animator->SetFloat("Rate", 2);
    // At rate 2, half a second plays one second of the two-second clip, so normalized time is 0.5.
    animator->Update(0.5f);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-5f);
    EXPECT_NEAR(hips->LocalPosition().x, 0.5f, 1e-5f);
    animator->speed = 0.5f;
    // Animator speed 0.5 times rate 2 plays at normal pace, so one second adds another half. The
    // clip loops, but normalized time reads 1 and does not wrap to 0.
    animator->Update(1.0f);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 1.0f, 1e-5f);
    animator->SetFloat("Rate", 0);
    animator->Update(1.0f);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 1.0f, 1e-5f) << "a rate of 0 holds the pose";
}

// Counts the animation events that reach it as a named action.
class Footsteps : public Component {
public:
    // Events find these methods by the registered names. Step takes the event's text and Land
    // takes nothing, so both kinds of action are covered.
    static void Describe(Type<Footsteps>& type) {
        type.Base<Component>().Action("Step", &Footsteps::Step).Action("Land", &Footsteps::Land);
    }
    void Step(std::string foot) { steps.push_back(std::move(foot)); }
    void Land() { ++lands; }
    std::vector<std::string> steps;
    int lands = 0;
};

TEST_F(AnimationTest, EventsFireOncePerLoopAndReachNamedActions) {
    TypeRegistry::Global().Add<Footsteps>("Footsteps");
    auto& steps = figure->AddComponent<Footsteps>();
    auto& run = Slide("Hips", 0, 1, 1, true);
    run.AddEvent({0, "Step", "left"});
    run.AddEvent({0.5f, "Step", "right"});
    // No component offers this action, so the event can only be seen through onAnimationEvent.
    run.AddEvent({0.5f, "NoSuchAction"});
    auto& land = Slide("Hips", 0, 0, 0.5f);
    land.AddEvent({0.5f, "Land"});
    int raised = 0;
    animator->onAnimationEvent.Add([&](const AnimationEvent&) { ++raised; });
    animator->SetController(&Controller({}, {State("Run", run), State("Land", land)}));

    for (int i = 0; i < 30; ++i) animator->Update(0.1f);  // three loops
    EXPECT_EQ(steps.steps, (std::vector<std::string>{"left", "right", "left", "right", "left", "right"}));
    // The list grows by two loops of two steps, from 6 to 10. Over all five loops the callback has
    // seen three events each, 15 in total, including the one without an action.
    animator->Update(2.0f);  // two loops in one step still count twice
    EXPECT_EQ(steps.steps.size(), 10u);
    EXPECT_EQ(raised, 15) << "unhandled events are still raised";

    // The Land event sits exactly at the end of its 0.5 s clip, and two seconds of updates then
    // hold the finished state.
    animator->Play("Land");
    for (int i = 0; i < 20; ++i) animator->Update(0.1f);
    EXPECT_EQ(steps.lands, 1) << "a one-shot's event fires once, however long it is held";
}

TEST_F(AnimationTest, SwappingControllerAtRunTime) {
    auto& swing = Slide("Hips", 3, 3);
    auto& nod = Slide("Hips/Head", 1, 1);
    animator->SetController(&Controller({Param("Speed", P::Float)}, {State("Swing", swing)}));
    animator->Update(0.1f);
    EXPECT_FLOAT_EQ(hips->LocalPosition().x, 3);

    AnimatorParameter climb = Param("Climb", P::Int);
    climb.defaultInt = 4;
    AnimatorController& other = Controller({climb, Param("Jump", P::Trigger)}, {State("Nod", nod)});
    // Nothing is called to announce the change, so Update has to notice it and set up the new
    // controller's states and parameters.
    animator->controller = &other;  // as a designer's field write would
    animator->Update(0.1f);
    EXPECT_FLOAT_EQ(hips->LocalPosition().x, 0) << "joints the old controller moved go back to their pose";
    EXPECT_FLOAT_EQ(head->LocalPosition().x, 1);
    EXPECT_EQ(Current(), "Nod");
    auto params = animator->Parameters();
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].name, "Climb");
    EXPECT_EQ(params[0].type, P::Int);
    EXPECT_EQ(params[0].hash, Animator::StringToHash("Climb"));
    EXPECT_EQ(params[1].type, P::Trigger);
    EXPECT_EQ(animator->GetInteger("Climb"), 4) << "defaults of the new controller";
    EXPECT_FALSE(animator->HasParameter("Speed"));

    // Taking the controller away must also hand Head back to its rest position and drop the
    // parameters.
    animator->SetController(nullptr);
    animator->Update(0.1f);
    EXPECT_FLOAT_EQ(head->LocalPosition().x, 0);
    EXPECT_TRUE(animator->Parameters().empty());
}

TEST_F(AnimationTest, UnknownNamesAreHarmlessAndWarnOnce) {
    auto s = State("Idle", Slide("Hips", 0, 0));
    // One transition names a state that does not exist and the other a parameter that does not
    // exist; Idle must survive both.
    s.transitions = {To("Nowhere", {}), To("Idle", {{"Missing", M::If, 0}})};
    animator->SetController(&Controller({Param("Speed", P::Float)}, {s}));
    // Capturing starts after the controller is set, so only messages from the calls below are
    // counted.
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        animator->SetFloat("Nope", 1);
        animator->SetTrigger("Speed");  // a float, not a trigger
        animator->Play("Nowhere");
        animator->CrossFadeInFixedTime("Nowhere", 0.1f, 7);
        EXPECT_FLOAT_EQ(animator->GetFloat("Nope"), 0);
        EXPECT_FALSE(animator->HasState(0, "Nowhere"));
        animator->Update(0.1f);
    }
    EXPECT_EQ(Current(), "Idle");
    // Three rounds of the same calls give four warnings altogether, not four per round, so repeats
    // stay silent.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // No controller at all: everything is a no-op.
    animator->SetController(nullptr);
    animator->SetFloat("Speed", 1);
    animator->Play("Idle");
    animator->Update(0.1f);
    EXPECT_EQ(Current(), "");
}

TEST_F(AnimationTest, CullingSkipsPosesButNotStates) {
    auto& a = Slide("Hips", 0, 1, 1, true);
    animator->SetController(&Controller({}, {State("A", a)}));
    // Culling needs both this mode and the invisible flag set below.
    animator->cullingMode = AnimatorCullingMode::CullCompletely;
    animator->SetVisible(false);
    // The version changes when the transform is written, which catches even a write of the same
    // value.
    uint64_t version = hips->Version();
    animator->Update(0.5f);
    EXPECT_EQ(hips->Version(), version) << "nothing written while culled";
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-5f);
    animator->SetVisible(true);
    // The zero step writes the pose for the time that passed unseen: half of a slide from 0 to 1.
    animator->Update(0);
    EXPECT_NEAR(hips->LocalPosition().x, 0.5f, 1e-5f);
}

TEST_F(AnimationTest, FrameHookAdvancesWithGameTime) {
    // The slide covers one unit per second, so x reads as elapsed seconds. Had the disabled
    // animator kept running, the second check would read about 2.
    animator->SetController(&Controller({}, {State("A", Slide("Hips", 0, 10, 10))}));
    for (int i = 0; i < 60; ++i) runtime->Frame(1.0 / 60.0);
    EXPECT_NEAR(hips->LocalPosition().x, 1, 0.05f);
    animator->SetEnabled(false);
    for (int i = 0; i < 60; ++i) runtime->Frame(1.0 / 60.0);
    EXPECT_NEAR(hips->LocalPosition().x, 1, 0.05f) << "a disabled animator costs nothing and moves nothing";
}

}  // namespace
}  // namespace clackrun::testing
