/*
 * Runs whole bots through the frame loop and judges them by what can be seen from outside: step
 * counts, the current state, and the fixture's lists of despawned bots. A test lays out points and
 * links, sets the shared config, then spawns, because the forced step is already drawn when Spawn
 * returns. From there StepUntil or StepFor advances game time while the brain picks links, idles,
 * walks, runs on a treadmill or dies. The despawn lists carry over within a test, so they must be
 * cleared before a second bot is awaited.
 */
#include "bots/core/BotBrain.h"

#include "BotFixture.h"
#include "bots/states/BotStates.h"

namespace clackrun {
namespace {

using testing::BotTest;

class BotBrainTest : public BotTest {
protected:
    void SetUp() override {
        BotTest::SetUp();
        // With both ends equal the random idle range shrinks to one value, so waits last 0.1 s and
        // the time limits in the tests hold with room to spare.
        config.MinIdleSeconds = config.MaxIdleSeconds = 0.1f;
        // No spread, so bots walk at exactly the 6 set below.
        config.RandomSpeedOffset = 0;
        config.MoveSpeed = 6;
    }
    // Entry -> M1 -> M2 -> M3 -> M1 ..., every Move point linked to the win point.
    void Route() {
        entry = &Point("Entry", {-8, 0, -8}, BotPointType::Entry);
        win = &Point("Win", {8, 0, 8}, BotPointType::Win);
        // The three points sit at x = -6, 0 and 6 on the line z = -2.
        for (int i = 0; i < 3; ++i) moves[i] = &Point("M" + std::to_string(i + 1), {-6 + 6.0f * i, 0, -2});
        Link(entry->nextMovePoints, {moves[0]});
        for (int i = 0; i < 3; ++i) {
            // The remainder closes the ring: for i = 2 it gives 0, so M3 leads back to M1. With no
            // dead end in the ring, a walk ends only through a win link.
            Link(moves[i]->nextMovePoints, {moves[(i + 1) % 3]});
            Link(moves[i]->nextWinPoints, {win});
        }
    }
    // Counts each Move point a bot reaches (its step count goes up).
    int StepsUntilDespawn(BotActor& bot, double seconds) {
        // The bot's object is destroyed after it despawns, so the count is read through a Ref that
        // is tested first, not through the plain reference.
        Ref<BotActor> alive = bot;
        int steps = 0;
        StepUntil(
            [&] {
                // The highest count seen is kept, so the result outlives the bot.
                if (alive) steps = std::max(steps, alive->Brain()->moveStepCount);
                // An entry left over from an earlier bot would end the wait at once; callers clear
                // the list first.
                return !despawned.empty();
            },
            seconds);
        return steps;
    }

    BotPoint* entry = nullptr;
    BotPoint* win = nullptr;
    BotPoint* moves[3] = {};
};

TEST_F(BotBrainTest, ABotReachesAWinPointWithinTheForcedStepAndDespawnsThere) {
    Route();
    for (int run = 0; run < 3; ++run) {
        despawned.clear();
        BotActor& bot = Spawn(*entry);
        // The step range is not set in this test, so 1 to 3 is what the config's defaults allow.
        EXPECT_GE(bot.Brain()->forceWinsCollectAtStep, 1);
        EXPECT_LE(bot.Brain()->forceWinsCollectAtStep, 3);
        int steps = StepsUntilDespawn(bot, 30);
        // Only the address is compared; the bot itself is gone by now.
        ASSERT_EQ(despawned, std::vector<BotActor*>{&bot});
        EXPECT_GE(steps, 1);
        EXPECT_LE(steps, 3);
        EXPECT_LT(glm::distance(despawnedAt[0], win->Position()), 0.6f);
        // Index 0 has to be this run's position on the next pass as well.
        despawnedAt.clear();
    }
}

TEST_F(BotBrainTest, WithoutAChanceTheBotStillGoesToWinAtTheForcedStepOrWhenNothingElseRemains) {
    Route();
    config.WinsCollectChanceAfterMove = 0;
    config.MinMoveStepsBeforeWinsCollect = 0;  // acts as 1
    config.MaxMoveStepsBeforeWinsCollect = 2;
    BotActor& bot = Spawn(*entry);
    // Read before the walk, since the bot will not be there afterwards. With the limits above it
    // is 1 or 2, and with a zero chance the bot may not leave earlier.
    int forced = bot.Brain()->forceWinsCollectAtStep;
    EXPECT_EQ(StepsUntilDespawn(bot, 30), forced);

    // A dead end with only a win link goes there at once.
    despawned.clear();
    BotPoint& lone = Point("Lone", {0, 0, 6}, BotPointType::Entry);
    BotPoint& end = Point("End", {0, 0, 8});
    Link(lone.nextMovePoints, {&end});
    Link(end.nextWinPoints, {win});
    // The forced step may now lie as far off as 9, yet one step is expected: End has no move link,
    // so its win link is all that remains.
    config.MaxMoveStepsBeforeWinsCollect = 9;
    BotActor& second = Spawn(lone);
    EXPECT_EQ(StepsUntilDespawn(second, 30), 1);
}

TEST_F(BotBrainTest, EveryTreadmillLinkGivesExactlyOneRunOnTheSpot) {
    Route();
    BotPoint& mill = Point("Mill", {0, 0, 6}, BotPointType::Treadmill);
    // M1 alone has a treadmill link, and the chance of 1 below makes taking it certain. The forced
    // win at step 3 then keeps the bot from circling back to M1.
    Link(moves[0]->nextTreadmillPoints, {&mill});
    config.TreadmillChanceAfterMove = 1;
    config.MinTreadmillSeconds = config.MaxTreadmillSeconds = 0.5f;
    config.WinsCollectChanceAfterMove = 0;
    config.MinMoveStepsBeforeWinsCollect = config.MaxMoveStepsBeforeWinsCollect = 3;
    Ref<BotActor> bot = Spawn(*entry);
    int runs = 0;
    // Last frame's value, so that the start and the end of a run are each seen as one change and
    // not counted per frame.
    bool wasRunning = false;
    double runStart = 0, runLength = 0;
    bool forcedAfterRun = false;
    StepUntil(
        [&] {
            // Must come before any use of the bot, which is destroyed once it has despawned.
            if (!despawned.empty()) return true;
            // The cast gives null in any other state, which counts as not running. Being in the
            // state is not enough either: the walk to the mill comes before the run itself.
            auto* state = dynamic_cast<BotRunTreadmillState*>(bot->Brain()->Machine()->CurrentState());
            bool running = state && state->running;
            if (running) {
                EXPECT_TRUE(bot->Motor()->HasForcedAnimationSpeed());
                EXPECT_LT(glm::distance(bot->GetTransform().Position(), mill.Position()), 0.6f);
            } else if (runs > 0) {
                // Remembers a forced speed seen in any frame after the run, since one left behind
                // would keep the legs moving on a walking or idle bot.
                forcedAfterRun = forcedAfterRun || bot->Motor()->HasForcedAnimationSpeed();
            }
            if (running && !wasRunning) ++runs, runStart = Time::GameTime();
            if (!running && wasRunning) runLength = Time::GameTime() - runStart;
            wasRunning = running;
            return false;
        },
        40);
    EXPECT_EQ(despawned.size(), 1u);
    EXPECT_EQ(runs, 1);
    // The tolerance is three frames at 60 frames a second, as start and end are only noticed on
    // whole frames.
    EXPECT_NEAR(runLength, 0.5, 0.05);
    EXPECT_FALSE(forcedAfterRun);
}

TEST_F(BotBrainTest, DeathDuringATreadmillRunEndsTheRunAndDespawnsOnce) {
    Route();
    BotPoint& mill = Point("Mill", {-8, 0, -6}, BotPointType::Treadmill);
    Link(entry->nextTreadmillPoints, {&mill});
    config.TreadmillChanceAfterMove = 1;
    // Far longer than the test lasts, so only the death can end the run.
    config.MinTreadmillSeconds = config.MaxTreadmillSeconds = 30;
    config.DeathDespawnSeconds = 0.5f;
    BotActor& bot = Spawn(*entry);
    bot.Brain()->HandleMoveReached();  // as if the entry were a Move point just reached
    // The forced speed shows that the bot is on the mill and running, not still walking there.
    ASSERT_TRUE(StepUntil([&] { return bot.Motor()->HasForcedAnimationSpeed(); }, 10));

    auto& receiver = *bot.Owner().GetComponent<BotDamageReceiver>();
    EXPECT_TRUE(receiver.CanReceiveDamage());
    receiver.ApplyDamage();
    // No frame is stepped in between: the state change, the cleared speed and the death lock
    // happen within ApplyDamage.
    EXPECT_TRUE(InState<BotDieState>(bot));
    EXPECT_FALSE(bot.Motor()->HasForcedAnimationSpeed());
    EXPECT_TRUE(bot.AnimationDriver()->IsDeathLocked());
    receiver.Kill();
    bot.Brain()->RequestDie();
    // With a delay of 0.5 s the bot must still be there after 0.4 s and be gone after 0.6 s. The
    // repeated death requests above must not move that moment.
    StepFor(0.4);
    EXPECT_TRUE(despawned.empty());
    StepFor(0.2);
    EXPECT_EQ(despawned.size(), 1u);
}

TEST_F(BotBrainTest, ABotWithoutLinksIdlesForeverAndOneWithoutAnEntryNeverStarts) {
    BotPoint& alone = Point("Alone", {0, 0, 0}, BotPointType::Entry);
    BotActor& bot = Spawn(alone);
    // Thirty idle lengths of 0.1 s, so the bot has had many chances to pick a link.
    StepFor(3);
    EXPECT_TRUE(InState<BotIdleState>(bot));
    EXPECT_TRUE(despawned.empty());

    LogCapture log;
    BotActor& prefab = Template();
    prefab.config = config;
    // Instantiated directly because Spawn would call Initialize and hand over an entry point.
    SceneObject& placed = SceneObject::Instantiate(prefab.Owner(), {2, 0, 2}, glm::quat(1, 0, 0, 0));
    Step(2);
    EXPECT_FALSE(placed.GetComponent<BotBrain>()->IsStarted());
    placed.GetComponent<BotActor>()->StartBot(true);
    EXPECT_TRUE(log.Contains("[BotActor] BotBrain has no Entry Point.", LogLevel::Error));
}

TEST_F(BotBrainTest, AFailedSetUpLeavesTheBotWhereItWasUndressedAndStill) {
    BotPoint& at = Point("Entry", {0, 0, 0}, BotPointType::Entry);
    // The motor component is still on the object; only the actor's reference to it is unset.
    BotActor& prefab = Template("motor");
    SceneObject& o = SceneObject::Instantiate(prefab.Owner(), {5, 0, 5}, glm::quat(1, 0, 0, 0));
    BotActor& bot = *o.GetComponent<BotActor>();
    LogCapture log;
    // The requested start (1, 0, 1) differs from where the object stands, so a move made before
    // the set-up fails would show.
    bot.Initialize(&config, &at, {1, 0, 1});
    EXPECT_TRUE(log.Contains("[BotActor] Assign Motor.", LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(bot.IsInitialized());
    EXPECT_EQ(bot.SkinRandomizer()->CurrentSkin(), nullptr);
    EXPECT_FALSE(bot.Brain()->IsStarted());
    EXPECT_EQ(bot.runtimeMoveSpeed, 0);
    Step(2);
    EXPECT_NEAR(glm::distance(o.GetTransform().Position(), glm::vec3(5, 0, 5)), 0, 0.05f);
}

TEST_F(BotBrainTest, SpeedsAndIdleLengthsStayInTheirRanges) {
    BotPoint& at = Point("Entry", {0, 0, 0}, BotPointType::Entry);
    config.MoveSpeed = 0.2f;
    config.RandomSpeedOffset = 0.5f;
    config.MinIdleSeconds = 0.4f;
    config.MaxIdleSeconds = 0.1f;  // below the minimum: the minimum holds
    BotActor& bot = Spawn(at);
    for (int i = 0; i < 20; ++i) {
        bot.RandomizeRuntimeData();
        // 0.2 plus or minus 0.5 spans -0.3 to 0.7, but the lower end is held at 0.1 so that a bot
        // cannot stand still or walk backwards.
        EXPECT_GE(bot.RuntimeMoveSpeed(), 0.1f);
        EXPECT_LE(bot.RuntimeMoveSpeed(), 0.7f);
        EXPECT_FLOAT_EQ(bot.Brain()->GetIdleSeconds(), 0.4f);
    }
    bot.Brain()->forcedIdleSeconds = 2;
    EXPECT_FLOAT_EQ(bot.Brain()->GetIdleSeconds(), 2);
    EXPECT_FLOAT_EQ(bot.Brain()->GetIdleSeconds(), 0.4f);  // one shot
}

}  // namespace
}  // namespace clackrun
