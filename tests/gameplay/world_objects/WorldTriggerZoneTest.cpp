/*
 * Checks how a trigger zone recognizes the player and turns contacts into single enter and exit
 * events. Contacts and exits are fed in by hand, and both events go into one list with the
 * object's name, so order and number are checked together. The zone remembers one current player,
 * and that memory decides whether a contact is news.
 */
#include "gameplay/world_objects/WorldTriggerZone.h"

#include <gtest/gtest.h>

#include "../GameplayFixture.h"
#include "engine/scene/SceneObject.h"

namespace clackrun::testing {
namespace {

class WorldTriggerZoneTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        zone = Spawn<WorldTriggerZone>("Zone").GetComponent<WorldTriggerZone>();
        zone->PlayerEntered.Add([this](Transform& t) { events.push_back("enter " + t.Owner().Name()); });
        zone->PlayerExited.Add([this](Transform& t) { events.push_back("exit " + t.Owner().Name()); });
        player = &SceneObject::Create("Runner");
        player->SetTag("Player");
        // Carries no tag itself, so the player can only be found by walking up to its parent.
        collider = &SceneObject::Create("Capsule", &player->GetTransform());
    }
    WorldTriggerZone* zone = nullptr;
    SceneObject* player = nullptr;
    SceneObject* collider = nullptr;
    std::vector<std::string> events;
};

TEST_F(WorldTriggerZoneTest, FindsThePlayerThroughParentsAndHoldsOneEntryUntilCleared) {
    SceneObject& stranger = SceneObject::Create("Crate");
    EXPECT_EQ(WorldTriggerZone::FindPlayer(stranger.GetTransform()), nullptr);
    Transform* found = WorldTriggerZone::FindPlayer(collider->GetTransform());
    ASSERT_EQ(found, &player->GetTransform());

    zone->HandleContact(found);
    zone->HandleContact(found);  // staying inside is not a new entry
    EXPECT_TRUE(zone->HasPlayer());
    // Forgets the player without an exit event, which is why the list below has two enters in a
    // row.
    zone->ClearCurrentPlayer();  // as after a teleport: silent
    zone->HandleContact(found);
    zone->HandleExit(&stranger.GetTransform());  // not the current player
    zone->HandleExit(found);
    // Five calls on the zone after the first entry add only two events: the contact after the
    // clear and the exit of the current player.
    EXPECT_EQ(events, (std::vector<std::string>{"enter Runner", "enter Runner", "exit Runner"}));
}

TEST_F(WorldTriggerZoneTest, DisablingAnOccupiedZoneCountsAsAnExit) {
    zone->HandleContact(&player->GetTransform());
    // No exit contact follows once the zone is off, so without this the listeners would go on
    // treating the player as inside.
    zone->SetEnabled(false);
    EXPECT_FALSE(zone->HasPlayer());
    EXPECT_EQ(events, (std::vector<std::string>{"enter Runner", "exit Runner"}));
}

}  // namespace
}  // namespace clackrun::testing
