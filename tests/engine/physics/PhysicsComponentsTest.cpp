/*
 * Tests the physics components on real scene objects: who hears of trigger contacts, how the
 * character controller moves its object, and what queries and navigation bakes see. The fixture
 * installs a PhysicsSystem in the runtime, and helpers build zones, bots and players. Listeners
 * write each contact to a shared journal, which a test reads after stepping, either directly
 * through StepAndTake or through whole frames. The expected lines fix the order of delivery as
 * well as the content.
 */
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

#include "engine/scene/SceneFixture.h"

namespace clackrun {
namespace {

// Writes "<object> <enter|stay|exit> <other object>" to the journal.
class TriggerLog : public Component, public ITriggerListener {
public:
    static void Describe(Type<TriggerLog>& type) { type.Base<Component>(); }
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerStay(Collider& other) override { Note("stay", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    // Names the objects, not the colliders, so an object with two colliders in contact can produce
    // the same line twice.
    void Note(const char* kind, Collider& other) {
        testing::Journal().push_back(Owner().Name() + " " + kind + " " + other.Owner().Name());
    }
};

class PhysicsComponentsTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        static bool registered = false;
        // The type registry is global and outlasts each fixture, so the types go in once per
        // process, not once per test.
        if (!registered) {
            RegisterPhysicsTypes(TypeRegistry::Global());
            TypeRegistry::Global().Add<TriggerLog>("TriggerLog");
            registered = true;
        }
        physics = &PhysicsSystem::Install(*runtime);
        runtime->CreateScene("Level");
    }
    SceneObject& Box(const char* name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        // Size and trigger flag are set after the collider was added to an active object; Refresh
        // carries them over to physics.
        box.Refresh();
        return o;
    }
    SceneObject& Zone() {
        SceneObject& zone = Box("Zone", {0, 1, 0}, {2, 2, 2}, true);
        zone.AddComponent<TriggerLog>();
        return zone;
    }
    // A bot: a sphere on a kinematic body, moved by its transform.
    SceneObject& Bot(glm::vec3 position) {
        SceneObject& bot = SceneObject::Create("Bot");
        bot.GetTransform().SetPosition(position);
        bot.AddComponent<Rigidbody>();
        bot.AddComponent<SphereCollider>().radius = 0.3f;
        bot.AddComponent<TriggerLog>();
        return bot;
    }
    SceneObject& Player(glm::vec3 position) {
        SceneObject& player = SceneObject::Create("Player");
        player.GetTransform().SetPosition(position);
        player.SetActive(false);  // set up before it is enabled, as content loading does
        auto& cc = player.AddComponent<CharacterController>();
        cc.radius = 0.3f;
        cc.height = 1.8f;
        // Half the height, so the bottom of the capsule sits at the object's origin and the
        // object's position is that of the feet.
        cc.center = {0, 0.9f, 0};
        cc.skinWidth = 0.02f;
        player.SetActive(true);
        return player;
    }
    // Steps physics without running frames, then takes the lines written so far, so that each call
    // shows just what is new since the last one.
    std::vector<std::string> StepAndTake(int steps = 1) {
        for (int i = 0; i < steps; ++i) physics->Step();
        return Take();
    }

    PhysicsSystem* physics = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(PhysicsComponentsTest, TriggerContactsReachBothObjects) {
    Zone();
    SceneObject& bot = Bot({5, 1, 0});
    // The bot's sphere reaches from x = 4.7 to 5.3 and the zone ends at x = 1, so there is nothing
    // to report yet.
    EXPECT_EQ(StepAndTake(), Lines{});
    bot.GetTransform().SetPosition({0.5f, 1, 0});
    EXPECT_EQ(StepAndTake(), (Lines{"Zone enter Bot", "Bot enter Zone"}));
    EXPECT_EQ(StepAndTake(2), (Lines{"Zone stay Bot", "Bot stay Zone", "Zone stay Bot", "Bot stay Zone"}));
    bot.GetTransform().SetPosition({30, 1, 0});  // a teleport out
    EXPECT_EQ(StepAndTake(), (Lines{"Zone exit Bot", "Bot exit Zone"}));

    // Installed in the runtime, the steps come at 50 Hz: a second of frames is 50 stays.
    bot.GetTransform().SetPosition({0, 1, 0});
    // Uses up the enter lines, so that the frames that follow add stays alone.
    StepAndTake();
    Step(60);
    auto lines = Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Zone stay Bot"), 50);
}

TEST_F(PhysicsComponentsTest, LeavingTheWorldEndsContactsButDestructionIsSilent) {
    SceneObject& zone = Zone();
    SceneObject& bot = Bot({0, 1, 0});
    StepAndTake();

    // Disabling the collider leaves both objects active, so both sides hear the exit at the next
    // step.
    bot.GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(StepAndTake(), (Lines{"Zone exit Bot", "Bot exit Zone"}));
    bot.GetComponent<SphereCollider>()->SetEnabled(true);
    EXPECT_EQ(StepAndTake(), (Lines{"Zone enter Bot", "Bot enter Zone"}));

    // The inactive side hears nothing; the other still gets its exit.
    bot.SetActive(false);
    EXPECT_EQ(StepAndTake(), Lines{"Zone exit Bot"});
    bot.SetActive(true);
    EXPECT_EQ(StepAndTake(), (Lines{"Zone enter Bot", "Bot enter Zone"}));

    SceneObject::Destroy(bot);
    // Destroy is carried out at the flush. Without it the bot would still be there for the next
    // step.
    runtime->FlushDestroys();
    EXPECT_EQ(StepAndTake(), Lines{});
    // No exit was reported, yet the pair itself must be gone from the world.
    EXPECT_EQ(physics->World().TriggerPairCount(), 0u);
    (void)zone;
}

TEST_F(PhysicsComponentsTest, ListenersAddedOrRemovedBetweenContactsAreHeardOrNot) {
    // A collider keeps what it found for its contacts; a change of components
    // or of parent must show at the next contact.
    SceneObject& zone = Box("Zone", {0, 1, 0}, {2, 2, 2}, true);
    SceneObject& bot = Bot({0, 1, 0});
    // The zone has no listener yet, so just the bot's side writes a line.
    EXPECT_EQ(StepAndTake(), Lines{"Bot enter Zone"});
    zone.AddComponent<TriggerLog>();
    // The listener joined in the middle of the contact, so the zone's first line is a stay and not
    // an enter.
    EXPECT_EQ(StepAndTake(), (Lines{"Zone stay Bot", "Bot stay Zone"}));
    SceneObject::Destroy(*bot.GetComponent<TriggerLog>());
    runtime->FlushDestroys();
    EXPECT_EQ(StepAndTake(), Lines{"Zone stay Bot"});

    // A bare collider under the bot's body: the body's object hears for it.
    SceneObject& hand = SceneObject::Create("Hand");
    hand.AddComponent<SphereCollider>().radius = 0.2f;
    hand.GetTransform().SetPosition({0, 1, 0});
    hand.AddComponent<TriggerLog>();
    // Uses up what the hand reports on its own, so that the next step shows the effect of the new
    // parent.
    StepAndTake();
    hand.GetTransform().SetParent(&bot.GetTransform());
    // The bot lost its listener above and needs a new one to hear for its body.
    bot.AddComponent<TriggerLog>();
    Lines lines = StepAndTake();
    // The hand's own listener goes on hearing under the new parent, beside the body's.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Hand stay Zone"), lines.end());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Bot stay Zone"), 2);  // its own sphere and the hand's
}

TEST_F(PhysicsComponentsTest, ARestingColliderMovedByHandStartsMeetingTriggers) {
    Zone();
    // No rigid body: it starts as a resting body, which never meets a resting trigger.
    SceneObject& crate = Box("Crate", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(StepAndTake(), Lines{});
    // The crate was inside the zone from the start; being moved is what makes the contact begin.
    crate.GetTransform().SetPosition({0.2f, 1, 0});
    EXPECT_EQ(StepAndTake(), Lines{"Zone enter Crate"});
    // The crate has not moved since the last step, yet the contact goes on instead of ending once
    // it is at rest again.
    EXPECT_EQ(StepAndTake(), Lines{"Zone stay Crate"});
}

TEST_F(PhysicsComponentsTest, CharacterControllerMovesItsObject) {
    SceneObject& floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    floor.SetStatic(true);
    SceneObject& player = Player({0, 0.5f, 0});
    auto& cc = *player.GetComponent<CharacterController>();

    // Gives the frame a known length, which the velocity check below divides by.
    Time::BeginFrame(0.02);
    cc.Move({0, -1, 0});
    EXPECT_TRUE(cc.IsGrounded());
    // The move asked for 1 m down from 0.5 m; the floor stops it with the feet one skin width up.
    EXPECT_NEAR(player.GetTransform().Position().y, cc.skinWidth, 0.005f);
    cc.Move({1, -0.01f, 0});
    EXPECT_NEAR(player.GetTransform().Position().x, 1, 1e-3f);
    // Velocity is the distance moved over the frame's delta: 1 m in 0.02 s is 50 m/s.
    EXPECT_NEAR(cc.Velocity().x, 1 / Time::Delta(), 0.5f);

    // A hand move is a teleport the capsule follows.
    player.GetTransform().SetPosition({5, 3, 0});
    cc.Move({0, -5, 0});
    EXPECT_NEAR(player.GetTransform().Position().x, 5, 1e-3f);
    EXPECT_TRUE(cc.IsGrounded());

    // A step offset set at run time counts from the next move.
    Box("Kerb", {6.5f, 0.2f, 0}, {1, 0.4f, 4});
    cc.stepOffset = 0.1f;
    cc.Move({1, -0.01f, 0});
    // The kerb's near face is at x = 6 and it is 0.4 m high. A step offset of 0.1 can't clear it,
    // so the player stops a radius short, near 5.7; with 0.5 the next move lifts it on top.
    EXPECT_LT(player.GetTransform().Position().x, 6 - cc.radius + 0.01f);
    cc.stepOffset = 0.5f;
    cc.Move({0.3f, -0.01f, 0});
    EXPECT_NEAR(player.GetTransform().Position().y, 0.4f + cc.skinWidth, 0.01f);

    cc.SetEnabled(false);
    EXPECT_FALSE(cc.IsGrounded());
    float x = player.GetTransform().Position().x;
    EXPECT_EQ(cc.Move({1, 0, 0}), kCollisionNone);
    // Compared exactly, because a disabled controller should leave the position alone, not just
    // nearly so.
    EXPECT_EQ(player.GetTransform().Position().x, x);
}

TEST_F(PhysicsComponentsTest, QueriesFindCollidersWhereTheyAreNow) {
    SceneObject& wall = Box("Wall", {5, 1, 0}, {1, 2, 4});
    wall.SetLayer(3);
    // The layer is set on the object after its collider was made, so the collider is refreshed
    // before a query filters by it.
    wall.GetComponent<Collider>()->Refresh();
    // Its top is at y = 0.5, below the rays cast at y = 1, so it matters just for the overlaps at
    // the end.
    SceneObject& pad = Box("Pad", {0, 0.25f, 0}, {1, 0.5f, 1}, true);

    PhysicsHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, wall.GetComponent<Collider>());
    // The wall is 1 m thick around x = 5, so its near face is 4.5 m away.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // The mask clears bit 3, the wall's layer, and nothing else stands in the ray's way.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit, 100, ~(1u << 3)));

    // Moved this frame: a query sees the new place without waiting for a step.
    wall.GetTransform().SetPosition({8, 1, 0});
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

    // The contact sensor's overlap: triggers on request, with the controller off.
    SceneObject& player = Player({0, 0, 0});
    // The overlap below covers the same capsule as the player's controller, points 0.3 and 1.5 m
    // up with radius 0.3. The controller is switched off so that the result holds the pad alone.
    player.GetComponent<CharacterController>()->SetEnabled(false);
    auto found = Physics::OverlapCapsule({0, 0.3f, 0}, {0, 1.5f, 0}, 0.3f, kAllLayers, TriggerQuery::Collide);
    EXPECT_EQ(found, std::vector<Collider*>{pad.GetComponent<Collider>()});
    // Without the trigger argument the same query leaves the pad out.
    EXPECT_TRUE(Physics::OverlapCapsule({0, 0.3f, 0}, {0, 1.5f, 0}, 0.3f).empty());
}

TEST_F(PhysicsComponentsTest, ShapesFollowScaleAndDirection) {
    SceneObject& o = SceneObject::Create("Scaled");
    o.GetTransform().SetLocalScale({2, 1, 1});
    // Inactive while it is set up, so the fields are in place when the collider is enabled and no
    // Refresh is needed.
    o.SetActive(false);
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 3;
    capsule.direction = 0;  // along X, doubled by the scale
    o.SetActive(true);
    Bounds b = capsule.GetBounds();
    // The 3 m height lies along X and is doubled to 6. Across it, the diameter stays 1 because Y
    // is not scaled.
    EXPECT_NEAR(b.Size().x, 6, 0.01f);
    EXPECT_NEAR(b.Size().y, 1, 0.01f);

    auto& mesh = SceneObject::Create("Ramp").AddComponent<MeshCollider>();
    mesh.SetPlane({4, 4});
    mesh.Refresh();
    PhysicsHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &mesh);

    // Solid colliders give navigation bakes their triangles, facing out; triggers give none.
    NavGeometry geometry;
    Box("Solid", {0, 0, 0}, {1, 1, 1}).GetComponent<Collider>()->CollectNavGeometry(geometry);
    Box("Sensor", {0, 0, 0}, {1, 1, 1}, true).GetComponent<Collider>()->CollectNavGeometry(geometry);
    // Six faces of two triangles come from the solid box; had the trigger been collected as well,
    // there would be 24.
    EXPECT_EQ(geometry.TriangleCount(), 12u);
    MeshCollider cube;
    cube.SetBox({2, 2, 2});
    for (size_t i = 0; i < cube.triangles.size(); i += 3) {
        glm::vec3 a = cube.vertices[cube.triangles[i]], b = cube.vertices[cube.triangles[i + 1]],
                  c = cube.vertices[cube.triangles[i + 2]];
        // The cross product is the normal given by the winding order, and a + b + c points from
        // the cube's centre towards the triangle. On the face at x = 1 the normal is along +X and
        // the sum has x = 3, so the product is positive; a triangle wound the other way would make
        // it negative.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), a + b + c), 0) << "triangle " << i / 3;
    }

    const TypeInfo* info = TypeRegistry::Global().Find("CharacterController");
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->FindField("stepOffset"), nullptr);
    EXPECT_NE(info->FindField("isTrigger"), nullptr);
}

}  // namespace
}  // namespace clackrun
