/*
 * Fires icon bursts at a bar and checks how many icons land, how far the target grows and when the
 * finish callback runs. SetUp builds an inactive icon template and a bar with its target as a
 * child; each test then calls Get and advances time with Step. The pool's idle count under the
 * template's name shows how many icons came back.
 */
#include "library/widgets/GetPointBar.h"

#include <gtest/gtest.h>

#include "../gui/GuiFixture.h"
#include "engine/ui/RectTransform.h"
#include "library/core/PoolObjects.h"

namespace clackrun::testing {
namespace {

class GetPointBarTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        SceneObject& templ = SceneObject::Create("Coin");
        templ.AddComponent<RectTransform>();
        icon = &templ.AddComponent<JumpIcon>();
        icon->iconImage = Ref<Image>(templ.AddComponent<Image>());
        templ.SetActive(false);

        SceneObject& barObject = SceneObject::Create("Bar");
        barObject.AddComponent<RectTransform>();
        SceneObject& targetObject = SceneObject::Create("Target", &barObject.GetTransform());
        targetObject.AddComponent<RectTransform>().SetSizeDelta({48, 40});
        targetObject.GetTransform().SetPosition({300, 200, 0});
        bar = &barObject.AddComponent<GetPointBar>();
        bar->target = Ref<Image>(targetObject.AddComponent<Image>());
        bar->scaleTarget = Ref<Transform>(targetObject.GetTransform());
        bar->iconTemplate = Ref<JumpIcon>(*icon);
    }

    JumpIcon* icon = nullptr;
    GetPointBar* bar = nullptr;
};

TEST_F(GetPointBarTest, ABurstLandsEveryIconPunchesTheTargetAndFinishesOnce) {
    int steps = 0;
    int finished = 0;
    float largest = 0;
    bar->Get(
        3, {0, 0, 0}, [&] { ++steps; }, [&] { ++finished; });
    bar->Get(2, {10, 0, 0}, [&] { ++steps; });  // a second burst over the first
    // The frame limit makes a burst that never finishes fail the count below instead of looping
    // forever.
    for (int frame = 0; frame < 120 && finished == 0; ++frame) {
        Step();
        largest = std::max(largest, bar->scaleTarget->LocalScale().x);
    }
    // The extra second lets the second burst land too, and would expose a repeated finish. Steps
    // then total 3 + 2 = 5.
    RunFor(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(steps, 5);
    EXPECT_LE(largest, 1.3f + 1e-4f);
    EXPECT_GT(largest, 1.05f);
    EXPECT_EQ(PoolObjects::Ins()->IdleCount("Coin"), 5u);
}

TEST_F(GetPointBarTest, AnEmptyBurstSpawnsNothingAndFinishesOnItsNextResume) {
    int finished = 0;
    bar->Get(0, {0, 0, 0}, {}, [&] { ++finished; });
    // Even with no icons to wait for, Get returns before the finish callback has run.
    EXPECT_EQ(finished, 0);
    Step();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(PoolObjects::Ins()->IdleCount("Coin"), 0u);
}

}  // namespace
}  // namespace clackrun::testing
