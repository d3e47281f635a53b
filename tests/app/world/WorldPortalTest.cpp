/*
 * Covers portals that open at a speed level or through ads, and the companion component that sells
 * the ads unlock. Portals and locks are configured before they are enabled, so a faulty setup
 * shows up as a logged error and an uninitialized component. Unlocks are checked in three places:
 * the portal's own state, the sign or ad button root in the scene, and the list of ids in the
 * stored save. A new process keeps the stored save, which is how the tests show that an unlock
 * lasts.
 */
#include "app/world/WorldPortal.h"

#include <functional>

#include <gtest/gtest.h>

#include "../../gameplay/GameplayFixture.h"
#include "app/world/WorldPortalAdsUnlock.h"
#include "engine/core/Log.h"
#include "gameplay/ads/AdsSystem.h"
#include "gameplay/speed/SpeedConfig.h"
#include "gameplay/speed/SpeedSystem.h"
#include "gameplay/world_objects/WatchAdsButton.h"
#include "player/PlayerController.h"

namespace clackrun::testing {
namespace {

class WorldPortalTest : public GameplayTest {
protected:
    SpeedSystem& Services() {
        // The speed config belongs to the fixture and is shared by pointer, so it outlives the
        // services that use it, including those created after NewProcess.
        SceneObject& o = Spawn<SaveSystem, SpeedSystem>(
            "Services", [&](SceneObject& root) { root.GetComponent<SpeedSystem>()->config = &config; });
        Step();
        return *o.GetComponent<SpeedSystem>();
    }
    // A portal with a "needs level" sign, set up by configure before it is enabled.
    template <class F>
    WorldPortal& Portal(F&& configure) {
        SceneObject& o = Spawn<WorldPortal>("Portal", [&](SceneObject& root) {
            WorldPortal& p = *root.GetComponent<WorldPortal>();
            // The common values are set first and configure runs last, so a test can override the
            // target or clear a reference.
            p.targetScene = "world_02";
            p.requiredLevelText = &SceneObject::Create("Sign", &root.GetTransform());
            configure(p);
        });
        return *o.GetComponent<WorldPortal>();
    }
    // An overload for the usual case. The id is what the save remembers, so two portals created
    // with the default id count as the same portal.
    WorldPortal& Portal(int level, std::string id = "world_02_portal") {
        return Portal([&](WorldPortal& p) {
            p.requiredLevel = level;
            p.portalId = id;
        });
    }
    static bool SignShown(WorldPortal& p) { return p.requiredLevelText->ActiveSelf(); }
    std::vector<std::string> StoredIds() { return Stored().worldPortals.unlockedIds; }

    SpeedConfig config;
};

TEST_F(WorldPortalTest, AnOpenPortalNeedsNoIdAndWritesNothing) {
    Services();
    // Level 0 means no lock, so there is no state to remember and an empty id is accepted. With a
    // level above 0, the same empty id is an error.
    WorldPortal& portal = Portal(0, "");
    EXPECT_TRUE(portal.IsInitialized());
    EXPECT_TRUE(portal.IsUnlocked());
    EXPECT_FALSE(SignShown(portal));
    // Asking an open portal to unlock succeeds without recording anything.
    EXPECT_TRUE(portal.Unlock("level"));
    EXPECT_TRUE(SaveSystem::Ins()->Data().worldPortals.unlockedIds.empty());
}

TEST_F(WorldPortalTest, TheRequiredLevelUnlocksForGoodAndTheSaveKeepsItOpen) {
    SpeedSystem& speed = Services();
    WorldPortal& portal = Portal(20);
    std::vector<bool> changes;
    portal.UnlockChanged.Add([&](bool open) { changes.push_back(open); });
    EXPECT_FALSE(portal.IsUnlocked());
    EXPECT_TRUE(SignShown(portal));
    // The level itself is enough: 19 stays locked and 20 opens.
    speed.SetLevel(19);
    EXPECT_FALSE(portal.IsUnlocked());
    speed.SetLevel(20);
    EXPECT_TRUE(portal.IsUnlocked());
    EXPECT_FALSE(SignShown(portal));
    // One notification for the change, and none for the level that fell short.
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(StoredIds(), std::vector<std::string>{"world_02_portal"});  // written at once

    NewProcess();
    SpeedSystem& later = Services();
    // The reset takes the level back below 20, so the portal can only be open because of the
    // stored id.
    later.ResetProgression();
    EXPECT_TRUE(Portal(20).IsUnlocked());
    // Opening from the save does not add the id a second time.
    EXPECT_EQ(StoredIds().size(), 1u);
}

TEST_F(WorldPortalTest, StoredIdsMatchTrimmedAndIgnoringCase) {
    SaveData data;
    data.worldPortals.unlockedIds = {" Portal_A "};
    // The save must be stored before the services start, because that is when it is read.
    StoreSave(data);
    Services();
    EXPECT_TRUE(Portal(5, "portal_a").IsUnlocked());
    EXPECT_FALSE(Portal(5, "portal_b").IsUnlocked());
}

TEST_F(WorldPortalTest, OnlyAnAdsUnlockRaisesTheCurrentLevelAndTheHighestLevelRewardHoldsForBoth) {
    struct Case {
        bool byAds;
        int level;
        int highest;
    };
    // Both cases start at level 3. The ads unlock lifts the current level to 15 and the highest to
    // 40, while the unlock by level leaves the current level at 3 and still lifts the highest to
    // 40.
    for (Case c : {Case{true, 15, 40}, Case{false, 3, 40}}) {
        NewProcess();
        // NewProcess alone keeps the stored save, so without this the second case would find "far"
        // already unlocked and grant nothing.
        prefs->DeleteAll();
        SpeedSystem& speed = Services();
        speed.SetLevel(3);
        WorldPortal& portal = Portal([](WorldPortal& p) {
            // Well above level 3, so setting the level does not open the portal before the
            // explicit call.
            p.requiredLevel = 30;
            p.portalId = "far";
            p.minimumCurrentLevelOnAdsUnlock = 15;
            p.minimumHighestLevel = 40;
        });
        EXPECT_TRUE(c.byAds ? portal.UnlockByAds() : portal.Unlock("level"));
        EXPECT_EQ(speed.Level(), c.level) << c.byAds;
        EXPECT_EQ(speed.HighestLevel(), c.highest) << c.byAds;
        // Open already: nothing is granted or written again.
        speed.SetLevel(1);
        // The call still reports success, but level 1 is not raised to 15 again: the reward
        // belongs to the moment of unlocking.
        EXPECT_TRUE(portal.UnlockByAds());
        EXPECT_EQ(speed.Level(), 1);
    }
}

TEST_F(WorldPortalTest, BindingNeedsATargetAnIdForALockAndTheServices) {
    struct Case {
        const char* target;
        int level;
        const char* id;
        bool services;
        const char* error;
    };
    // Each case breaks one rule and meets the others. The first has level 0, so its empty id is
    // allowed and the target is the only complaint. Blank strings count as missing.
    for (Case c : {Case{" ", 0, "", true, "[WorldPortal] Target Scene is required."},
                   Case{"world_02", 3, "  ", true,
                        "[WorldPortal] Portal Id is required for a portal with persistent unlock state."},
                   Case{"world_02", 3, "p", false, "[WorldPortal] SaveSystem is required."}}) {
        NewProcess();
        if (c.services) Services();
        // Started before the portal is created, because the error is logged while it is being
        // enabled.
        LogCapture log;
        WorldPortal& portal = Portal([&](WorldPortal& p) {
            p.targetScene = c.target;
            p.requiredLevel = c.level;
            p.portalId = c.id;
        });
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.error;
        EXPECT_FALSE(portal.IsInitialized());
        // A portal that failed to bind refuses to unlock, whatever reason is given.
        EXPECT_FALSE(portal.Unlock("ads"));
    }
}

TEST_F(WorldPortalTest, EnteringNeedsThePlayerAnOpenPortalAndAWorldLoader) {
    Services();
    WorldPortal& open = Portal(0, "");
    // Level 9 is not reached here, so this portal would refuse the player even with a loader.
    WorldPortal& locked = Portal(9);
    SceneObject& stranger = Spawn<>("Crate");
    LogCapture log;
    open.OnEntityEnter(stranger);
    EXPECT_TRUE(log.Contains("[WorldPortal] Entering entity is not the Player root.", LogLevel::Error));
    // Without a loader that has finished a world, nothing is asked for and nothing is marked.
    SceneObject& player = Spawn<PlayerController>("Player");
    log.Take();
    open.OnEntityEnter(player);
    locked.OnEntityEnter(player);
    EXPECT_FALSE(open.IsRequested());
    EXPECT_FALSE(locked.IsRequested());
    EXPECT_TRUE(SignShown(locked));
}

class WorldPortalAdsUnlockTest : public WorldPortalTest {
protected:
    // A level-gated portal with its ad lock beside it; configure runs before either is enabled.
    template <class F>
    WorldPortalAdsUnlock& Lock(F&& configure) {
        // Created before the lock that refers to it, so the portal is already bound when the lock
        // starts. Level 30 keeps it closed at the start.
        WorldPortal& portal = Portal(30);
        SceneObject& o = Spawn<WorldPortalAdsUnlock>("AdsLock", [&](SceneObject& root) {
            SceneObject& locked = SceneObject::Create("LockedAds", &root.GetTransform());
            WorldPortalAdsUnlock& lock = *root.GetComponent<WorldPortalAdsUnlock>();
            lock.worldPortal = &portal;
            lock.lockedAdsRoot = &locked;
            // The button sits on the root that is hidden after unlocking, so it disappears
            // together with the lock.
            lock.watchAdsButton = &locked.AddComponent<WatchAdsButton>();
            // Runs after the references are filled in, which lets a test clear one of them to
            // imitate an incomplete setup.
            configure(lock);
        });
        return *o.GetComponent<WorldPortalAdsUnlock>();
    }
    static bool Shown(WorldPortalAdsUnlock& lock) { return lock.lockedAdsRoot->ActiveSelf(); }
};

TEST_F(WorldPortalAdsUnlockTest, ThePaidButtonUnlocksByAdsAndItsRootGoesWithTheLock) {
    SpeedSystem& speed = Services();
    WorldPortalAdsUnlock& lock = Lock([](WorldPortalAdsUnlock& l) {
        l.requiredAds = 0;
        l.rewardedAdLocation = "  portal_ads ";
    });
    ASSERT_TRUE(lock.IsInitialized());
    // A required count of 0 is raised to 1, so the button asks for at least one ad. The location
    // is trimmed on its way to the button.
    EXPECT_EQ(lock.watchAdsButton->total, 1);
    EXPECT_EQ(lock.watchAdsButton->location, "portal_ads");
    EXPECT_TRUE(Shown(lock));
    // Changed after the lock has started, and still used: the portal reads its reward when it
    // unlocks.
    lock.worldPortal->minimumCurrentLevelOnAdsUnlock = 12;
    lock.watchAdsButton->OnGetSucess.Invoke();
    EXPECT_TRUE(lock.worldPortal->IsUnlocked());
    EXPECT_EQ(speed.Level(), 12);  // the ads reward
    EXPECT_FALSE(Shown(lock));
    EXPECT_EQ(StoredIds(), std::vector<std::string>{"world_02_portal"});
}

TEST_F(WorldPortalAdsUnlockTest, CreditPaidForAPortalThatCannotUnlockGoesBackToThePool) {
    SpeedSystem& speed = Services();
    WorldPortalAdsUnlock& lock = Lock([](WorldPortalAdsUnlock& l) { l.requiredAds = 2; });
    // Reaching level 30 opens the portal in the usual way, and the lock hides its root in
    // response.
    speed.SetLevel(30);  // open by level before the ads came back
    EXPECT_FALSE(Shown(lock));
    AdsSystem::SetWatchCount(1);
    lock.watchAdsButton->OnGetSucess.Invoke();
    // The portal is already open, so the 2 ads paid are returned to the pool: 1 + 2 = 3.
    EXPECT_EQ(AdsSystem::WatchCount(), 3);

    // Disabling removes the listener, so a second payment no longer adds to the pool and the count
    // stays at 3.
    lock.SetEnabled(false);
    lock.watchAdsButton->OnGetSucess.Invoke();  // no longer listening
    EXPECT_EQ(AdsSystem::WatchCount(), 3);
}

TEST_F(WorldPortalAdsUnlockTest, ALockNamesTheFirstMissingPiece) {
    Services();
    struct Case {
        std::function<void(WorldPortalAdsUnlock&)> breakIt;
        const char* error;
    };
    // Each case takes away one piece of an otherwise complete lock, so the message must name
    // exactly that piece. The blank location counts as missing, like the blank strings of a
    // portal.
    for (const Case& c : std::vector<Case>{
             {[](WorldPortalAdsUnlock& l) { l.worldPortal.Reset(); }, "World Portal is required."},
             {[](WorldPortalAdsUnlock& l) { l.watchAdsButton.Reset(); }, "Watch Ads Button is required."},
             {[](WorldPortalAdsUnlock& l) { l.lockedAdsRoot.Reset(); }, "Locked Ads Root is required."},
             {[](WorldPortalAdsUnlock& l) { l.rewardedAdLocation = " "; }, "Rewarded Ad Location is required."}}) {
        LogCapture log;
        WorldPortalAdsUnlock& lock = Lock(c.breakIt);
        EXPECT_FALSE(lock.IsInitialized());
        EXPECT_TRUE(log.Contains(std::string("[WorldPortalAdsUnlock] ") + c.error, LogLevel::Error)) << c.error;
    }
}

}  // namespace
}  // namespace clackrun::testing
