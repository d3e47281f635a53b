/*
 * Checks when a DamageTrigger kills a receiver, when it reports a block and when it stays silent.
 * Most cases call TryDamageExternal directly on a small scene with two triggers, one killable
 * target and one enemy, and compare the target's hit count with a shared journal of events. The
 * last fixture reuses that setup but lets the physics system deliver the contact from a walking
 * character.
 */
#include "gameplay/obstacles/DamageTrigger.h"

#include <gtest/gtest.h>

#include "../GameplayFixture.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "gameplay/obstacles/IAttackRequester.h"
#include "gameplay/world_objects/DamageReceiver.h"

namespace clackrun::testing {
namespace {

// Dies on each hit and can be stood up again.
class Target final : public DamageReceiver {
public:
    static void Describe(Type<Target>& type) { type.Base<DamageReceiver>(); }
    bool IsKilled() const override { return killed; }
    void Kill() override {
        killed = true;
        // Counts calls to Kill, so a revived target keeps its earlier hits and a test can tell a
        // second kill from the first.
        ++hits;
    }
    bool killed = false;
    int hits = 0;
};

class Enemy final : public Component, public IAttackRequester {
public:
    static void Describe(Type<Enemy>& type) { type.Base<Component>(); }
    bool RequestAttack(DamageReceiver&) override {
        ++requests;
        // Requests are counted before the answer, so refused ones show in the number too.
        return accept;
    }
    bool accept = true;
    int requests = 0;
};

class DamageTriggerTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        // The type registry is global and outlives a fixture, while SetUp runs again for each
        // test. The static flag keeps the two types from being added twice in one process.
        static bool registered = false;
        if (!registered) {
            TypeRegistry::Global().Add<Target>("DamageTestTarget");
            TypeRegistry::Global().Add<Enemy>("DamageTestEnemy");
        }
        registered = true;
        SceneObject& world = Spawn<DamageTrigger>("Spikes", [&](SceneObject& root) {
            SceneObject& body = SceneObject::Create("Runner", &root.GetTransform());
            target = &body.AddComponent<Target>();
            // The collider sits on a child, as on the player.
            collider = &SceneObject::Create("Capsule", &body.GetTransform()).AddComponent<SphereCollider>();
            second = &SceneObject::Create("Saw", &root.GetTransform()).AddComponent<DamageTrigger>();
            enemy = &SceneObject::Create("Guard", &root.GetTransform()).AddComponent<Enemy>();
        });
        trigger = world.GetComponent<DamageTrigger>();
        // Both triggers write to the same journal, and an entry names the object hit, not the
        // trigger. The hit counts and the order of calls tell them apart.
        for (DamageTrigger* t : {trigger, second}) {
            t->DamageApplied.Add([this](SceneObject& o) { journal.push_back("applied " + o.Name()); });
            t->DamageBlocked.Add([this](SceneObject& o, const std::string& why) {
                journal.push_back("blocked " + o.Name() + ": " + why);
            });
        }
        Step();
    }
    void Revive() { target->killed = false; }

    DamageTrigger* trigger = nullptr;
    DamageTrigger* second = nullptr;
    Target* target = nullptr;
    Collider* collider = nullptr;
    Enemy* enemy = nullptr;
    // Left null by SetUp; the contact test fills it with a target that moves by itself.
    Target* walker = nullptr;
    std::vector<std::string> journal;
};

TEST_F(DamageTriggerTest, AReceiverIsHitOncePerCooldownOfThatTrigger) {
    trigger->TryDamageExternal(collider);
    EXPECT_EQ(target->hits, 1);
    // Standing the target up first means the next refusal comes from the cooldown and not from the
    // target being dead already.
    Revive();
    trigger->TryDamageExternal(collider);  // within 0.25 s
    EXPECT_EQ(target->hits, 1);
    second->TryDamageExternal(collider);  // another trigger has its own cooldowns
    EXPECT_EQ(target->hits, 2);
    Revive();
    // 0.3 s is longer than the 0.25 s cooldown, so the first trigger may hit again: third hit,
    // third applied entry.
    StepSeconds(0.3);
    trigger->TryDamageExternal(collider);
    EXPECT_EQ(target->hits, 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"applied Runner", "blocked Runner: Cooldown", "applied Runner",
                                                 "applied Runner"}));
}

TEST_F(DamageTriggerTest, DisablingForgetsTheCooldowns) {
    trigger->TryDamageExternal(collider);
    Revive();
    // No time is stepped between the two hits, so the second can land just because disabling
    // cleared the cooldown.
    trigger->SetEnabled(false);
    trigger->SetEnabled(true);
    trigger->TryDamageExternal(collider);
    EXPECT_EQ(target->hits, 2);
}

TEST_F(DamageTriggerTest, AProtectedReceiverIsBlockedAndAnotherLayerIgnored) {
    target->SetSafeZoneRuntimeData(true);
    trigger->TryDamageExternal(collider);
    // Protection is lifted before the layer check, so the missing journal entry below can come
    // from the mask alone.
    target->SetSafeZoneRuntimeData(false);
    collider->Owner().SetLayer(4);
    // The mask has all bits set except bit 4, the layer the collider was just given. A masked
    // layer and a null collider both end without a hit or a blocked entry, unlike the protected
    // target above.
    trigger->targetMask = ~(1 << 4);
    trigger->TryDamageExternal(collider);
    trigger->TryDamageExternal(nullptr);
    EXPECT_EQ(target->hits, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"blocked Runner: Target cannot receive damage"}));
}

TEST_F(DamageTriggerTest, OnAnEnemyTheTriggerAsksForAnAttackInstead) {
    trigger->enemyActor = enemy;
    enemy->accept = false;
    // The refusal starts no cooldown, which is why the very next call reaches the enemy again.
    // Requests end at 2: one refused, one accepted, and the third call stops at the cooldown.
    trigger->TryDamageExternal(collider);
    enemy->accept = true;
    trigger->TryDamageExternal(collider);
    trigger->TryDamageExternal(collider);  // an accepted attack starts the cooldown
    EXPECT_EQ(enemy->requests, 2);
    EXPECT_EQ(target->hits, 0);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"blocked Runner: Enemy attack was not accepted", "blocked Runner: Cooldown"}));
}

}  // namespace
}  // namespace clackrun::testing

namespace clackrun::testing {
namespace {

class DamageTriggerContactTest : public DamageTriggerTest {};

TEST_F(DamageTriggerContactTest, ARunnerWalkingIntoTheVolumeDies) {
    // Contacts are found by stepping physics here, so nothing in this test calls
    // TryDamageExternal.
    PhysicsSystem::Install(*runtime);
    SceneObject& runner = Spawn<CharacterController>("Walker", [&](SceneObject& root) {
        root.GetTransform().SetPosition({0, 0, -3});
        walker = &root.AddComponent<Target>();
    });
    SceneObject& strip = Spawn<BoxCollider, DamageTrigger>("Strip", [](SceneObject& root) {
        root.GetComponent<BoxCollider>()->isTrigger = true;
        root.GetComponent<BoxCollider>()->size = {4, 1, 1};
    });
    // Writes the bare name. The listeners from SetUp would write "applied Walker", so the journal
    // also shows that the strip made the hit.
    strip.GetComponent<DamageTrigger>()->DamageApplied.Add([this](SceneObject& o) { journal.push_back(o.Name()); });
    Step();
    // At most 60 moves of 0.1, 6 units in all, against the 3 units from the start to the origin.
    // The loop ends at the first hit, so a volume that does nothing fails the test instead of
    // hanging it.
    for (int i = 0; i < 60 && walker->hits == 0; ++i) {
        runner.GetComponent<CharacterController>()->Move({0, 0, 0.1f});
        Step();
    }
    EXPECT_EQ(walker->hits, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"Walker"});
}

}  // namespace
}  // namespace clackrun::testing
