/*
 * Tests the lobby stand that offers a trail for watched ads, with a preview that circles so the
 * trail can be seen. The fixture takes one real stand from the loaded world and keeps its display,
 * its pad and its trail id. Ownership is read from TrailSystem: once the trail is owned the button
 * goes away, and contact with the pad equips it, even after another trail has been put on.
 */
#include "gameplay/lobby/LobbyTrailAdDisplay.h"

#include <gtest/gtest.h>

#include <functional>

#include "../gifts/GiftGameFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/trail/TrailData.h"
#include "gameplay/trail/TrailSystem.h"
#include "gameplay/trail/TrailVfxController.h"
#include "gameplay/world_objects/WatchAdsButton.h"
#include "player/PlayerController.h"

namespace clackrun::testing {
namespace {

// The first world's trail stands, in the whole game.
class LobbyTrailAdDisplayTest : public GiftGameTest {
protected:
    void SetUp() override {
        GiftGameTest::SetUp();
        trails = TrailSystem::Ins();
        ASSERT_NE(trails, nullptr);
        SceneObject* stand = SceneObject::Find("Showcase Stands/GalaxyStand");
        ASSERT_NE(stand, nullptr);
        display = stand->GetComponent<LobbyTrailAdDisplay>();
        pad = stand->GetComponentInChildren<LobbyTrailAdEquipTrigger>();
        ASSERT_TRUE(display && pad && display->watchAdsButton);
        id = display->trailItemId;
    }
    bool ButtonShown() const { return display->watchAdsButton->Owner().ActiveSelf(); }
    // Each child of the visual root once, by name.
    std::vector<std::string> PreviewObjects() const {
        std::vector<std::string> names;
        // A std::function is used because the lambda calls itself to go down the tree, which a
        // lambda held by auto cannot do by name.
        std::function<void(Transform&)> walk = [&](Transform& t) {
            for (size_t i = 0; i < t.ChildCount(); ++i) {
                // Searching from position 0 and comparing with 0 tests for the prefix. The visual
                // itself is matched by address, since its name need not start that way.
                if (t.GetChild(i).Owner().Name().rfind("TrailPreview_", 0) == 0 ||
                    &t.GetChild(i).Owner() == display->CurrentVisual())
                    names.push_back(t.GetChild(i).Owner().Name());
                // Children are visited right after their parent, so the names come out from the
                // top of the preview down.
                walk(t.GetChild(i));
            }
        };
        walk(*display->visualRoot);
        return names;
    }

    TrailSystem* trails = nullptr;
    LobbyTrailAdDisplay* display = nullptr;
    LobbyTrailAdEquipTrigger* pad = nullptr;
    std::string id;
};

TEST_F(LobbyTrailAdDisplayTest, TheStandSellsItsTrailForItsAdsOrOneAndShowsItCirclingOnItsMover) {
    ASSERT_FALSE(trails->IsOwned(id));
    EXPECT_TRUE(ButtonShown());
    // This trail has an ad price, so the button asks for that number; the end of this test covers
    // one that has none.
    EXPECT_EQ(display->watchAdsButton->total, trails->GetItem(id)->PremiumCost());
    EXPECT_EQ(display->watchAdsButton->location, "get_lobby_trail_ads");
    display->rewardedAdLocation = "";
    display->ConfigureWatchButton();
    EXPECT_EQ(display->watchAdsButton->location, "get_lobby_trail_" + id);

    ASSERT_NE(display->CurrentController(), nullptr);
    EXPECT_TRUE(display->CurrentController()->IsInitialized());
    EXPECT_EQ(display->CurrentVisual()->GetTransform().Parent(), display->Mover());
    // The position is local to the mover's parent, so its length is the distance from the centre
    // of the orbit.
    glm::vec3 start = display->Mover()->LocalPosition();
    StepSeconds(0.25);
    glm::vec3 now = display->Mover()->LocalPosition();
    EXPECT_NE(now, start);
    // Moving is not enough: after 15 frames the mover must still be on the circle, at the orbit
    // radius.
    EXPECT_NEAR(glm::length(now), display->previewOrbitRadius, 1e-3f);

    // Off and on again: built afresh, one of each.
    display->Owner().SetActive(false);
    display->Owner().SetActive(true);
    Step();
    EXPECT_EQ(PreviewObjects(), (std::vector<std::string>{"TrailPreview_Pivot", "TrailPreview_InvisibleEmitterMover",
                                                          display->CurrentVisual()->Name()}));

    // A trail that costs no ads still asks for the fallback.
    display->trailItemId = "trail_01";
    display->ConfigureWatchButton();
    // A button needing zero ads could not be earned by watching, so the total falls back to one.
    EXPECT_EQ(display->watchAdsButton->total, 1);
}

TEST_F(LobbyTrailAdDisplayTest, WatchedAdsOwnAndWearTheTrailAndTakeTheButtonAway) {
    // Raises the success event directly, standing for the last ad having been watched.
    display->watchAdsButton->OnGetSucess.Invoke();
    EXPECT_TRUE(trails->IsOwned(id));
    EXPECT_TRUE(trails->IsEquipped(id));
    EXPECT_FALSE(ButtonShown());
}

TEST_F(LobbyTrailAdDisplayTest, ATrailOwnedElsewhereLeavesTheShelfAndThePadPutsItOnAgainAfterAnother) {
    // Another trail is worn first, so a wrong equip by the pad would be visible.
    ASSERT_TRUE(trails->GrantAndEquipTrail("trail_02"));
    pad->OnEntityStay(PlayerController::Ins()->Owner());
    EXPECT_TRUE(trails->IsEquipped("trail_02"));  // not owned: nothing

    // Unlocking only grants the trail. The stand hides its button, but trail_02 stays on until the
    // pad is touched.
    trails->UnlockTrail(id);
    EXPECT_FALSE(ButtonShown());
    pad->OnEntityEnter(PlayerController::Ins()->Owner());
    EXPECT_TRUE(trails->IsEquipped(id));
    ASSERT_TRUE(trails->EquipTrail("trail_02"));
    // Contact that continues equips as well, so a player who changes trails while standing there
    // gets the stand's trail back.
    pad->OnEntityStay(PlayerController::Ins()->Owner());
    EXPECT_TRUE(trails->IsEquipped(id));
}

}  // namespace
}  // namespace clackrun::testing
