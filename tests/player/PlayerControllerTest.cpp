/*
 * Runs a player assembled from its components through movement, climbing, world binding, death,
 * shields, trigger contacts and animation. The fixture lays a floor whose top is at height 0, and
 * MakePlayer wires the parts together before activating them. Tests feed input through
 * PlayerInput, advance with Step and read the outcome from the motor, receiver, reporter or
 * animator. Small probe components play the world's side of the bindings, and a shared journal
 * keeps the order of contact events. The formula test needs no scene and calls the config
 * directly.
 */
#include "player/PlayerController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/GameTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/stage/StageDefinition.h"
#include "player/CharacterControllerTrigger.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerBody.h"
#include "player/PlayerDamageReceiver.h"
#include "player/PlayerInput.h"
#include "player/PlayerMotor.h"
#include "player/PlayerMoveReporter.h"
#include "player/PlayerMovementConfig.h"
#include "player/PlayerShield.h"
#include "player/PlayerTypes.h"

namespace clackrun {
namespace {

// Records each moving report in order, so a test can check both the values and that none was
// repeated.
struct GainProbe : Component, IPlayerMoveListener {
    void SetMovingActive(bool moving) override { calls.push_back(moving); }
    std::vector<bool> calls;
};

// A stage tracker with fixed answers: stage 2, never a safe zone. It counts the deaths reported to
// it, and its index differs from the one a test gives the receiver directly, which shows whose
// answer wins.
struct StageProbe : Component, IPlayerStageTracker {
    void NotifyPlayerKilled() override { ++deaths; }
    bool HasCurrentStage() const override { return true; }
    StageDefinition* CurrentStage() const override { return nullptr; }
    std::string CurrentStageId() const override { return "stage_02"; }
    int CurrentStageIndex() const override { return 2; }
    bool IsPlayerInSafeZone() const override { return false; }
    int deaths = 0;
};

// Writes the contacts of its own object into the shared journal under that object's name, so
// events of several triggers can be compared in one sequence.
struct ContactLog : Component, IEntityEnter, IEntityStay, IEntityExit {
    void OnEntityEnter(SceneObject&) override { testing::Journal().push_back(Owner().Name() + " enter"); }
    void OnEntityStay(SceneObject&) override { testing::Journal().push_back(Owner().Name() + " stay"); }
    void OnEntityExit(SceneObject&) override { testing::Journal().push_back(Owner().Name() + " exit"); }
};

class PlayerTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        RegisterGameTypes();
        PhysicsSystem::Install(*runtime);
        runtime->CreateScene("Level");
        // The box is 1 high and centred at -0.5, so its top is at 0 and player heights can be read
        // as heights above the floor.
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    }

    SceneObject& Box(const char* name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        // Called after the size and trigger flag are set, so that the collider takes up the new
        // values.
        box.Refresh();
        return o;
    }

    // `unwire` runs before the player's set-up, to take parts away.
    PlayerController& MakePlayer(glm::vec3 at = {0, 0.02f, 0},
                                 const std::function<void(PlayerController&)>& unwire = nullptr) {
        SceneObject& root = SceneObject::Create("Player");
        root.SetTag("Player");
        root.GetTransform().SetPosition(at);
        // The root stays inactive while parts are added and linked; activation further down then
        // finds every reference already set.
        root.SetActive(false);
        auto& cc = root.AddComponent<CharacterController>();
        cc.radius = 0.3f;
        cc.height = 1.4f;
        // Half of the height, which puts the capsule's bottom at the root's origin. Position().y
        // is therefore the height of the feet.
        cc.center = {0, 0.7f, 0};
        cc.skinWidth = 0.02f;
        SceneObject& rotate = SceneObject::Create("Rotate", &root.GetTransform());
        auto& body = root.AddComponent<PlayerBody>();
        body.characterController = cc;
        body.rotateRoot = rotate.GetTransform();
        auto& input = root.AddComponent<PlayerInput>();
        // With both action names cleared, the tests move the player only through the external
        // input calls.
        input.moveAction.clear();
        input.jumpAction.clear();
        auto& motor = root.AddComponent<PlayerMotor>();
        motor.config = &config;
        auto& animator = root.AddComponent<PlayerAnimator>();
        auto& reporter = root.AddComponent<PlayerMoveReporter>();
        auto& receiver = root.AddComponent<PlayerDamageReceiver>();
        auto& sensor = root.AddComponent<CharacterControllerTrigger>();
        // As a bit mask, -1 has every bit set, so no layer is filtered out.
        sensor.layer = -1;
        auto& player = root.AddComponent<PlayerController>();
        player.body = body;
        player.input = input;
        player.motor = motor;
        player.animator = animator;
        player.moveReporter = reporter;
        player.damageReceiver = receiver;
        // The last chance to take a part away: the next line activates the player, and its set-up
        // then sees the gap.
        if (unwire) unwire(player);
        root.SetActive(true);
        // 2.2 is the speed at which the formula test expects the unscaled jump height and a run
        // playback of 0.9, so other tests can rely on those base values.
        motor.SetMoveSpeed(2.2f);
        return player;
    }

    PlayerMovementConfig config;
};

TEST_F(PlayerTest, JumpRisesToTheConfiguredHeightAndLands) {
    PlayerController& player = MakePlayer();
    // Gives the player time to settle on the floor; a start height taken before that would skew
    // the measured jump.
    Step(10);
    ASSERT_TRUE(player.Motor()->IsGrounded());
    float start = player.GetTransform().Position().y;
    player.Input()->PressExternalJump();
    float apex = start;
    for (int i = 0; i < 90; ++i) {
        // The peak falls between the start and the landing, so the highest position is kept from
        // every frame. The 90 frames also have to cover the way down, because the checks below
        // expect a grounded, idle player.
        Step();
        apex = std::max(apex, player.GetTransform().Position().y);
    }
    EXPECT_NEAR(apex - start, config.JumpHeight, 0.15f);
    EXPECT_TRUE(player.Motor()->IsGrounded());
    EXPECT_EQ(player.Motor()->State(), PlayerLocomotionState::Idle);
}

TEST_F(PlayerTest, OneJumpIsLeftAfterWalkingOffAnEdge) {
    // The ledge's top is at 1.5 + 0.5 = 2 and it ends at z = 1. The player starts at z = 0.5 and
    // walks off that edge, with the wider floor below to fall onto.
    Box("Ledge", {0, 1.5f, 0}, {2, 1, 2});
    Box("Catch", {0, -0.5f, 0}, {40, 1, 40});
    PlayerController& player = MakePlayer({0, 2.02f, 0.5f});
    Step(5);
    player.Input()->SetExternalMoveInput({0, 1});
    for (int i = 0; i < 60 && player.Motor()->IsGrounded(); ++i) Step();
    ASSERT_FALSE(player.Motor()->IsGrounded());
    // Ten frames in the air, so the jump that follows is pressed well after ground contact was
    // lost.
    Step(10);
    player.Input()->PressExternalJump();
    Step();
    EXPECT_EQ(player.Motor()->State(), PlayerLocomotionState::Jumping);
    EXPECT_GT(player.Motor()->VerticalVelocity(), 5.0f);
    Step(12);  // past the jump interval: the count is spent
    player.Input()->PressExternalJump();
    float before = player.Motor()->VerticalVelocity();
    Step();
    // A refused jump leaves the fall to go on, so the velocity must drop further. An accepted one
    // would have raised it.
    EXPECT_LT(player.Motor()->VerticalVelocity(), before);
}

TEST_F(PlayerTest, RunningIntoAWallClimbsItAndOverTheTop) {
    // Centred at z = 3.5 and 4 deep, the wall's face is at z = 1.5, and its top is at height 2.
    // These are the numbers checked at the end.
    Box("Wall", {0, 1, 3.5f}, {4, 2, 4});
    PlayerController& player = MakePlayer();
    Step(5);
    player.Input()->SetExternalMoveInput({0, 1});
    bool climbed = false;
    int after = 0;  // frames since the climb ended
    // Input is held for 45 more frames after the climb ends, to carry the player from the edge
    // onto the top. The limit of 240 frames ends the loop if no climb ever starts.
    for (int i = 0; i < 240 && after < 45; ++i) {
        Step();
        climbed |= player.Motor()->IsClimbing();
        if (climbed && !player.Motor()->IsClimbing()) ++after;
    }
    ASSERT_TRUE(climbed);
    player.Input()->SetExternalMoveInput({0, 0});
    Step(30);
    glm::vec3 p = player.GetTransform().Position();
    EXPECT_NEAR(p.y, 2, 0.1f);  // standing on the wall's top
    EXPECT_GT(p.z, 1.5f);
    EXPECT_TRUE(player.Motor()->IsGrounded());
}

TEST_F(PlayerTest, ReporterSaysMovingOnlyWhenTheRunnerReallyMoves) {
    PlayerController& player = MakePlayer();
    auto& gain = SceneObject::Create("Gain").AddComponent<GainProbe>();
    // Binding null is refused, and the real listener can still be bound afterwards.
    EXPECT_FALSE(player.BindWorldGameplay(nullptr));
    ASSERT_TRUE(player.BindWorldGameplay(&gain));
    Step(3);
    // An input this small must not count as moving, although it is not zero.
    player.Input()->SetExternalMoveInput({0, 0.08f});
    Step(3);
    EXPECT_FALSE(player.MoveReporter()->IsMovingForSpeed());
    player.Input()->SetExternalMoveInput({0, 1});
    Step(3);
    EXPECT_TRUE(player.MoveReporter()->IsMovingForSpeed());
    player.UnbindWorldGameplay(&gain);
    // One false from before the run, one true once it starts, and a last false that comes from
    // unbinding, as no frame is stepped in between. Unbinding has to end the gain, or the listener
    // would believe the player is still running.
    EXPECT_EQ(gain.calls, (std::vector<bool>{false, true, false}));
}

TEST_F(PlayerTest, DeathNeedsTheWorldsStagesAndIsRefusedDuringRelocationAndTheDeadStayStill) {
    PlayerController& player = MakePlayer();
    Step(3);
    PlayerDamageReceiver& receiver = *player.DamageReceiver();
    int killed = 0, damaged = 0;
    receiver.Killed.Add([&] { ++killed; });
    receiver.Damaged.Add([&] { ++damaged; });

    // Outside a world nothing would recover the player.
    LogCapture log;
    // With no stage system bound, both ways of dying must leave the player alive, with no event
    // raised and gameplay still on. Only the warning tells that Kill was called.
    EXPECT_FALSE(receiver.CanReceiveDamage());
    receiver.ApplyDamage();
    receiver.Kill();
    EXPECT_FALSE(receiver.IsKilled());
    EXPECT_EQ(damaged, 0);
    EXPECT_TRUE(player.IsGameplayEnabled());
    EXPECT_TRUE(log.Contains("[PlayerDamageReceiver] Kill ignored: no StageSystem is bound.", LogLevel::Warning));

    StageProbe& stages = SceneObject::Create("Stages").AddComponent<StageProbe>();
    ASSERT_TRUE(receiver.BindStageSystem(&stages));
    // From here until CompleteRelocation the receiver refuses damage and Kill even though a stage
    // system is bound. No death reaches the tracker for this stretch.
    player.PrepareForRelocation();
    receiver.ApplyDamage();
    receiver.Kill();
    EXPECT_FALSE(receiver.IsKilled());
    player.Relocate({3, 0.5f, 0}, {1, 0, 0, 0});
    player.CompleteRelocation();
    EXPECT_TRUE(player.IsGameplayEnabled());
    EXPECT_EQ(stages.deaths, 0);

    receiver.ApplyDamage();
    receiver.ApplyDamage();  // the second hit of the frame finds the player dead
    ASSERT_TRUE(receiver.IsKilled());
    // Each count is one after two hits: the first kills and reports, the second changes nothing.
    EXPECT_EQ(stages.deaths, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(damaged, 1);
    EXPECT_FALSE(player.IsGameplayEnabled());
    // The same three steps gave control back to a living player above. For a dead one they must
    // not: gameplay and move reporting stay off until Revive.
    player.PrepareForRelocation();
    player.Relocate({0, 0.5f, 0}, {1, 0, 0, 0});
    player.CompleteRelocation();
    EXPECT_FALSE(player.IsGameplayEnabled());
    EXPECT_FALSE(player.MoveReporter()->ReportingEnabled());
    receiver.Revive();
    EXPECT_TRUE(player.IsGameplayEnabled());
    // Revive also opens a window of invulnerability, so the player is not killed again at once.
    EXPECT_TRUE(receiver.IsInvulnerable());
    receiver.UnbindStageSystem(&stages);
}

TEST_F(PlayerTest, TheReceiverIsListedWhileEnabledAndAnswersFromTheStagesItIsGiven) {
    PlayerController& player = MakePlayer();
    Step();
    PlayerDamageReceiver& receiver = *player.DamageReceiver();
    // Looks the receiver up afresh on each call, because enabling and disabling change the shared
    // list.
    auto listed = [&] {
        const auto& all = DamageReceiver::Receivers();
        return std::find(all.begin(), all.end(), &receiver) != all.end();
    };
    EXPECT_TRUE(listed());
    receiver.SetEnabled(false);
    EXPECT_FALSE(listed());
    receiver.SetEnabled(true);

    StageDefinition stage;
    stage.ID = "stage_03";
    stage.stageIndex = 3;
    // The flag marks the stage as a safe zone. With no stage system bound, the receiver answers
    // with this stage's own index and id.
    receiver.SetStage(stage, true);  // as a stage area passes it on
    EXPECT_EQ(receiver.CurrentStageIndex(), 3);
    EXPECT_EQ(receiver.CurrentStageId(), "stage_03");
    StageProbe& stages = SceneObject::Create("Stages").AddComponent<StageProbe>();
    ASSERT_TRUE(receiver.BindStageSystem(&stages));
    // The two sources are combined differently: the index comes from the bound system, 2 over 3,
    // while the safe zone holds if either source says so. The probe says no, so the protection
    // here comes from SetStage alone, and clearing that flag lets damage through again.
    EXPECT_EQ(receiver.CurrentStageIndex(), 2);  // the world's stages come first
    EXPECT_TRUE(receiver.IsInSafeZone());        // either safe zone protects
    EXPECT_FALSE(receiver.CanReceiveDamage());
    receiver.SetStage(stage, false);
    EXPECT_TRUE(receiver.CanReceiveDamage());
    receiver.UnbindStageSystem(&stages);
}

TEST_F(PlayerTest, AShieldProtectsForTenSecondsOnlyWithAReceiver) {
    PlayerController& player = MakePlayer();
    Step();
    SceneObject& visual = SceneObject::Create("Bubble");
    SceneObject& holder = SceneObject::Create("Shield");
    // Inactive until the visual is assigned, because activating the shield is what hides the
    // visual.
    holder.SetActive(false);
    PlayerShield& shield = holder.AddComponent<PlayerShield>();
    shield.shieldVisualRoot = visual;
    holder.SetActive(true);
    EXPECT_FALSE(visual.ActiveSelf());

    LogCapture log;
    // Without a receiver there is nothing to protect, so the shield must not show a bubble that
    // has no effect.
    shield.ActivateShield();
    EXPECT_FALSE(shield.IsActive());
    EXPECT_FALSE(visual.ActiveSelf());
    EXPECT_TRUE(log.Contains("[PlayerShield] Damage Receiver is missing", LogLevel::Error));

    shield.damageReceiver = player.DamageReceiver();
    shield.ActivateShield();
    EXPECT_TRUE(shield.IsActive());
    EXPECT_TRUE(visual.ActiveSelf());
    EXPECT_TRUE(player.DamageReceiver()->IsInvulnerable());
    // No frame has passed since activation, so the full ten seconds are left.
    EXPECT_NEAR(shield.RemainingSeconds(), 10, 1e-3f);
    holder.SetActive(false);  // ends it early: hidden, the window stays
    EXPECT_FALSE(shield.IsActive());
    EXPECT_FALSE(visual.ActiveSelf());
    // The invulnerability belongs to the receiver, not to the shield, so it outlives the shield
    // that started it.
    EXPECT_TRUE(player.DamageReceiver()->IsInvulnerable());
}

TEST_F(PlayerTest, AMissingPartIsLoggedAndLeavesThePlayerInert) {
    LogCapture log;
    // The reference is cleared before activation, so the player's set-up finds it missing. The
    // component itself is still on the object.
    PlayerController& player = MakePlayer({0, 0.02f, 0}, [](PlayerController& p) { p.moveReporter.Reset(); });
    Step(2);
    EXPECT_TRUE(log.Contains("Move Reporter must be assigned.", LogLevel::Error));
    EXPECT_FALSE(player.IsWired());
    GainProbe& gain = SceneObject::Create("Gain").AddComponent<GainProbe>();
    // An unwired player refuses even a valid listener, and the listener must then receive no calls
    // at all, not even from unbinding.
    EXPECT_FALSE(player.BindWorldGameplay(&gain));
    // The world's steps all go through; none moves or switches anything.
    player.SetGameplayEnabled(false);
    player.PrepareForRelocation();
    player.Relocate({5, 0.02f, 0}, {1, 0, 0, 0});
    player.PrepareRelocationReveal();
    player.CompleteRelocation();
    player.RefreshStatus();
    player.UnbindWorldGameplay(&gain);
    EXPECT_FALSE(player.IsRelocating());
    // Relocate asked for x = 5, so staying at 0 shows that it was ignored.
    EXPECT_NEAR(player.GetTransform().Position().x, 0, 1e-6f);
    EXPECT_TRUE(gain.calls.empty());
    EXPECT_TRUE(log.Contains("[PlayerController] Not wired: the player cannot join the World.", LogLevel::Error));

    // Here the player's own references are complete and only the motor lacks its config. The motor
    // reports the error itself and does not move, despite ten frames of forward input.
    PlayerController& still = MakePlayer({4, 0.02f, 4}, [](PlayerController& p) { p.motor->config.Reset(); });
    still.Input()->SetExternalMoveInput({0, 1});
    Step(10);
    EXPECT_TRUE(log.Contains("[PlayerMotor] Character Controller and Movement Config are required", LogLevel::Error));
    EXPECT_NEAR(still.GetTransform().Position().z, 4, 1e-4f);
}

TEST_F(PlayerTest, ContactsStayBeforeEnterAndExitOnce) {
    // Both triggers overlap the player's starting place, so the first frame touches them together.
    SceneObject& key = Box("Key", {0, 0.1f, 0}, {1, 0.3f, 1}, true);
    key.AddComponent<ContactLog>();
    SceneObject& gone = Box("Gone", {0, 0.1f, 0.2f}, {0.5f, 0.3f, 0.5f}, true);
    gone.AddComponent<ContactLog>();
    PlayerController& player = MakePlayer();
    Step();
    std::vector<std::string> first = Take();
    for (std::string name : {"Key", "Gone"}) {
        SCOPED_TRACE(name);
        auto stay = std::find(first.begin(), first.end(), name + " stay");
        auto enter = std::find(first.begin(), first.end(), name + " enter");
        ASSERT_NE(enter, first.end());
        EXPECT_LT(stay, enter);  // on a contact's first frame the stay comes first
        EXPECT_EQ(std::count(first.begin(), first.end(), name + " enter"), 1);
    }
    Step();
    std::vector<std::string> next = Take();  // a lasting contact only stays
    // Sorted because the order between two triggers is not part of what is checked, only that each
    // reports one stay.
    std::sort(next.begin(), next.end());
    EXPECT_EQ(next, (std::vector<std::string>{"Gone stay", "Key stay"}));
    SceneObject::Destroy(gone);
    Step();
    // Discards whatever the frame after the destruction logged, so the last check sees only the
    // relocation.
    Take();
    player.PrepareForRelocation();
    player.Relocate({8, 0.02f, 8}, {1, 0, 0, 0});
    Step();
    // Moving away ends the remaining contact. The destroyed trigger must not show up here with a
    // late exit.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Key exit"}));
}

TEST(PlayerMovementConfigTest, SpeedScaledFormulas) {
    PlayerMovementConfig c;
    struct Case {
        float speed, jump, run;
    };
    // The rows fit a straight rise above speed 2.2. From 2.2 to 7.2 the jump gains 0.5, or 0.1 per
    // unit; at 20 that would be 3.78, so the result is capped at 3. The run rate gains 0.16 per
    // unit and is capped at 2.2. Speeds below 2.2, even negative ones, give the base values.
    for (Case k : {Case{2.2f, 2.0f, 0.9f}, Case{7.2f, 2.5f, 1.7f}, Case{20, 3.0f, 2.2f}, Case{-1, 2.0f, 0.9f}}) {
        EXPECT_NEAR(c.GetSpeedScaledJumpHeight(c.JumpHeight, k.speed), k.jump, 1e-4f) << k.speed;
        EXPECT_NEAR(c.GetRunPlaybackSpeed(k.speed, 1), k.run, 1e-4f) << k.speed;
    }
    c.MaxScaledJumpHeight = 1;  // the cap never lowers the base height
    // At 12.2 the uncapped height would be 2 + 10 * 0.1 = 3. The cap of 1 lies below the base, so
    // the base of 2 is returned.
    EXPECT_FLOAT_EQ(c.GetSpeedScaledJumpHeight(2, 12.2f), 2);
    EXPECT_FLOAT_EQ(c.GetClimbSpeed(0), 4);
    // A value this close to zero stops the playback instead of slowing it.
    EXPECT_FLOAT_EQ(c.GetClimbPlaybackSpeed(2.2f, 0.0005f), 0);
}

// The skin's animator under the two overlays: a treadmill's forced run and the
// death lock. The controller lacks most parameters, which are skipped quietly.
TEST_F(PlayerTest, TheAnimatorRunsOnTreadmillsAndHoldsTheDeathPose) {
    AnimatorController controller;
    using P = AnimatorParameterType;
    controller.parameters = {{"Speed", P::Float},     {"VerticalVelocity", P::Float},
                             {"IsGrounded", P::Bool}, {"MovePlaybackSpeed", P::Float},
                             {"Jump", P::Trigger},    {"DieBack", P::Trigger}};
    AnimatorLayer layer;
    layer.name = "Base";
    // Neither state is a death state, so PlayDeath has to fall back on the trigger. No transitions
    // are defined either, so nothing uses up the trigger and it can still be read later.
    layer.states.resize(2);
    layer.states[0].name = "Idle";
    layer.states[1].name = "Run";
    controller.layers = {layer};

    PlayerController& player = MakePlayer();
    SceneObject& model = SceneObject::Create("Model", &player.GetTransform());
    // Inactive until the controller is assigned, so the animator does not start without one.
    model.SetActive(false);
    auto& skin = model.AddComponent<Animator>();
    skin.controller = &controller;
    model.SetActive(true);
    player.Body()->SetRuntimeModel(&model.GetTransform(), &skin);
    PlayerAnimator& driver = *player.Animator();
    LogCapture log;
    Step(20);
    ASSERT_EQ(driver.CurrentAnimator(), &skin);
    EXPECT_NEAR(skin.GetFloat("Speed"), 0, 1e-3f);
    EXPECT_NEAR(skin.GetFloat("MovePlaybackSpeed"), 0.9f, 1e-3f);  // the rate at the current speed

    // These serve only as identities: a treadmill run belongs to the object that started it.
    Object first, second;
    driver.SetTreadmillRun(&first, 1.4f);
    Step(30);
    EXPECT_NEAR(skin.GetFloat("Speed"), 1, 0.02f);
    // The forced run overrides what the motor would report, so the skin runs in place at the rate
    // given.
    EXPECT_TRUE(skin.GetBool("IsGrounded"));
    EXPECT_FLOAT_EQ(skin.GetFloat("VerticalVelocity"), 0);
    EXPECT_FLOAT_EQ(skin.GetFloat("MovePlaybackSpeed"), 1.4f);
    driver.ClearTreadmillRun(&second);  // not its run
    EXPECT_TRUE(driver.IsForcedRun());
    // Null clears the run whoever owns it, whereas the wrong owner above changed nothing.
    driver.ClearTreadmillRun(nullptr);
    EXPECT_FALSE(driver.IsForcedRun());

    driver.PlayDeath();  // no death state: the trigger stands in
    EXPECT_TRUE(driver.IsDeathLocked());
    EXPECT_TRUE(skin.GetBool("DieBack"));
    driver.SetTreadmillRun(&first, 1.4f);
    driver.ResetRuntimeState();  // a relocation keeps the pose
    // The reset leaves no treadmill run behind, but it must not release the death lock, because a
    // dead player is also relocated.
    EXPECT_FALSE(driver.IsForcedRun());
    EXPECT_TRUE(driver.IsDeathLocked());
    EXPECT_TRUE(skin.GetBool("DieBack"));
    Step(5);
    // While the lock holds, the rate is 1 and not the 0.9 of normal running, so the driver is not
    // writing movement values over the pose.
    EXPECT_FLOAT_EQ(skin.GetFloat("MovePlaybackSpeed"), 1);

    driver.ClearDeathState();
    EXPECT_FALSE(driver.IsDeathLocked());
    EXPECT_FALSE(skin.GetBool("DieBack"));
    // Leaving out the first letter matches both spellings, Animator and animator. Parameters
    // missing from the controller must not have logged anything.
    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.text.find("nimator"), std::string::npos) << line.text;
}

}  // namespace
}  // namespace clackrun
