/*
 * Runs the navigation components on scene objects in a stepped runtime. Box shapes and a link are
 * placed first; a surface that becomes active then bakes them into a mesh and puts it in play with
 * the NavigationSystem. Agents find their place on that mesh, walk it as the runtime steps and
 * carry their objects along. The order matters: geometry, then surface, then agent.
 */
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/scene/SceneObject.h"

#include "engine/scene/SceneFixture.h"

#include <glm/gtc/constants.hpp>

namespace clackrun {
namespace {

// A box shape for bakes, standing in for a collider.
class ShapeBox : public Component, public NavGeometrySource {
public:
    static void Describe(Type<ShapeBox>& type) { type.Base<Component>().Field("size", &ShapeBox::size); }
    void CollectNavGeometry(NavGeometry& out) const override {
        // The box is centred on the object's origin, and size is its full extent, not half of it.
        // The object's transform places it in the world.
        out.AddBox(GetTransform().LocalToWorld(), glm::vec3(0), size);
    }
    glm::vec3 size{1};
};

class NavComponentsTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // SetUp runs for each test but the type registry is global, so the flag keeps the types
        // from being added a second time.
        static bool registered = false;
        if (!registered) {
            RegisterNavigationTypes(TypeRegistry::Global());
            TypeRegistry::Global().Add<ShapeBox>("ShapeBox");
            registered = true;
        }
        NavigationSystem::Install(*runtime);
        runtime->CreateScene("Level");
        // The floor with its hole, and the platform up the link (as in NavTestWorld.h).
        Slab("Floor A", {-10, -0.5f, -10}, {10, 0, -2});
        Slab("Floor B", {-10, -0.5f, 2}, {10, 0, 10});
        Slab("Floor C", {-10, -0.5f, -2}, {-2, 0, 2});
        Slab("Floor D", {2, -0.5f, -2}, {10, 0, 2});
        Slab("Platform", {14, 1.5f, -3}, {20, 2, 3});
        SceneObject& jump = SceneObject::Create("Jump");
        jump.GetTransform().SetPosition({12, 1, 0});
        link = &jump.AddComponent<NavMeshLink>();
        // Both points are local to the object at (12, 1, 0), so the link runs from (9, 0, 0) on
        // the floor to (15, 2, 0) on the platform, and only in that direction.
        link->startPoint = {-3, -1, 0};
        link->endPoint = {3, 1, 0};
        link->bidirectional = false;
    }
    SceneObject& Slab(const char* name, glm::vec3 min, glm::vec3 max) {
        SceneObject& o = SceneObject::Create(name);
        // The box is centred on its object, so the object goes to the midpoint. Floor B, from
        // (-10, -0.5, 2) to (10, 0, 10), sits at (0, -0.25, 6) with size (20, 0.5, 8).
        o.GetTransform().SetPosition((min + max) * 0.5f);
        o.AddComponent<ShapeBox>().size = max - min;
        return o;
    }
    NavMeshSurface& AddSurface(SceneObject& on) {
        // Set up before it is enabled, as content loading does.
        on.SetActive(false);
        auto& surface = on.AddComponent<NavMeshSurface>();
        surface.agentRadius = 0.4f;
        surface.cellSize = 0.2f;
        surface.cellHeight = 0.1f;
        surface.tileSize = 16;
        // This is where the bake happens, with the settings above and whatever geometry the scene
        // holds by now. Tests read Mesh() right after, without a step or a call to Bake.
        on.SetActive(true);
        return surface;
    }
    NavMeshAgent& AddAgent(glm::vec3 at) {
        SceneObject& bot = SceneObject::Create("Bot");
        bot.GetTransform().SetPosition(at);
        bot.SetActive(false);
        auto& agent = bot.AddComponent<NavMeshAgent>();
        agent.acceleration = 20;
        agent.angularSpeed = 720;
        // Becoming active puts the agent on the mesh near its object, so the position is set
        // before this and the surface must already be in play.
        bot.SetActive(true);
        return agent;
    }
    // Steps before it asks, so done runs after each step; tests also use it to watch what happens
    // on the way.
    bool StepUntil(float seconds, const std::function<bool()>& done) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            Step();
            if (done()) return true;
        }
        return false;
    }
    static bool Arrived(const NavMeshAgent& a) {
        return !a.PathPending() && a.PathStatus() == NavPathStatus::Complete &&
               a.RemainingDistance() <= a.stoppingDistance + 0.05f && glm::length(a.Velocity()) == 0;
    }

    NavMeshLink* link = nullptr;
};

TEST_F(NavComponentsTest, AnAgentWalksItsObjectOverTheBakedLink) {
    NavMeshSurface& surface = AddSurface(SceneObject::Create("Navigation"));
    ASSERT_TRUE(surface.Mesh());
    EXPECT_EQ(surface.Mesh()->LinkCount(), 1);
    EXPECT_EQ(NavigationSystem::Current().MeshCount(), 1u);
    // The gap between floor and platform is crossed only by the link, so a path here shows that
    // the link was baked in.
    EXPECT_TRUE(NavigationSystem::Current().HasPath({-5, 0, -5}, {17, 2, 0}));

    NavMeshAgent& agent = AddAgent({-5, 0.5f, -5});
    ASSERT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.GetTransform().Position().y, 0, 1e-3);  // stood on the mesh
    ASSERT_TRUE(agent.SetDestination({17, 2, 1}));
    uint32_t linkSeen = 0;
    ASSERT_TRUE(StepUntil(20, [&] {
        // The id has to be noted during the crossing, because the agent is off the link again by
        // the time it arrives.
        if (agent.IsOnOffMeshLink()) linkSeen = agent.CurrentOffMeshLinkData().userId;
        return Arrived(agent);
    }));
    EXPECT_EQ(linkSeen, link->LinkId());
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), glm::vec3(17, 2, 1)), 0.05f);
    // The last leg ran from the link's end, (15, 2, 0), toward +X.
    EXPECT_GT(agent.GetTransform().Forward().x, 0.8f);
}

TEST_F(NavComponentsTest, TheOwnerCarriesItOverALinkAndTheAgentGoesOnFromTheEnd) {
    AddSurface(SceneObject::Create("Navigation"));
    NavMeshAgent& agent = AddAgent({-5, 0, -5});
    agent.autoTraverseOffMeshLink = false;
    ASSERT_TRUE(agent.SetDestination({17, 2, 1}));
    ASSERT_TRUE(StepUntil(10, [&] { return agent.IsOnOffMeshLink(); }));

    // The owner's jump: the agent leaves the object alone while it moves it.
    NavOffMeshLinkData data = agent.CurrentOffMeshLinkData();
    agent.updatePosition = false;
    for (int i = 1; i <= 10; ++i) {
        // Runs from 0.1 to 1 over ten steps, and the sine adds a hop that peaks at 1 unit halfway.
        // The agent stays on the link throughout, since only CompleteOffMeshLink ends the
        // crossing.
        float u = float(i) / 10;
        agent.GetTransform().SetPosition(glm::mix(data.startPos, data.endPos, u) +
                                         glm::vec3(0, std::sin(u * 3.14159f), 0));
        Step();
        EXPECT_TRUE(agent.IsOnOffMeshLink());
    }
    agent.GetTransform().SetPosition(data.endPos);
    // Object and agent are both brought to the end before updatePosition goes back on, so the
    // agent has no old position to pull the object back to.
    agent.SetNextPosition(data.endPos);
    agent.updatePosition = true;
    agent.CompleteOffMeshLink();
    ASSERT_TRUE(StepUntil(10, [&] { return Arrived(agent); }));
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), glm::vec3(17, 2, 1)), 0.05f);
}

TEST_F(NavComponentsTest, MovedByHandTheAgentFollowsAndKeepsItsDestination) {
    AddSurface(SceneObject::Create("Navigation"));
    NavMeshAgent& agent = AddAgent({-5, 0, -5});
    agent.baseOffset = 0.5f;
    // The offset was changed after the agent had been placed, and the warp applies it: mesh height
    // 0 plus 0.5.
    ASSERT_TRUE(agent.Warp({-5, 0, -5}));
    EXPECT_NEAR(agent.GetTransform().Position().y, 0.5f, 1e-3);
    ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
    Step(10);
    // A teleport: the agent goes with the object and walks on from there.
    agent.GetTransform().SetPosition({-5, 0.5f, 5});
    // The agent picks up the object's new place during this step. NextPosition includes the base
    // offset, hence y = 0.5, and the destination set earlier still holds.
    Step();
    EXPECT_LT(glm::distance(agent.NextPosition(), glm::vec3(-5, 0.5f, 5)), 0.1f);
    ASSERT_TRUE(StepUntil(10, [&] { return Arrived(agent); }));
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), glm::vec3(5, 0.5f, 5)), 0.05f);
}

TEST_F(NavComponentsTest, ScopeLayersAndEnablingDecideWhatIsInPlay) {
    // Only what is under the surface's own object: the platform alone.
    SceneObject& platformRoot = SceneObject::Create("Raised");
    // The top face is at y = 1 and its middle is (33, 1, 3), the point sampled below.
    SceneObject& top = Slab("Top", {30, 0, 0}, {36, 1, 6});
    top.GetTransform().SetParent(&platformRoot.GetTransform());
    NavMeshSurface& local = AddSurface(platformRoot);
    local.childrenOnly = true;
    // Activating the surface has already baked the whole scene, so the narrower scope needs a
    // second bake to take effect.
    ASSERT_TRUE(local.Bake());
    NavMeshQuery query(local.Mesh());
    EXPECT_TRUE(query.SamplePosition({33, 1, 3}, 0.1f));
    EXPECT_FALSE(query.SamplePosition({-5, 0, -5}, 1.0f));

    // A layer left out of the mask is left out of the bake.
    top.SetLayer(4);
    // Every bit but that of layer 4. The slab is the only shape under this root, so nothing is
    // left to walk on and the bake fails with one log line.
    local.layerMask = ~(1 << 4);
    {
        LogCapture log;
        EXPECT_FALSE(local.Bake());
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    EXPECT_TRUE(local.Mesh());  // the old mesh stays

    // Disabled, the surface takes its mesh out of play and agents on it step off.
    NavMeshAgent& agent = AddAgent({33, 1, 3});
    ASSERT_TRUE(agent.IsOnNavMesh());
    local.SetEnabled(false);
    EXPECT_EQ(NavigationSystem::Current().MeshCount(), 0u);
    LogCapture log;
    // The mesh count drops as soon as the surface is disabled, but the agent is checked only after
    // a step, in which it finds its mesh gone.
    Step();
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({34, 1, 3}));
    local.SetEnabled(true);
    // The mask still leaves nothing to bake, so it is the mesh kept from before that comes back
    // into play. The agent rejoins it without a warp.
    Step();
    EXPECT_TRUE(agent.IsOnNavMesh());
}

}  // namespace
}  // namespace clackrun
