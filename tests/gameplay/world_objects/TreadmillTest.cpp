/*
 * Checks single belts and the system that keeps track of which belts are unlocked. Belt tests send
 * contacts straight to a belt's zone and watch whether the belt keeps the player and whether the
 * gain system pays. System tests fill a catalog first and then check migration of old keys, the
 * choice of the best belt and a refused summon. Start builds the services, the world and two
 * belts, while Bind hands the player and the gain system to the treadmill system, so a test can
 * look at the state before and after binding.
 */
#include "gameplay/world_objects/Treadmill.h"

#include <gtest/gtest.h>

#include "../GameplayFixture.h"
#include "app/AppManager.h"
#include "engine/core/Log.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/multipliers/MultiplierSystem.h"
#include "gameplay/speed/BonusSpeedPointConfig.h"
#include "gameplay/speed/BonusSpeedPointSystem.h"
#include "gameplay/speed/SpeedConfig.h"
#include "gameplay/speed/SpeedGainSystem.h"
#include "gameplay/speed/SpeedSystem.h"
#include "gameplay/world_objects/TreadmillData.h"
#include "gameplay/world_objects/TreadmillSystem.h"
#include "gameplay/world_objects/WorldTriggerZone.h"
#include "player/PlayerController.h"

namespace clackrun::testing {
namespace {

// Two belts in one world with a bare player root; the belts are entered by
// driving their zones directly.
class TreadmillTest : public GameplayTest {
protected:
    // Called by each test and not from SetUp, so that a test can first add catalog entries and
    // stored keys that the services pick up as they start.
    void Start(std::function<void(SceneObject&)> configureServices = {}) {
        tiers.entries = {{"tier_01", "", "0", "1"}};
        Spawn<SaveSystem, WinsSystem, SpeedSystem, MultiplierSystem, AppManager, TreadmillSystem>(
            "Services", [&](SceneObject& root) {
                root.GetComponent<SpeedSystem>()->config = speedConfig;
                root.GetComponent<TreadmillSystem>()->catalog = catalog;
                if (configureServices) configureServices(root);
            });
        SceneObject& w = Spawn<BonusSpeedPointSystem, SpeedGainSystem>(
            "World", [&](SceneObject& root) { root.GetComponent<BonusSpeedPointSystem>()->speedPointConfig = tiers; });
        gain = w.GetComponent<SpeedGainSystem>();
        // The bonus system is initialized first because the gain system is given it in the next
        // step.
        ASSERT_TRUE(w.GetComponent<BonusSpeedPointSystem>()->Initialize(WinsSystem::Ins(), SaveSystem::Ins()));
        ASSERT_TRUE(
            gain->Initialize(w.GetComponent<BonusSpeedPointSystem>(), SpeedSystem::Ins(), MultiplierSystem::Ins()));
        gain->SpeedPointGained.Add([this](BigNumber) { ++gains; });
        a = &Belt("Belt A", w);
        b = &Belt("Belt B", w);
        SceneObject& p = SceneObject::Create("Player", &w.GetTransform());
        p.SetTag("Player");
        player = &p.AddComponent<PlayerController>();  // unwired: it disables itself, binding only needs it
        summonRoot = &SceneObject::Create("Summoned", &w.GetTransform());
        Step();
    }
    Treadmill& Belt(const char* name, SceneObject& parent) {
        SceneObject& o = SceneObject::Create(name, &parent.GetTransform());
        // Keeps the belt inactive until its zone is assigned.
        o.SetActive(false);
        auto& zone = o.AddComponent<WorldTriggerZone>();
        auto& belt = o.AddComponent<Treadmill>();
        belt.triggerZone = zone;
        o.SetActive(true);
        return belt;
    }
    void Enter(Treadmill& belt) { belt.triggerZone->HandleContact(&player->GetTransform()); }
    void Leave(Treadmill& belt) { belt.triggerZone->HandleExit(&player->GetTransform()); }
    // Separate from Start so that the behaviour of an unbound belt can be tested too.
    void Bind() { TreadmillSystem::Ins()->BindWorld(player, gain, summonRoot); }

    SpeedConfig speedConfig;
    BonusSpeedPointConfig tiers;
    TreadmillCatalog catalog;
    SpeedGainSystem* gain = nullptr;
    Treadmill* a = nullptr;
    Treadmill* b = nullptr;
    PlayerController* player = nullptr;
    SceneObject* summonRoot = nullptr;
    int gains = 0;
};

TEST_F(TreadmillTest, AnUnboundBeltRefusesAndTheZoneOffersThePlayerAgain) {
    Start();
    int entered = 0;
    a->PlayerEntered.Add([&](SceneObject&) { ++entered; });
    Enter(*a);
    // A refusal has to clear the zone as well as the belt. If the zone went on holding the player,
    // a later contact would count as staying inside and the belt would never be entered after
    // binding.
    EXPECT_FALSE(a->HasPlayer());
    EXPECT_FALSE(a->triggerZone->HasPlayer());  // the next contact counts as an entry
    Bind();
    Enter(*a);
    EXPECT_TRUE(a->HasPlayer());
    // Two contacts were made, but the refused one raised no event.
    EXPECT_EQ(entered, 1);
    Step(16);  // 0.25 s a gain while standing still
    EXPECT_GE(gains, 1);
}

TEST_F(TreadmillTest, ALockedBeltTakesThePlayerWithoutPayingUntilUnlockedAndKeepsHimAcrossRepeatedLocks) {
    Start();
    Bind();
    a->SetUnlocked(false);
    int entered = 0;
    a->PlayerEntered.Add([&](SceneObject&) { ++entered; });
    Enter(*a);
    // The entry is announced even though the belt is locked; only the pay is held back.
    EXPECT_EQ(entered, 1);
    // Nearly twice the 16 steps that bring at least one gain on an unlocked belt.
    Step(30);
    EXPECT_EQ(gains, 0);
    // The lock state is pushed again on every save change: it must not drop the player each time.
    a->SetUnlocked(false);
    EXPECT_TRUE(a->HasPlayer());
    EXPECT_TRUE(a->triggerZone->HasPlayer());
    // No new contact is needed: the belt has held the player since he entered it while it was
    // locked.
    a->SetUnlocked(true);  // pays at once
    EXPECT_TRUE(gain->IsUsingTreadmill());
    // The same call as the repeated lock above, but now the state really changes from unlocked to
    // locked, so the player is let go.
    a->SetUnlocked(false);  // a real lock ends the use
    EXPECT_FALSE(a->HasPlayer());
    EXPECT_FALSE(gain->IsUsingTreadmill());
}

TEST_F(TreadmillTest, LeavingOneOfTwoOverlappingBeltsKeepsTheOther) {
    Start();
    Bind();
    Enter(*a);
    Enter(*b);  // the second becomes the source
    // Belt A is no longer the source when it is left, so its exit must not end the use that belt B
    // started.
    Leave(*a);
    EXPECT_TRUE(gain->IsUsingTreadmill());
    EXPECT_TRUE(Treadmill::HasPlayerInAnyTreadmill());
    // A static call that reaches both belts and also ends the use in the gain system, so no belt
    // goes on paying an absent player.
    Treadmill::ForceClearAllPlayers();
    EXPECT_FALSE(Treadmill::HasPlayerInAnyTreadmill());
    EXPECT_FALSE(gain->IsUsingTreadmill());
    // Both values lie below their lower limits: 0 seconds is read as 0.01, and a multiplier of 0.2
    // as 1.
    a->secondsPerGain = 0;
    a->speedPointMultiplier = 0.2f;
    EXPECT_FLOAT_EQ(a->SecondsPerGain(), 0.01f);
    EXPECT_FLOAT_EQ(a->SpeedPointMultiplier(), 1);
}

class TreadmillSystemTest : public TreadmillTest {
protected:
    // Call it before Start. The order of calls is the catalog order, which decides the best
    // unlocked belt.
    TreadmillData& Data(const char* id, bool byDefault = false) {
        auto& d = made.emplace_back(std::make_unique<TreadmillData>());
        d->ID = id;
        d->unlockedByDefault = byDefault;
        catalog.Datas.push_back(d.get());
        return *d;
    }
    // Owns the entries, since the catalog holds plain pointers. Each entry has its own allocation,
    // so references returned by Data stay valid when the vector grows.
    std::vector<std::unique_ptr<TreadmillData>> made;
};

TEST_F(TreadmillSystemTest, ALegacyUnlockMovesIntoTheWrittenSaveBeforeItsKeyGoes) {
    Data("free", true);
    Data("fast");
    Data("faster");
    // Set before Start because the move happens during startup. Only fast is carried over, as its
    // value is 1; free gets into the list through its default flag, and faster stays locked with a
    // value of 0.
    prefs->SetInt("treadmill_unlocked_fast", 1);
    prefs->SetInt("treadmill_unlocked_faster", 0);
    Start();
    // One frame in, long before any timed save: the stored document already holds the migrated id...
    EXPECT_EQ(Stored().treadmills.unlockedIds, (std::vector<std::string>{"free", "fast"}));
    // ...and only then is the old key gone; a false one stays.
    EXPECT_FALSE(prefs->HasKey("treadmill_unlocked_fast"));
    EXPECT_TRUE(prefs->HasKey("treadmill_unlocked_faster"));
}

TEST_F(TreadmillSystemTest, TheBestUnlockedIsTheLastInCatalogOrderAndUnlocksAreAnnouncedOnce) {
    TreadmillData& first = Data("first", true);
    TreadmillData& second = Data("second");
    Start();
    TreadmillSystem& system = *TreadmillSystem::Ins();
    EXPECT_EQ(system.GetBestUnlocked(), &first);
    std::vector<std::string> changes;
    // Only a switch to unlocked of the second entry is recorded, so announcements about other
    // entries don't affect the count.
    system.UnlockChanged.Add([&](TreadmillData* d, bool on) {
        if (on && d == &second) changes.push_back(d->ID);
    });
    system.Unlock(&second);
    // The first unlock may be announced more than once; what matters is that the repeated call and
    // the 30 steps after it add nothing to this count.
    int afterFirst = static_cast<int>(changes.size());
    system.Unlock(&second);  // already listed: nothing new
    Step(30);
    EXPECT_EQ(system.GetBestUnlocked(), &second);
    EXPECT_GE(afterFirst, 1);
    EXPECT_EQ(static_cast<int>(changes.size()), afterFirst);
    EXPECT_EQ(Stored().treadmills.unlockedIds, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TreadmillSystemTest, ASummonIsRefusedWithoutAnUnlockedBeltOrABoundWorld) {
    Data("locked");
    Start();
    std::vector<std::string> errors;
    // The sink writes into a local vector by reference, so it has to be removed before the test
    // returns.
    int sink = Log::AddSink([&](const LogLine& line) {
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    });
    // Bind has not been called either, yet the one error logged is about the missing unlock, so
    // that check ends the attempt first.
    EXPECT_FALSE(TreadmillSystem::Ins()->SummonBestUnlocked());
    Log::RemoveSink(sink);
    EXPECT_EQ(errors, std::vector<std::string>{"[TreadmillSystem] No unlocked treadmill exists in the Catalog."});
    EXPECT_EQ(summonRoot->Children().size(), 0u);
}

}  // namespace
}  // namespace clackrun::testing
