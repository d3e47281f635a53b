/*
 * Checks what a bot shows to others: its skin and Animator, its name label, and whether it can be
 * hit. Skin tests start from a bot that Spawn has already dressed and then change the block list
 * or the catalog. Name tests need a BotNameSystem before the first tag, because a tag asks for its
 * name as soon as it is activated. Most checks follow the call directly; a frame is stepped only
 * where destroyed objects must really be gone.
 */
#include "bots/visual/BotSkinRandomizer.h"

#include <set>

#include "BotFixture.h"
#include "gameplay/stage/StageDefinition.h"

namespace clackrun {
namespace {

using testing::BotTest;

class BotLooksTest : public BotTest {
protected:
    // The randomizer belongs to a freshly spawned bot, so it already wears one of the three skins.
    BotSkinRandomizer& Randomizer() {
        BotPoint& at = Point("Entry", {0, 0, 0}, BotPointType::Entry);
        return *Spawn(at).SkinRandomizer();
    }
    BotNameSystem& Names(std::vector<std::string> list) {
        // The list lives in the fixture's one database, which the systems share: a later call
        // replaces the names for an earlier system as well.
        names.names = std::move(list);
        SceneObject& o = SceneObject::Create("Names");
        BotNameSystem& system = o.AddComponent<BotNameSystem>();
        system.database = names;
        return system;
    }
    BotNameTag& Tag(const std::string& name) {
        SceneObject& o = SceneObject::Create(name);
        // The label must be connected before activation, since that is when the tag takes a name
        // and writes it.
        o.SetActive(false);
        auto& label = o.AddComponent<WorldText>();
        auto& tag = o.AddComponent<BotNameTag>();
        tag.nameText = label;
        o.SetActive(true);
        return tag;
    }
    static const std::string& Shown(const BotNameTag& tag) { return tag.nameText->text; }

    BotNameDatabase names;
};

TEST_F(BotLooksTest, ASpawnedBotWearsAnAllowedSkinWithItsProfilesController) {
    BotSkinRandomizer& skins = Randomizer();
    ASSERT_NE(skins.CurrentSkin(), nullptr);
    ASSERT_NE(skins.CurrentAnimator(), nullptr);
    EXPECT_EQ(skins.CurrentAnimator()->Controller(), &controller);
    // Figure names its root after the skin's ID, which is how the model can be matched to the
    // skin.
    EXPECT_EQ(skins.CurrentModel()->Name(), skins.CurrentSkin()->ID);
    EXPECT_EQ(skins.CurrentModel()->GetTransform().Parent(), skins.visualRoot.Get());
    EXPECT_EQ(skins.animationDriver->animator.Get(), skins.CurrentAnimator());

    skins.blockedSkinIds = {"  skin_a ", "", "SKIN_B"};  // trimmed, exact case
    // Two skins remain. If skin_a were still drawn evenly among three, thirty draws would miss it
    // only about five times in a million.
    for (int i = 0; i < 30; ++i) EXPECT_NE(skins.GetRandomSkin()->ID, "skin_a");
    EXPECT_FALSE(skins.IsBlocked(skins.GetRandomSkin()) && skins.GetRandomSkin()->ID == "skin_b");
    skins.blockedSkinIds = {"skin_a", "skin_b", "skin_c"};
    EXPECT_EQ(skins.GetRandomSkin(), nullptr);

    // A skin whose profile is unknown keeps its model's own controller.
    AnimatorController own;
    skins.blockedSkinIds.clear();
    // The fixture's only profile has the ID "boy", so this one finds no match.
    skins.skinDatabase->Datas[0]->animationProfileId = "girl";
    // Set on the template figure before ApplySkin, so that the model put on the bot brings this
    // controller along.
    skins.skinDatabase->Datas[0]->skinPrefab->GetComponentInChildren<Animator>(true)->controller = own;
    ASSERT_TRUE(skins.ApplySkin(skins.skinDatabase->Datas[0].Get()));
    EXPECT_EQ(skins.CurrentAnimator()->Controller(), &own);
}

TEST_F(BotLooksTest, AnUnwearableSkinLeavesTheBotUndressedWithAnError) {
    BotSkinRandomizer& skins = Randomizer();
    LogCapture log;
    skins.blockedSkinIds = {"skin_a", "skin_b", "skin_c"};
    // With all three skins blocked GetRandomSkin gives null, so this is ApplySkin with no skin at
    // all.
    EXPECT_FALSE(skins.ApplySkin(skins.GetRandomSkin()));
    EXPECT_TRUE(
        log.Contains("[BotSkinRandomizer] Assign Visual Root, Animation Driver, Skin Database, and valid skin prefabs.",
                     LogLevel::Error));
    // The bot was dressed when it spawned, so both the randomizer and the driver must let go of
    // the old Animator.
    EXPECT_EQ(skins.CurrentAnimator(), nullptr);
    EXPECT_EQ(skins.animationDriver->animator.Get(), nullptr);

    SkinData bare;
    bare.ID = "bare";
    bare.skinPrefab = Figure("Bare", false);
    EXPECT_FALSE(skins.ApplySkin(&bare));
    EXPECT_TRUE(log.Contains("[BotSkinRandomizer] Skin 'bare' has no Animator.", LogLevel::Error));
    EXPECT_NE(skins.CurrentModel(), nullptr);  // the model stays in place
    // Models that were taken off go at the end of the frame; after it only the bare one is left
    // under the visual root.
    Step();
    EXPECT_EQ(skins.visualRoot->Children().size(), 1u);
}

TEST_F(BotLooksTest, NamesAreUniqueAmongLiveTagsAndComeBackWhenATagLetsGo) {
    Names({"Ada", "Bo", "Cy"});
    BotNameTag* tags[3] = {&Tag("T1"), &Tag("T2"), &Tag("T3")};
    std::set<std::string> shown;
    for (BotNameTag* t : tags) shown.insert(Shown(*t));
    // Three tags can fill a set of three only if no name was given twice; which tag got which name
    // is left open.
    EXPECT_EQ(shown, (std::set<std::string>{"Ada", "Bo", "Cy"}));

    LogCapture log;
    BotNameTag& fourth = Tag("T4");
    EXPECT_TRUE(
        log.Contains("[BotNameSystem] There are not enough unique bot names for active bots.", LogLevel::Error));
    EXPECT_EQ(Shown(fourth), "");
    // Copied before the tag is switched off, because that gives the name back.
    std::string freed = tags[1]->AssignedName();
    tags[1]->Owner().SetActive(false);
    EXPECT_EQ(Shown(*tags[1]), "");
    // Just one name is free at this point, so the random choice has a certain result.
    fourth.AssignRandomName();
    EXPECT_EQ(Shown(fourth), freed);
}

TEST_F(BotLooksTest, NameFailuresLeaveTheLabelEmpty) {
    // Three ways to get no name: a list holding only blanks, a list with nothing in it, and a
    // system with no database. Each has its own error, so blank entries are not mistaken for an
    // empty database.
    struct Case {
        std::vector<std::string> names;
        bool database;
        const char* error;
    } cases[] = {
        {{"  ", ""}, true, "[BotNameSystem] Failed to acquire a unique bot name."},
        {{}, true, "[BotNameSystem] Bot Name Database is empty."},
        {{"Ada"}, false, "[BotNameSystem] Assign Bot Name Database."},
    };
    for (const Case& c : cases) {
        BotNameSystem& system = Names(c.names);
        // Has to happen before the tag is made, as activation already asks for a name.
        if (!c.database) system.database.Reset();
        LogCapture log;
        BotNameTag& tag = Tag("Tag");
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.error;
        EXPECT_EQ(Shown(tag), "");
        EXPECT_EQ(tag.AssignedName(), "");
        SceneObject::Destroy(system.Owner());
        SceneObject::Destroy(tag.Owner());
        // Destroyed objects go at the end of a frame; without this step the next case would still
        // find the old system and tag.
        Step();
    }
}

TEST_F(BotLooksTest, TheNameListsActionsFillAppendAndClean) {
    BotNameDatabase db;
    db.FillWithDefaultNames();
    EXPECT_EQ(db.Count(), 50);
    std::set<std::string> distinct(db.names.begin(), db.names.end());
    EXPECT_EQ(distinct.size(), 50u);
    db.names = {" Zed ", "", "Zed", BotNameDatabase::DefaultNames()[0], "  "};
    // " Zed " is trimmed and kept, the two blanks go, and the second "Zed" is now a duplicate,
    // which leaves two names in their old order.
    db.RemoveEmptyAndDuplicateNames();
    EXPECT_EQ(db.names, (std::vector<std::string>{"Zed", BotNameDatabase::DefaultNames()[0]}));
    db.AppendMissingDefaultNames();
    // One default name is already in the list, so 49 of the 50 are added to the two present.
    EXPECT_EQ(db.Count(), 51);
    LogCapture log;
    // Valid indices run from 0 to 50, so 51 is the first one past the end.
    EXPECT_EQ(db.GetName(51), "");
    EXPECT_TRUE(log.Contains("[BotNameDatabase] Name index is invalid.", LogLevel::Error));
}

TEST_F(BotLooksTest, TheReceiverIsATargetWhileAliveAndOutOfSafeZones) {
    BotPoint& at = Point("Entry", {0, 0, 0}, BotPointType::Entry);
    BotActor& bot = Spawn(at);
    auto& receiver = *bot.Owner().GetComponent<BotDamageReceiver>();
    // A reference to the live list, so the search further down sees the receiver leave without
    // fetching it again.
    const auto& all = DamageReceiver::Receivers();
    EXPECT_NE(std::find(all.begin(), all.end(), &receiver), all.end());

    StageDefinition stage;
    stage.stageIndex = 2;
    // The second argument says whether the stage is a safe zone for the receiver. The stage index
    // is taken over either way, but damage is refused while it is true.
    receiver.SetStage(stage, true);
    EXPECT_EQ(receiver.CurrentStageIndex(), 2);
    EXPECT_FALSE(receiver.CanReceiveDamage());
    receiver.SetStage(stage, false);
    EXPECT_TRUE(receiver.CanReceiveDamage());

    // Switching the object off counts as killed: the receiver leaves the list and forgets its
    // stage.
    bot.Owner().SetActive(false);
    EXPECT_TRUE(receiver.IsKilled());
    EXPECT_EQ(receiver.CurrentStageIndex(), -1);
    EXPECT_EQ(std::find(all.begin(), all.end(), &receiver), all.end());
    receiver.Kill();  // killed already: the brain hears nothing
    EXPECT_FALSE(bot.Brain()->IsDead());
    // Switching it on again revives the receiver, so a reused bot can be hit once more.
    bot.Owner().SetActive(true);
    EXPECT_TRUE(receiver.CanReceiveDamage());
}

}  // namespace
}  // namespace clackrun
