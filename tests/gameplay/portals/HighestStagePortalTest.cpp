/*
 * Checks what a HighestStagePortal shows and what it does with a paid ad credit. Raising
 * ActiveWorldChanged binds the portal to a world or releases it, and the label and the button's ad
 * location must follow at once. The button's success event then stands in for a watched ad, with
 * AdsSystem's count showing where the credit went.
 */
#include "gameplay/portals/HighestStagePortal.h"

#include <gtest/gtest.h>

#include "../teleport/TeleportFixture.h"
#include "engine/render/WorldText.h"
#include "gameplay/ads/AdsSystem.h"
#include "gameplay/world_objects/WatchAdsButton.h"

namespace clackrun::testing {
namespace {

class HighestStagePortalTest : public TeleportTest {
protected:
    HighestStagePortal& Portal(bool withButton = true) {
        SceneObject& o = Spawn<HighestStagePortal>("StagePortal", [&](SceneObject& root) {
            HighestStagePortal& p = *root.GetComponent<HighestStagePortal>();
            SceneObject& label = SceneObject::Create("Title", &root.GetTransform());
            p.destinationText = &label.AddComponent<WorldText>();
            // Without the button its reference stays unset, which the portal reports as an error.
            if (withButton)
                p.watchAdsButton = &SceneObject::Create("Button", &root.GetTransform()).AddComponent<WatchAdsButton>();
            p.requiredAds = 0;
        });
        return *o.GetComponent<HighestStagePortal>();
    }
    static std::string Label(HighestStagePortal& p) { return p.destinationText->text; }
};

TEST_F(HighestStagePortalTest, ThePlacementAndLabelFollowTheActiveWorldAndItsHighestStage) {
    WorldContext& world = World(false);
    HighestStagePortal& portal = Portal();
    // The portal was set up with requiredAds = 0, yet the button shows a total of 1.
    EXPECT_EQ(portal.watchAdsButton->total, 1);
    EXPECT_EQ(portal.watchAdsButton->location, "unknown_world/teleport_highest_stage");
    EXPECT_EQ(Label(portal), "Teleport to Stage 0");

    AppManager::ActiveWorldChanged.Raise(&world);  // as the loader announces an entered world
    EXPECT_EQ(portal.BoundWorld(), &world);
    EXPECT_EQ(portal.watchAdsButton->location, "world_01/teleport_highest_stage");
    // The world event is not raised again, so the new label has to come from the stage change
    // itself.
    world.StageSystem()->SetPlayerAtStage(1, false);
    EXPECT_EQ(Label(portal), "Teleport to Stage 1");

    // A null world returns both texts to their unbound form, even though the world that reached
    // stage 1 still exists.
    AppManager::ActiveWorldChanged.Raise(nullptr);
    EXPECT_EQ(portal.watchAdsButton->location, "unknown_world/teleport_highest_stage");
    EXPECT_EQ(Label(portal), "Teleport to Stage 0");
}

TEST_F(HighestStagePortalTest, CreditPaidWhileNoTeleportCanStartGoesBackToThePool) {
    WorldContext& world = World(false);
    HighestStagePortal& portal = Portal();
    AppManager::ActiveWorldChanged.Raise(&world);
    glm::vec3 before = world.Player()->GetTransform().Position();
    // Starting from 2 makes the returned credit visible: 2 + 1 = 3. Starting from a known number
    // also keeps the check independent of earlier tests.
    AdsSystem::SetWatchCount(2);
    // The loader beside this world has entered none, so the portal must not move the player.
    portal.watchAdsButton->OnGetSucess.Invoke();
    EXPECT_EQ(AdsSystem::WatchCount(), 3);
    // The refused request must not stay open.
    EXPECT_FALSE(portal.IsRequestInProgress());
    EXPECT_EQ(world.Player()->GetTransform().Position(), before);
    EXPECT_TRUE(events.empty());

    portal.SetEnabled(false);
    portal.watchAdsButton->OnGetSucess.Invoke();  // no longer listening
    // Still 3: a disabled portal neither teleports nor returns a credit, as the event no longer
    // reaches it.
    EXPECT_EQ(AdsSystem::WatchCount(), 3);
}

TEST_F(HighestStagePortalTest, WithoutAButtonOnlyTheLabelWorks) {
    WorldContext& world = World(false);
    LogCapture log;
    HighestStagePortal& portal = Portal(false);
    EXPECT_TRUE(log.Contains("[HighestStagePortal] Watch Ads Button is required.", LogLevel::Error));
    AppManager::ActiveWorldChanged.Raise(&world);
    // The missing button does not disable the portal, so binding and stage changes still update
    // the label.
    world.StageSystem()->SetPlayerAtStage(1, false);
    EXPECT_EQ(Label(portal), "Teleport to Stage 1");
}

}  // namespace
}  // namespace clackrun::testing
