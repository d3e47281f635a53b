// The shipped worlds' bot graphs over their baked navigation meshes.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/GameTypes.h"
#include "bots/core/BotPoint.h"
#include "bots/core/BotSystem.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {
namespace {

// One instance runs for each world scene, with the scene's name as its parameter. It loads the
// real content instead of building points by hand.
class BotWorldGraphTest : public testing::AppTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The base class sets up the runtime that both systems are installed on, so it goes first. The
    // game types are registered before the test body loads a scene that uses them.
    void SetUp() override {
        AppTest::SetUp();
        RegisterGameTypes();
        content = std::make_unique<Content>(CLACKRUN_SOURCE_DIR "/content");
        Content::SetCurrent(content.get());
        NavigationSystem::Install(*runtime);
        PhysicsSystem::Install(*runtime);
    }
    // The runtime goes first, while the content it used is still current. The current pointer is
    // then cleared, before the member it refers to is destroyed with the fixture.
    void TearDown() override {
        runtime.reset();
        Content::SetCurrent(nullptr);
        AppTest::TearDown();
    }
    std::unique_ptr<Content> content;
};

TEST_P(BotWorldGraphTest, EveryLinkOfTheGraphCanBeWalkedOrJumpedAndEveryRouteEndsAtAWinPoint) {
    std::string error;
    auto scene = content->LoadScene(GetParam(), error);
    ASSERT_TRUE(scene) << error;
    runtime->AddScene(std::move(scene), true);
    NavigationSystem& nav = NavigationSystem::Current();
    ASSERT_GE(nav.MeshCount(), 1u);

    int spawnTotal = 0;
    for (BotPoint* p : BotPoint::ActivePoints()) {
        const std::string& name = p->Owner().Name();
        // Checked before the links, because GetPosition throws for a point too far from the mesh.
        // A fatal assertion names the point instead.
        ASSERT_TRUE(nav.SamplePosition(p->Position(), BotPoint::NavMeshProjectionDistance)) << name;
        spawnTotal += p->SpawnCount();
        for (const auto* list : {&p->NextMovePoints(), &p->NextWinPoints(), &p->NextTreadmillPoints()}) {
            for (const Ref<BotPoint>& next : *list) {
                ASSERT_TRUE(next) << name << " links a missing point";
                // GetPosition picks a place within the point's area, so one run tries one pair of
                // places per link. A path that gets only part of the way is not Complete and
                // fails.
                NavPath path = nav.FindPath(p->GetPosition(), next->GetPosition());
                EXPECT_EQ(path.status, NavPathStatus::Complete) << name << " -> " << next->Owner().Name();
            }
        }
        // A bot can always go on: a point is a Win point, or links onward.
        if (p->PointType() != BotPointType::Win && p->PointType() != BotPointType::Treadmill) {
            EXPECT_TRUE(p->HasNextMovePoint() || p->HasNextWinPoint()) << name << " is a dead end";
        }
    }
    // The sum over the entry points is the number of bots the world keeps alive.
    EXPECT_GE(spawnTotal, 8);
    EXPECT_LE(spawnTotal, 12);

    // From every Entry point some Win point is reachable along the links, and every Move point reaches one too.
    for (BotPoint* p : BotPoint::ActivePoints()) {
        if (p->PointType() == BotPointType::Win || p->PointType() == BotPointType::Treadmill) continue;
        std::set<const BotPoint*> seen;
        std::vector<const BotPoint*> open{p};
        bool reachesWin = false;
        while (!open.empty() && !reachesWin) {
            const BotPoint* at = open.back();
            open.pop_back();
            // Move links may form loops. A point seen before is skipped, so the search ends even
            // when a loop never leads to a win.
            if (!seen.insert(at).second) continue;
            reachesWin = at->HasNextWinPoint();
            // Get cannot yield null here, since the first loop has already ended the test on a
            // missing link.
            for (const Ref<BotPoint>& next : at->NextMovePoints()) open.push_back(next.Get());
        }
        EXPECT_TRUE(reachesWin) << p->Owner().Name();
    }
    ASSERT_NE(BotSystem::Ins(), nullptr);
}

// Every world of the build, after the boot scene.
std::vector<std::string> WorldScenes() {
    // The parameter list is built outside any fixture, before SetUp has made a content current, so
    // it opens its own.
    Content content(CLACKRUN_SOURCE_DIR "/content");
    std::vector<std::string> scenes = content.BuildScenes();
    // Erasing the first element of an empty vector is undefined, hence the check.
    if (!scenes.empty()) scenes.erase(scenes.begin());
    return scenes;
}

INSTANTIATE_TEST_SUITE_P(Worlds, BotWorldGraphTest, ::testing::ValuesIn(WorldScenes()));

}  // namespace
}  // namespace clackrun
