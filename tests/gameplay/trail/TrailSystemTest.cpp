/*
 * Runs the trail service together with the save, Wins and multiplier services, and checks what is
 * owned and worn, what it costs and what is saved. SetUp fills a catalog held by the fixture; a
 * test may then store a save or change the catalog, and Start spawns the services that read both.
 * Equipping reaches the multiplier, the save and the visual of the bound world, so tests look
 * there as well as at the service's answers. The event lists begin after loading and show what the
 * test itself caused.
 */
#include "gameplay/trail/TrailSystem.h"

#include <gtest/gtest.h>

#include <memory>

#include "../GameplayFixture.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/multipliers/MultiplierSystem.h"
#include "gameplay/trail/TrailVfxController.h"
#include "gameplay/trail/TrailVisual.h"

namespace clackrun::testing {
namespace {

// The trail service over a small catalog of its own: two free trails, one for
// Wins, one for ads only.
class TrailSystemTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        shipped = std::make_unique<Content>(std::filesystem::path(CLACKRUN_SOURCE_DIR) / "content");
        Content::SetCurrent(shipped.get());
        Add(breeze, "breeze", "0", 0, 1);
        Add(mint, "mint", "", 0, 1.5f);
        Add(lava, "lava", "20", 0, 2);
        // Costs no Wins but asks for three ads, so it is not free; its negative bonus serves the
        // check of factors below zero.
        Add(frost, "frost", "0", 3, -1);
    }
    void TearDown() override {
        // The spawned services go first, while the content their trails come from is still current
        // and the catalog members still exist.
        runtime.reset();
        Content::SetCurrent(nullptr);
        GameplayTest::TearDown();
    }
    void Add(TrailData& trail, const char* id, const char* wins, int ads, float bonus) {
        trail.ID = id;
        trail.winsCost = wins;
        trail.requiredAds = ads;
        trail.multiplierBonus = bonus;
        // The four trails share one template, so tests tell them apart by id and factor, not by
        // looks.
        trail.visualTemplate = shipped->Load<SceneObject>("templates/trails/TrailBreeze");
        // The list refers to the fixture's own member, which has to outlive it; the trails are
        // declared before the list, so they are destroyed after it.
        list.Datas.emplace_back(&trail);
    }
    TrailSystem& Start() {
        Spawn<SaveSystem, WinsSystem, MultiplierSystem, TrailSystem>(
            "Services", [&](SceneObject& root) { root.GetComponent<TrailSystem>()->trailList = &list; });
        Step();
        TrailSystem& trails = *TrailSystem::Ins();
        // Connected after the first step, so the trails granted and put on while loading leave no
        // events.
        trails.EquippedTrailChanged.Add([this](std::string id) { equipEvents.push_back(id); });
        trails.OwnedTrailChanged.Add([this](std::string id) { ownedEvents.push_back(id); });
        return trails;
    }
    float TrailFactor() { return MultiplierSystem::Ins()->GetMultiplier(TrailSystem::TrailMultiplierId); }
    // A world's trail visual, initialised as the world binding does.
    TrailVisual& Visual(const char* name) {
        SceneObject& player = Spawn<TrailVisual>(name, [](SceneObject& root) {
            root.GetComponent<TrailVisual>()->trailAnchor =
                &SceneObject::Create("Anchor", &root.GetTransform()).GetTransform();
        });
        SceneObject& world = SceneObject::Create("Particles", &player.GetTransform());
        SceneObject& camera = SceneObject::Create("Camera", &player.GetTransform());
        auto& visual = *player.GetComponent<TrailVisual>();
        // A visual that is not initialised refuses trails, so this comes before any BindWorld.
        EXPECT_TRUE(visual.Initialize(&world.GetTransform(), &camera.GetTransform()));
        return visual;
    }

    std::unique_ptr<Content> shipped;
    TrailData breeze, mint, lava, frost;
    TrailList list;
    std::vector<std::string> equipEvents, ownedEvents;
};

TEST_F(TrailSystemTest, ANewPlayerOwnsTheFreeTrailsAndWearsTheFirst) {
    TrailSystem& trails = Start();
    EXPECT_EQ(trails.OwnedTrailIds(), (std::vector<std::string>{"breeze", "mint"}));
    EXPECT_EQ(trails.EquippedTrailId(), "breeze");
    EXPECT_FALSE(trails.IsOwned("frost")) << "a trail sold for ads is not free";

    SaveData saved = Stored();
    EXPECT_EQ(saved.trails.ownedTrailIds, (std::vector<std::string>{"breeze", "mint"}));
    EXPECT_EQ(saved.trails.equippedTrailId, "breeze");
    EXPECT_TRUE(saved.trails.migratedFromEquipment);
    EXPECT_EQ(saved.equipment.ownedItemIds, saved.trails.ownedTrailIds);
    EXPECT_EQ(saved.equipment.equippedTrailId, "breeze");
}

TEST_F(TrailSystemTest, AnEquippedIdThatCannotBeWornIsReplacedAtLoadAndSaved) {
    for (const char* stale : {"gone", "lava"}) {  // not in the catalog; in it but not owned
        SaveData data;
        // The save owns mint alone. Loading adds breeze, the other free trail, behind it, and
        // wears breeze because it comes first in the catalog, though mint is first in the owned
        // list.
        data.trails.ownedTrailIds = {"mint"};
        data.trails.equippedTrailId = stale;
        data.trails.migratedFromEquipment = true;
        StoreSave(data);
        // Drops the services of the round before; the stored save stays and is what Start loads.
        NewProcess();
        TrailSystem& trails = Start();
        EXPECT_EQ(trails.EquippedTrailId(), "breeze") << stale;
        EXPECT_EQ(Stored().trails.equippedTrailId, "breeze") << stale;
        EXPECT_EQ(trails.OwnedTrailIds(), (std::vector<std::string>{"mint", "breeze"}));
    }
}

TEST_F(TrailSystemTest, WithNothingOwnedNothingIsWornAndNoFactorApplies) {
    // Changed before Start, and both trails have a price in Wins or ads, so the starting grant
    // finds nothing free.
    list.Datas = {Ref<TrailData>(&lava), Ref<TrailData>(&frost)};
    TrailSystem& trails = Start();
    TrailVisual& visual = Visual("Player");
    trails.BindWorld(&visual);
    EXPECT_EQ(trails.EquippedTrailId(), "");
    EXPECT_EQ(trails.GetEquippedTrail(), nullptr);
    EXPECT_EQ(MultiplierSystem::Ins()->Find(TrailSystem::TrailMultiplierId), nullptr);
    EXPECT_EQ(visual.CurrentTrailVisual(), nullptr);
}

TEST_F(TrailSystemTest, IdsIgnoreCaseAndSurroundingBlanks) {
    TrailSystem& trails = Start();
    EXPECT_TRUE(trails.IsOwned("  MINT "));
    EXPECT_EQ(trails.GetItem(" Mint"), &mint);
    EXPECT_TRUE(trails.EquipTrail("MINT  "));
    EXPECT_TRUE(trails.IsEquipped("mint"));
    EXPECT_EQ(trails.EquippedTrailId(), "mint") << "the catalog's spelling";
    EXPECT_FALSE(trails.IsOwned("   "));
    EXPECT_FALSE(trails.IsEquipped(""));
}

TEST_F(TrailSystemTest, TheWornTrailsFactorJoinsTheGainAndEquippingItAgainChangesNothing) {
    TrailSystem& trails = Start();
    EXPECT_FLOAT_EQ(TrailFactor(), 1);  // breeze: a factor of 1 keeps no entry
    EXPECT_EQ(MultiplierSystem::Ins()->Find(TrailSystem::TrailMultiplierId), nullptr);

    ASSERT_TRUE(trails.EquipTrail("mint"));
    EXPECT_FLOAT_EQ(TrailFactor(), 1.5f);
    EXPECT_EQ(equipEvents, (std::vector<std::string>{"mint"}));

    // The raw stored text is compared as well as the change count, so a repeated equip may neither
    // announce nor write anything. The counter is attached after the first equip and so starts at
    // zero for the second.
    std::string before = prefs->GetString("QZL.Save.Primary");
    int writes = 0;
    SaveSystem::Ins()->DataChanged.Add([&](SaveData&) { ++writes; });
    EXPECT_TRUE(trails.EquipTrail("mint"));
    EXPECT_EQ(equipEvents.size(), 1u);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(prefs->GetString("QZL.Save.Primary"), before);

    // A negative factor reads as 0 and removes the entry, as 1 does.
    trails.GrantAndEquipTrail("frost");
    EXPECT_EQ(MultiplierSystem::Ins()->Find(TrailSystem::TrailMultiplierId), nullptr);
    trails.UnequipTrail();
    EXPECT_EQ(trails.EquippedTrailId(), "");
    EXPECT_EQ(equipEvents.back(), "");
}

TEST_F(TrailSystemTest, BuyingSpendsTheWinsPriceOnceAndNeverWithoutEnough) {
    StartAnalytics();
    TrailSystem& trails = Start();
    WinsSystem& wins = *WinsSystem::Ins();
    // One Win short of lava's price of 20; a failed purchase must leave both the balance and the
    // ownership as they were.
    wins.SetWins(BigNumber(19));
    EXPECT_FALSE(trails.CanAffordTrail("lava"));
    EXPECT_FALSE(trails.TryBuyAndEquipTrail("lava"));
    EXPECT_EQ(wins.CurrentWins().ToDouble(), 19);
    EXPECT_FALSE(trails.IsOwned("lava"));

    wins.SetWins(BigNumber(25));
    EXPECT_TRUE(trails.CanAffordTrail("lava"));
    // 25 - 20 leaves 5. Buying again below returns true without charging, so true means "owned
    // now" and not "paid now".
    EXPECT_TRUE(trails.TryBuyAndEquipTrail("Lava"));
    EXPECT_EQ(wins.CurrentWins().ToDouble(), 5);
    EXPECT_TRUE(trails.IsEquipped("lava"));
    EXPECT_FLOAT_EQ(TrailFactor(), 2);
    EXPECT_TRUE(trails.TryBuyTrail("lava")) << "owned: true, and free";
    EXPECT_EQ(wins.CurrentWins().ToDouble(), 5);
    EXPECT_EQ(Sent("unlock_trail"), (std::vector<std::string>{"lava"}));
    EXPECT_EQ(ownedEvents, (std::vector<std::string>{"lava"}));
    EXPECT_FALSE(trails.TryBuyTrail("nothing"));
}

TEST_F(TrailSystemTest, UnlocksAndGiftsOwnOnceAndOnlyUnlocksAreReported) {
    StartAnalytics();
    TrailSystem& trails = Start();
    trails.UnlockTrail("mint");  // owned already
    trails.UnlockTrail("nowhere");
    EXPECT_TRUE(ownedEvents.empty());
    EXPECT_FALSE(trails.IsOwned("nowhere")) << "an id outside the catalog changes nothing";

    trails.UnlockTrail(" Frost ");
    EXPECT_TRUE(trails.IsOwned("frost"));
    EXPECT_EQ(trails.EquippedTrailId(), "breeze") << "an unlock does not wear it";
    // Lava costs 20 Wins and this test hands out none: a gift skips the price. It raises the owned
    // event as an unlock does, but sends no analytics report.
    EXPECT_TRUE(trails.GrantAndEquipTrail("lava"));
    EXPECT_TRUE(trails.IsEquipped("lava"));
    EXPECT_FALSE(trails.GrantAndEquipTrail("nowhere"));
    EXPECT_EQ(ownedEvents, (std::vector<std::string>{"frost", "lava"}));
    // The report carries the id as the caller wrote it, blanks and capital included, while
    // ownership uses the catalog's spelling.
    EXPECT_EQ(Sent("unlock_trail"), (std::vector<std::string>{" Frost "}));
    EXPECT_EQ(Stored().trails.ownedTrailIds, (std::vector<std::string>{"breeze", "mint", "frost", "lava"}));
}

TEST_F(TrailSystemTest, ALegacySaveLoadsItsEquipmentAndMirrorsItFromTheFirstWrite) {
    SaveData data;
    data.version = 2;
    data.equipment.ownedItemIds = {"breeze", "lava"};
    data.equipment.equippedTrailId = "lava";
    StoreSave(data);
    TrailSystem& trails = Start();
    EXPECT_TRUE(trails.IsOwned("lava"));
    EXPECT_EQ(trails.EquippedTrailId(), "lava");
    trails.UnlockTrail("frost");
    SaveData saved = Stored();
    // Saved ids keep their order, then comes mint, the free trail the old save lacked, then the
    // new unlock. Breeze was there already and is not doubled.
    EXPECT_EQ(saved.trails.ownedTrailIds, (std::vector<std::string>{"breeze", "lava", "mint", "frost"}));
    EXPECT_EQ(saved.equipment.ownedItemIds, saved.trails.ownedTrailIds);
    EXPECT_EQ(saved.equipment.equippedTrailId, "lava");
    EXPECT_GE(saved.version, 3);
}

TEST_F(TrailSystemTest, TheBoundWorldShowsTheWornTrailAndANewWorldTakesItOver) {
    TrailSystem& trails = Start();
    trails.BindWorld(nullptr);  // logged and ignored
    EXPECT_FALSE(trails.IsWorldBound());

    TrailVisual& first = Visual("First");
    trails.BindWorld(&first);
    ASSERT_NE(first.CurrentTrailVisual(), nullptr);
    EXPECT_TRUE(first.CurrentController()->IsActiveTrail());

    TrailVisual& second = Visual("Second");
    // No unbind comes first: binding a second world has to clear the first one's visual by itself.
    trails.BindWorld(&second);
    EXPECT_EQ(first.CurrentTrailVisual(), nullptr) << "the old world's trail goes";
    ASSERT_NE(second.CurrentTrailVisual(), nullptr);

    // A late unbind from the old world must not detach the new one, so the visual passed in has to
    // match the bound one to have an effect.
    trails.UnbindWorld(&first);  // not the bound one
    EXPECT_TRUE(trails.IsWorldBound());
    // Taking the trail off empties the visual but keeps the binding, so the next equip shows up in
    // the same world.
    trails.UnequipTrail();
    EXPECT_EQ(second.CurrentTrailVisual(), nullptr);
    trails.EquipTrail("mint");
    EXPECT_NE(second.CurrentTrailVisual(), nullptr);
    trails.UnbindWorld(&second);
    EXPECT_FALSE(trails.IsWorldBound());
    EXPECT_EQ(second.CurrentTrailVisual(), nullptr);
}

TEST_F(TrailSystemTest, TheShippedCatalogKeepsItsRules) {
    auto* shippedList = shipped->Load<TrailList>("Data/Trails/TrailList");
    ASSERT_NE(shippedList, nullptr);
    ASSERT_EQ(shippedList->Count(), 10);
    int gifts = 0, ribbons = 0, particles = 0, sprites = 0;
    for (const Ref<TrailData>& trail : shippedList->Datas) {
        ASSERT_TRUE(trail);
        if (trail->ShowInInterstitial()) ++gifts;
        const TrailVfxController* fx = trail->VisualTemplate()->GetComponent<TrailVfxController>();
        ASSERT_NE(fx, nullptr) << trail->ID;
        EXPECT_FALSE(fx->trailRenderers.empty() && fx->movementParticles.empty() && fx->spriteEmitters.empty())
            << trail->ID << " shows nothing";
        // One trail may count in more than one of the three groups, so they need not add up to
        // ten.
        ribbons += !fx->trailRenderers.empty();
        particles += !fx->movementParticles.empty();
        sprites += !fx->spriteEmitters.empty();
    }
    EXPECT_GE(gifts, 6);
    EXPECT_GE(ribbons, 3);
    EXPECT_GE(particles, 3);
    EXPECT_GE(sprites, 3);
    ValidationReport report;
    shippedList->Check(report);
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
}

}  // namespace
}  // namespace clackrun::testing
