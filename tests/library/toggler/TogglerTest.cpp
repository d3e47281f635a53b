/*
 * Opens and closes the different togglers and checks the state they leave and when their callbacks
 * run. Some switch within the call, others need frames because of a delay or a movement, and a
 * group passes the call on to its members and reports once for them together. Close is also called
 * with a null callback, which the togglers here accept.
 */
#include "library/toggler/BaseToggler.h"

#include <gtest/gtest.h>

#include "../gui/GuiFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace clackrun::testing {
namespace {

class TogglerTest : public GuiTest {
protected:
    SceneObject& Object(const char* name) { return SceneObject::Create(name); }
};

TEST_F(TogglerTest, ReversedCollidersAndInactiveOnOpenSwitchTheOtherWay) {
    SceneObject& door = Object("Door");
    auto& colliders = door.AddComponent<ColliderToggler>();
    // Reversed, opening disables the colliders and closing enables them, as a door needs that
    // blocks the way while shut.
    colliders.reverse = true;
    colliders.colliders.push_back(&door.AddComponent<BoxCollider>());
    SceneObject& bars = Object("Bars");
    auto& active = bars.AddComponent<ActiveToggler>();
    active.activeOnOpen = false;

    int finished = 0;
    colliders.Open([&] { ++finished; });
    active.Open([&] { ++finished; });
    EXPECT_FALSE(colliders.colliders[0]->Enabled());
    EXPECT_FALSE(bars.ActiveSelf());
    colliders.Close(nullptr);
    active.Close(nullptr);
    EXPECT_TRUE(colliders.colliders[0]->Enabled());
    EXPECT_TRUE(bars.ActiveSelf());
    // Both counts come from the two Open calls, made without running a frame.
    EXPECT_EQ(finished, 2);
}

TEST_F(TogglerTest, GroupTogglerWaitsRealSecondsAlsoWhilePaused) {
    SceneObject& root = Object("Gate");
    auto& toggler = root.AddComponent<OnOffGroupToggler>();
    toggler.onGroup = Object("Open");
    toggler.offGroup = Object("Closed");
    // Puts the groups in the closed state before the delay is set, so what changes later can be
    // traced to Open.
    toggler.SetState(false);
    toggler.timeDelay = 1;
    // Game time is stopped, so a delay measured in it would never run out.
    Time::SetScale(0);
    int finished = 0;
    toggler.Open([&] { ++finished; });
    RunFor(0.9f);
    EXPECT_FALSE(toggler.onGroup->ActiveSelf());
    EXPECT_EQ(finished, 0);
    // 0.9 + 0.2 = 1.1 s of real time, just over the 1 s delay.
    RunFor(0.2f);
    Time::SetScale(1);
    EXPECT_TRUE(toggler.onGroup->ActiveSelf());
    EXPECT_FALSE(toggler.offGroup->ActiveSelf());
    EXPECT_EQ(finished, 1);
}

TEST_F(TogglerTest, TransformTogglerCloseStopsTheOpenAndStartsFromWhereItIs) {
    SceneObject& root = Object("Hatch");
    auto& toggler = root.AddComponent<TransformToggler>();
    toggler.main = root.GetTransform();
    toggler.timeOpen = 1;
    // Open stands at y = 4, while the closed state keeps its default of y = 0, which the last
    // checks rely on.
    toggler.openConfig.Position = {0, 4, 0};
    int opened = 0, closed = 0;
    toggler.Open([&] { ++opened; });
    // Half of the 1 s opening, so the hatch is between its two ends when Close interrupts it.
    RunFor(0.5f);
    float midway = root.GetTransform().LocalPosition().y;
    EXPECT_GT(midway, 0.5f);
    toggler.Close([&] { ++closed; });
    Step();
    EXPECT_LT(root.GetTransform().LocalPosition().y, midway);  // heading down at once
    RunFor(1.1f);
    // The interrupted opening never reports; its callback must not be relied on for cleaning up.
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_NEAR(root.GetTransform().LocalPosition().y, 0, 1e-4);
    // SetState takes no time: the position is at 4 without a frame being run.
    toggler.SetState(true);  // pasted at once on its own object
    EXPECT_FLOAT_EQ(root.GetTransform().LocalPosition().y, 4);
}

TEST_F(TogglerTest, GroupFinishesOnceAfterItsLastTogglerAndAnEmptyGroupNever) {
    SceneObject& root = Object("Door");
    auto& group = root.AddComponent<TogglerGroup>();
    AudioClip chime;
    group.openSound = &chime;  // with no library audio manager the group opens silently
    std::vector<std::string> journal;
    for (const char* name : {"A", "B", "C"}) {
        SceneObject& part = SceneObject::Create(name, &root.GetTransform());
        auto& t = part.AddComponent<LayerToggler>();
        t.onLayer = 5;
        group.toggles.push_back(&t);
    }
    // The callback reads the layer of the last member as it runs. Layer 5 in the journal proves
    // that C had switched before the group reported, and the single entry that it reported once.
    group.Open([&] { journal.push_back("finish, C on layer " + std::to_string(group.toggles[2]->Owner().Layer())); });
    EXPECT_EQ(journal, (std::vector<std::string>{"finish, C on layer 5"}));
    // Closing puts the members on their off layer, which is left at its default of 0.
    group.SetState(false);
    EXPECT_EQ(group.toggles[0]->Owner().Layer(), 0);

    // With no member there is no last one to report, so neither callback runs. Code that waits for
    // a group must not be given an empty one.
    auto& empty = Object("Nothing").AddComponent<TogglerGroup>();
    bool called = false;
    empty.Open([&] { called = true; });
    empty.Close([&] { called = true; });
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace clackrun::testing
