/*
 * Follows skins from the saved ids to the model on the player: owning, wearing, repairing bad
 * saves and refusing skins that cannot be shown. The fixture builds three skin records with
 * template prefabs, a database and one animation profile, and MakePlayer wires them to a player.
 * Ownership and the worn id are settled on activation, while the model appears only after a frame
 * is stepped. Tests therefore check the save at once and the model after Step. The database
 * lookups are tested separately, without a scene.
 */
#include "player/PlayerSkinController.h"

#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "app/GameTypes.h"
#include "app/save/SaveSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "player/PlayerAnimationProfile.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerBody.h"
#include "player/SkinDatabase.h"

namespace clackrun {
namespace {

class SkinTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterGameTypes();
        controller.parameters.push_back({"Speed", AnimatorParameterType::Float});
        profile.ID = "boy";
        // This profile, with ID "boy", is the only one the player gets, so a skin asking for
        // another id cannot be resolved.
        profile.animatorController = controller;
        for (const char* id : {"skin_01", "skin_02", "skin_03"}) {
            auto& skin = records.emplace_back(std::make_unique<SkinData>());
            skin->ID = id;
            skin->skinPrefab = Prefab(id, true);
            db.Datas.push_back(*skin);
        }
        // Zero required ads makes this the skin a new save owns and wears.
        records[0]->requiredAds = 0;  // the free one
    }

    // Builds a detached template with the animator on a child, so the controller has to search
    // below the root for it. Without an animator the same shape serves the failure case. The
    // fixture owns the result and the caller gets a plain pointer.
    SceneObject* Prefab(const std::string& name, bool withAnimator) {
        auto root = SceneObject::CreateDetached(name);
        auto figure = SceneObject::CreateDetached("Hips");
        if (withAnimator) figure->AddComponent<Animator>();
        root->GetTransform().Adopt(std::move(figure));
        root->MarkTemplate();
        prefabs.push_back(std::move(root));
        return prefabs.back().get();
    }

    PlayerSkinController& MakePlayer() {
        // A test may have created the save system already, to fill in the shop data before the
        // player reads it. That one is then kept.
        if (!SaveSystem::Ins()) SceneObject::Create("Save").AddComponent<SaveSystem>();
        SceneObject& root = SceneObject::Create("Player");
        root.SetActive(false);
        SceneObject& visual = SceneObject::Create("Visual", &root.GetTransform());
        // A child that must disappear when the first real model is shown.
        SceneObject::Create("Placeholder", &visual.GetTransform());
        auto& body = root.AddComponent<PlayerBody>();
        body.visualRoot = visual.GetTransform();
        auto& driver = root.AddComponent<PlayerAnimator>();
        driver.body = body;
        auto& skins = root.AddComponent<PlayerSkinController>();
        skins.body = body;
        skins.animatorDriver = driver;
        skins.visualRoot = visual.GetTransform();
        skins.skinDatabase = db;
        skins.animationProfiles.push_back(profile);
        // Added before activation, because the free skin is granted during it and its event would
        // otherwise be missed.
        skins.OwnedSkinChanged.Add(skins, [this](const std::string& id) { owned.push_back(id); });
        root.SetActive(true);
        return skins;
    }

    ShopSaveDataQZL& Shop() { return SaveSystem::Ins()->Data().shop; }
    std::vector<std::string> StoredOwned() {
        // What reached the store, not the document in memory.
        SaveData stored;
        std::string error;
        EXPECT_TRUE(SaveData::FromJson(store->GetString(SaveSystem::Ins()->PlayerPrefsKey(), ""), stored, error));
        return stored.shop.ownedSkinIds;
    }

    AnimatorController controller;
    PlayerAnimationProfile profile;
    std::vector<std::unique_ptr<SkinData>> records;
    SkinDatabase db;
    // Owns the templates, which the skin records refer to, so they have to last for the whole
    // test.
    std::vector<std::unique_ptr<SceneObject>> prefabs;
    std::vector<std::string> owned;
};

TEST_F(SkinTest, NewSaveOwnsAndWearsTheFreeSkinAndShowsItAtTheFirstFrame) {
    PlayerSkinController& skins = MakePlayer();
    EXPECT_EQ(owned, (std::vector<std::string>{"skin_01"}));
    EXPECT_EQ(skins.EquippedSkinId(), "skin_01");
    EXPECT_EQ(StoredOwned(), (std::vector<std::string>{"skin_01"}));
    EXPECT_EQ(skins.CurrentSkinInstance(), nullptr);  // no model before the first frame

    Step();
    ASSERT_NE(skins.CurrentSkinInstance(), nullptr);
    EXPECT_EQ(skins.CurrentSkinInstance()->Name(), "skin_01");
    Transform& visual = *skins.visualRoot;
    ASSERT_EQ(visual.ChildCount(), 1u);  // the placeholder went
    auto* body = skins.Owner().GetComponent<PlayerBody>();
    EXPECT_EQ(body->CurrentModelRoot(), &skins.CurrentSkinInstance()->GetTransform());
    EXPECT_EQ(skins.animatorDriver->CurrentAnimator(), body->CurrentAnimator());
    // The prefab's animator has no controller of its own; it comes from the profile when the skin
    // is applied.
    EXPECT_EQ(body->CurrentAnimator()->Controller(), &controller);

    // The model's root stays at local identity whatever moves it.
    skins.CurrentSkinInstance()->GetTransform().SetLocalPosition({0, 3, 0});
    Step();
    EXPECT_EQ(skins.CurrentSkinInstance()->GetTransform().LocalPosition(), glm::vec3(0));
}

TEST_F(SkinTest, StoredIdsAreTrimmedMergedByCaseAndABadWornIdIsRepaired) {
    SceneObject::Create("Save").AddComponent<SaveSystem>();
    Shop().ownedSkinIds = {" Skin_02 ", "skin_02", "", "gone"};
    Shop().equippedSkinId = "skin_03";  // not owned
    PlayerSkinController& skins = MakePlayer();
    // " Skin_02 " is trimmed and keeps its capital, "skin_02" merges into it, and the blank entry
    // is dropped. The unknown "gone" is kept, and the free skin is added at the end.
    EXPECT_EQ(skins.OwnedSkinIds(), (std::vector<std::string>{"Skin_02", "gone", "skin_01"}));
    EXPECT_TRUE(skins.IsSkinOwned("SKIN_02"));
    // "skin_03" exists but is not owned, so the worn id falls back to the free skin.
    EXPECT_EQ(skins.EquippedSkinId(), "skin_01");
    EXPECT_EQ(StoredOwned(), skins.OwnedSkinIds());
}

TEST_F(SkinTest, EquipNeedsOwnershipAndAResolvableProfile) {
    PlayerSkinController& skins = MakePlayer();
    Step();
    std::vector<std::string> equipped;
    skins.EquippedSkinChanged.Add(skins, [&](const std::string& id) { equipped.push_back(id); });

    EXPECT_FALSE(skins.EquipSkin("skin_02"));  // not owned
    EXPECT_TRUE(skins.OwnSkin(" skin_02 "));
    // Already owned under another case, so nothing is added and the answer is false.
    EXPECT_FALSE(skins.OwnSkin("SKIN_02"));
    EXPECT_TRUE(skins.EquipSkin("SKIN_02"));
    Step();
    EXPECT_EQ(skins.CurrentSkinInstance()->Name(), "skin_02");
    // The save holds the record's own spelling, not the one passed in.
    EXPECT_EQ(Shop().equippedSkinId, "skin_02");
    EXPECT_EQ(equipped, (std::vector<std::string>{"skin_02"}));

    // Profile IDs match exactly; a failed apply keeps the worn model and the save.
    records[2]->animationProfileId = "Boy";
    skins.OwnSkin("skin_03");
    LogCapture log;
    EXPECT_FALSE(skins.EquipSkin("skin_03"));
    EXPECT_TRUE(log.Contains("Skin 'skin_03' uses Animation Profile Id 'Boy'", LogLevel::Error));
    // A frame is stepped so that a swap still pending would show up here.
    Step();
    EXPECT_EQ(skins.CurrentSkinInstance()->Name(), "skin_02");
    EXPECT_EQ(skins.EquippedSkinId(), "skin_02");

    records[2]->animationProfileId = "boy";
    // The profile now resolves, so this attempt gets as far as the spawned model, which has no
    // animator.
    records[2]->skinPrefab = Prefab("statue", false);
    EXPECT_FALSE(skins.EquipSkin("skin_03"));
    EXPECT_TRUE(log.Contains("Spawned skin 'skin_03' has no Animator.", LogLevel::Error));
    // Still one event: the failed attempts must not announce a change.
    EXPECT_EQ(equipped.size(), 1u);
}

TEST(SkinDatabaseTest, LookupsTrimIgnoreCaseAndClamp) {
    SkinDatabase db;
    std::vector<std::unique_ptr<SkinData>> skins;
    for (const char* id : {"a", "b", "c"}) {
        skins.push_back(std::make_unique<SkinData>());
        skins.back()->ID = id;
        db.Datas.push_back(*skins.back());
    }
    EXPECT_EQ(db.GetSkinById(" B "), skins[1].get());
    EXPECT_EQ(db.GetSkinById("  "), nullptr);
    // Out-of-range indexes go to the nearest end, so -3 gives the first record and 99 the last.
    EXPECT_EQ(db.GetSkinByIndex(-3), skins[0].get());
    EXPECT_EQ(db.GetSkinByIndex(99), skins[2].get());
    db.Datas[0].Reset();
    EXPECT_EQ(db.GetFirstSkin(), nullptr);  // no skipping to the next entry
    skins[1]->requiredAds = -2;
    // A negative number of ads counts as zero, which also means unlocked.
    EXPECT_TRUE(skins[1]->UnlockedByDefault());
    EXPECT_EQ(skins[1]->RequiredAds(), 0);
    // No display name was set, so the id is shown.
    EXPECT_EQ(skins[1]->DisplayName(), "b");
}

}  // namespace
}  // namespace clackrun
