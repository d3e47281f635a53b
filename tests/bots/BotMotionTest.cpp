/*
 * Follows a bot's body and not its choices: crossing the jump link, getting stuck, and what the
 * motor's speed and a death turn into on the Animator. Movement tests step real frames and sample
 * the motor in each one, while the driver test sets a velocity and ticks the driver by hand so
 * that nothing moves in between. The first fixture uses the bare controller from BotTest;
 * BotFigureTest swaps in the shipped one before it spawns and records the states it passes
 * through.
 */
#include "bots/movement/BotNavMotor.h"

#include "BotFixture.h"
#include "bots/states/BotStates.h"
#include "engine/scene/Content.h"

namespace clackrun {
namespace {

using testing::BotTest;

class BotMotionTest : public BotTest {
protected:
    // A bot at (6, 0, 0) heading for the island over the jump link.
    BotActor& Jumper() {
        config.RandomSpeedOffset = 0;
        // No idle time, so the bot sets off without a wait.
        config.MinIdleSeconds = config.MaxIdleSeconds = 0;
        // The entry is 3 m short of the link's start at x = 9, and the target lies on the island,
        // which can be reached only over the link.
        BotPoint& entry = Point("Entry", {6, 0, 0}, BotPointType::Entry);
        BotPoint& island = Point("Island", {18, 0, 0});
        Link(entry.nextMovePoints, {&island});
        return Spawn(entry);
    }
    Animator& Dressed(BotActor& bot) {
        Animator* a = bot.SkinRandomizer()->CurrentAnimator();
        EXPECT_NE(a, nullptr);
        return *a;
    }
};

TEST_F(BotMotionTest, ABotJumpsTheGapOnItsOwnArcAndPausesAfter) {
    config.JumpSeconds = 0.5f;
    config.JumpHeight = 1.25f;
    BotActor& bot = Jumper();
    BotNavMotor& motor = *bot.Motor();
    ASSERT_TRUE(StepUntil([&] { return motor.IsJumping(); }, 10));
    // The agent's own crossing has to be off, or it would carry the bot over the link in place of
    // the motor's arc.
    EXPECT_FALSE(motor.Agent()->autoTraverseOffMeshLink);
    double start = Time::GameTime();
    float peak = 0;
    bool fell = false;
    Animator& animator = Dressed(bot);
    StepUntil(
        [&] {
            // The floor's top is at y = 0, so the height of the position is the height of the arc.
            // At 0.5 s the jump gives about 30 samples, enough to come close to the top.
            peak = std::max(peak, bot.GetTransform().Position().y);
            // Kept once seen, since the falling part is over by the time it is checked.
            fell = fell || animator.GetBool("IsFalling");
            EXPECT_FALSE(animator.GetBool("IsGrounded") && motor.IsJumping() && motor.linkRoutine);
            return !motor.IsJumping();
        },
        3);
    // Timed from the first frame that showed the jump, hence a tolerance of three frames.
    EXPECT_NEAR(Time::GameTime() - start, 0.5, 0.05);
    EXPECT_NEAR(peak, 1.25f, 0.1f);
    EXPECT_TRUE(fell);
    // The island begins at x = 14, so the bot has landed on the far side.
    EXPECT_GT(bot.GetTransform().Position().x, 14);
    // The state is checked a frame after landing, which gives the brain time to take up the
    // finished jump.
    Step();
    EXPECT_TRUE(InState<BotIdleState>(bot));  // the pause after a jump, with the walk kept
    EXPECT_TRUE(bot.Brain()->HasDestination());
    // The pause did not count as an arrival: the first step is counted only when the bot reaches
    // Island.
    ASSERT_TRUE(StepUntil([&] { return bot.Brain()->moveStepCount == 1; }, 10));
    EXPECT_LT(glm::distance(bot.GetTransform().Position(), glm::vec3(18, 0, 0)), 0.6f);
}

TEST_F(BotMotionTest, AWalkWithoutHeadwayCountsAsFailedAndTheBotPicksAgain) {
    config.MinIdleSeconds = config.MaxIdleSeconds = 0.2f;
    BotPoint& entry = Point("Entry", {-6, 0, 0}, BotPointType::Entry);
    BotPoint& far = Point("Far", {6, 0, 0});
    Link(entry.nextMovePoints, {&far});
    Link(far.nextMovePoints, {&entry});
    BotActor& bot = Spawn(entry);
    // Waits for real movement, so that the hold below interrupts a walk and does not just delay
    // its start.
    ASSERT_TRUE(StepUntil([&] { return InState<BotMoveState>(bot) && bot.Motor()->Speed() > 1; }, 5));
    bot.Motor()->Agent()->speed = 0;  // held fast, as against an edge
    // With a low acceleration the bot would coast on for a while, and that would still be headway.
    bot.Motor()->Agent()->acceleration = 1000;
    // Being stuck is tolerated for more than 1.5 s, and the walk must be given up within the
    // second after that.
    StepFor(1.5);
    EXPECT_TRUE(InState<BotMoveState>(bot));
    EXPECT_FALSE(bot.Motor()->HasPathFailed());
    ASSERT_TRUE(StepUntil([&] { return InState<BotIdleState>(bot); }, 1));
    // A failed walk drops its target, unlike the pause after a jump, which keeps it; the next
    // choice starts afresh.
    EXPECT_FALSE(bot.Brain()->HasDestination());
}

TEST_F(BotMotionTest, JumpLengthAndHeightHaveFloors) {
    config.JumpSeconds = 0.01f;  // still 0.05 s
    config.JumpHeight = -1;      // a flat slide
    BotActor& bot = Jumper();
    BotNavMotor& motor = *bot.Motor();
    ASSERT_TRUE(StepUntil([&] { return motor.IsJumping(); }, 10));
    int frames = 0;
    float peak = 0;
    // The frame limit ends the loop if the jump never does, so a broken jump fails the test and
    // does not hang it.
    while (motor.IsJumping() && frames < 60) {
        peak = std::max(peak, bot.GetTransform().Position().y);
        Step();
        ++frames;
    }
    EXPECT_GE(frames, 3);  // 0.05 s at 60 frames a second
    EXPECT_LE(frames, 5);
    // A height of -1 acts as 0: the bot neither rises nor dips below the straight line between the
    // link's ends.
    EXPECT_LT(peak, 0.05f);
}

TEST_F(BotMotionTest, WithoutOwnJumpsTheAgentCrossesAndNoJumpIsReported) {
    config.AutoJumpOffMeshLinks = false;
    BotActor& bot = Jumper();
    BotNavMotor& motor = *bot.Motor();
    EXPECT_TRUE(motor.Agent()->autoTraverseOffMeshLink);
    bool sawJump = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            sawJump = sawJump || motor.IsJumping();
            // While the agent does the crossing, IsJumping still turns true, but jumpCompleted
            // must stay false in every frame, as it belongs to the motor's own jumps.
            EXPECT_FALSE(motor.jumpCompleted);
            // Past the link's end at x = 15 and close to the target at 18, so the whole crossing
            // has been watched.
            return bot.GetTransform().Position().x > 17;
        },
        15));
    EXPECT_TRUE(sawJump);
}

TEST_F(BotMotionTest, TheDriverFeedsSpeedAndRateFromTheMotor) {
    config.RandomSpeedOffset = 0;
    config.MoveSpeed = 4;
    config.PlaybackMultiplier = 1.5f;
    // Without damping a value reaches the Animator in a single tick.
    config.SpeedDampTime = 0;
    BotPoint& at = Point("Entry", {0, 0, 0}, BotPointType::Entry);
    BotActor& bot = Spawn(at);
    BotNavMotor& motor = *bot.Motor();
    BotAnimationDriver& driver = *bot.AnimationDriver();
    Animator& animator = Dressed(bot);
    // Speed is velocity over MoveSpeed, capped at 1, and the rate is the uncapped ratio times 1.5.
    // At velocity 2 that gives 2 / 4 = 0.5 and 0.75; at 8 it gives 1 and 2 x 1.5 = 3. A crawl of
    // 0.04 counts as standing, with speed 0 and rate 1, and a forced speed takes the place of the
    // measured one.
    struct Case {
        const char* what;
        float velocity;
        float forced;  // below 0: none
        float speed, rate;
    } cases[] = {
        {"standing", 0.04f, -1, 0, 1},
        {"on a treadmill", 0, 1, 1, 1.5f},
        {"half speed", 2, -1, 0.5f, 0.75f},
        {"twice its speed", 8, -1, 1, 3},
    };
    for (const Case& c : cases) {
        // No frame is stepped before the tick, so the agent cannot change this velocity first.
        motor.Agent()->SetVelocity({c.velocity, 0, 0});
        if (c.forced >= 0) {
            motor.SetForcedAnimationSpeed01(c.forced);
        } else {
            // The row before may have forced a speed, which would hide the velocity of this one.
            motor.ClearForcedAnimationSpeed();
        }
        driver.TickAnimator(1.0f / 60);
        EXPECT_NEAR(animator.GetFloat("Speed"), c.speed, 1e-4) << c.what;
        EXPECT_NEAR(animator.GetFloat("MovePlaybackSpeed"), c.rate, 1e-4) << c.what;
        EXPECT_TRUE(animator.GetBool("IsGrounded")) << c.what;
    }

    driver.PlayDeath(false);
    EXPECT_TRUE(animator.GetBool("DieBack"));  // the controller has no "Death_Back" state
    // Full speed on purpose: it would give 1 if the death did not hold the value at 0, and gives 1
    // below once the death is cleared.
    motor.Agent()->SetVelocity({4, 0, 0});
    driver.TickAnimator(1.0f / 60);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0);  // pinned until cleared
    driver.ClearDeathState();
    driver.TickAnimator(1.0f / 60);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1);
}

TEST_F(BotMotionTest, DeathPicksTheStateOrTheTriggerOfItsSide) {
    AnimatorLayer layer;
    layer.name = "Base";
    layer.defaultState = "Idle";
    for (const char* name : {"Idle", "Death_Back", "Death_Front"}) {
        AnimatorState state;
        state.name = name;
        layer.states.push_back(state);
    }
    // Added before the first Spawn, so the bots are dressed with a controller that has these
    // states. There are no transitions, so a trigger alone cannot leave Idle.
    controller.layers.push_back(layer);
    BotPoint& at = Point("Entry", {0, 0, 0}, BotPointType::Entry);
    struct Case {
        bool faceUp;
        const char* frontState;
        const char* expectState;
        // Null means that the state was found and no trigger is checked.
        const char* expectTrigger;
    } cases[] = {
        {false, "Death_Front", "Death_Back", nullptr},
        {true, "Death_Front", "Death_Front", nullptr},
        {true, "", "Idle", "DieFront"},  // a blank front state always uses the trigger
    };
    for (const Case& c : cases) {
        config.DeathFrontStateName = c.frontState;
        // No blend, so the new state is the current one within the two frames stepped below.
        config.DeathCrossFadeDuration = 0;
        BotActor& bot = Spawn(at);
        Animator& animator = Dressed(bot);
        bot.AnimationDriver()->PlayDeath(c.faceUp);
        Step(2);
        EXPECT_EQ(animator.GetCurrentStateInfo().name, c.expectState) << c.frontState << c.faceUp;
        if (c.expectTrigger) {
            // Still set, because no transition is there to use it up.
            EXPECT_TRUE(animator.GetBool(c.expectTrigger));
        }
        SceneObject::Destroy(bot.Owner());
    }
}

}  // namespace
}  // namespace clackrun

namespace clackrun {
namespace {

// The shipped figure controller under a bot: a bot writes neither its vertical
// velocity nor its move mode, and still runs, jumps, lands and runs on.
class BotFigureTest : public testing::BotTest {
protected:
    void SetUp() override {
        BotTest::SetUp();
        content = std::make_unique<Content>(CLACKRUN_SOURCE_DIR "/content");
        Content::SetCurrent(content.get());
        // Replaces the bare controller in the profile before any bot is spawned, so each figure in
        // these tests gets the shipped one.
        profile.animatorController = content->Load<AnimatorController>("animation/FigureController");
        ASSERT_TRUE(profile.animatorController);
    }
    void TearDown() override {
        // The live objects go first, while the content they use is still current.
        BotTest::TearDown();
        Content::SetCurrent(nullptr);
    }
    std::unique_ptr<Content> content;
};

TEST_F(BotFigureTest, TheShippedControllerRunsJumpsAndLandsForABot) {
    config.RandomSpeedOffset = 0;
    config.MinIdleSeconds = config.MaxIdleSeconds = 0;
    BotPoint& entry = Point("Entry", {6, 0, 0}, BotPointType::Entry);
    BotPoint& island = Point("Island", {18, 0, 0});
    Link(entry.nextMovePoints, {&island});
    BotActor& bot = Spawn(entry);
    Animator& animator = *bot.SkinRandomizer()->CurrentAnimator();
    std::vector<std::string> states;
    StepUntil(
        [&] {
            std::string now = animator.GetCurrentStateInfo().name;
            // A state is noted only when it differs from the last one, so the list shows the order
            // of states and not the number of frames.
            if (states.empty() || states.back() != now) states.push_back(now);
            return bot.Brain()->moveStepCount == 1;
        },
        15);
    // Gives the position of the first match, or the list's size if the state never came up.
    auto at = [&](const char* name) { return std::find(states.begin(), states.end(), name) - states.begin(); };
    // Must stop the test on failure: without a Jump in the list, the search that starts from it
    // would have nothing to start from.
    ASSERT_LT(at("Jump"), static_cast<long>(states.size())) << ::testing::PrintToString(states);
    EXPECT_LT(at("Move"), at("Jump"));
    // Starts at the jump, so the run before it cannot stand in for the one after landing.
    EXPECT_NE(std::find(states.begin() + at("Jump"), states.end(), "Move"), states.end())
        << "runs on after landing: " << ::testing::PrintToString(states);
    EXPECT_EQ(std::find(states.begin(), states.end(), "Climb"), states.end());
    // Island has no links, so the bot stays there and the figure has a second to settle.
    StepFor(1);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Idle");
}

}  // namespace
}  // namespace clackrun
