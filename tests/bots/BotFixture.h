/*
 * Gives bot tests a running world without a scene file: SetUp installs navigation, bakes the floor
 * and fills the animator controller and the skins, after which tests build points, link them and
 * spawn bots. Spawn listens for the despawn signal, notes the bot and its position and destroys
 * the object, while StepFor and StepUntil move game time on. Templates and bots refer to the
 * config, controller, profile and skins held here, so these must outlive the live objects.
 */
#pragma once
// Bots on a small navigation mesh: a 20 x 20 m floor round the origin (top at
// y = 0) and, 4 m past its +X edge, an island joined only by a jump link from
// (9, 0, 0) to (15, 0, 0). Points, a bot template and a skin catalog of three
// figures are built in code; the template is the shipped bot's make-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/GameTypes.h"
#include "bots/combat/BotDamageReceiver.h"
#include "bots/core/BotActor.h"
#include "bots/core/BotBrain.h"
#include "bots/core/BotConfig.h"
#include "bots/core/BotPoint.h"
#include "bots/core/BotSystem.h"
#include "bots/movement/BotNavMotor.h"
#include "bots/names/BotNameDatabase.h"
#include "bots/names/BotNameSystem.h"
#include "bots/names/BotNameTag.h"
#include "bots/visual/BotAnimationDriver.h"
#include "bots/visual/BotSkinRandomizer.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/render/WorldText.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "player/PlayerAnimationProfile.h"
#include "player/SkinData.h"
#include "player/SkinDatabase.h"

namespace clackrun::testing {

class BotTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Types and the navigation system have to be in place first: BakeFloor adds its mesh to
        // the current NavigationSystem.
        RegisterGameTypes();
        NavigationSystem::Install(*runtime);
        BakeFloor();
        // Parameters only, with no layers or states. A test that needs states adds them before it
        // spawns, and without them a death falls back to its trigger.
        for (const char* p : {"Speed", "MovePlaybackSpeed"})
            controller.parameters.push_back({p, AnimatorParameterType::Float});
        for (const char* p : {"IsGrounded", "IsFalling"})
            controller.parameters.push_back({p, AnimatorParameterType::Bool});
        for (const char* p : {"Jump", "DieBack", "DieFront"}) {
            controller.parameters.push_back({p, AnimatorParameterType::Trigger});
        }
        profile.ID = "boy";
        profile.animatorController = controller;
        for (const char* id : {"skin_a", "skin_b", "skin_c"}) {
            // Held by pointer so that a skin keeps its address while the vector grows; the catalog
            // refers to these same objects.
            auto& skin = skins.emplace_back(std::make_unique<SkinData>());
            skin->ID = id;
            skin->skinPrefab = Figure(id, true);
            db.Datas.push_back(*skin);
        }
    }
    void TearDown() override {
        // Live objects go before the records and templates they point at.
        runtime.reset();
        AppTest::TearDown();
    }

    void BakeFloor() {
        NavGeometry g;
        // The box is centred at y = -0.25 and 0.5 high, which puts its top at 0.
        g.AddBox(glm::mat4(1), {0, -0.25f, 0}, {20, 0.5f, 20});
        // Centred at x = 17 and 6 wide, the island runs from x = 14 to 20, while the floor ends at
        // 10.
        g.AddBox(glm::mat4(1), {17, -0.25f, 0}, {6, 0.5f, 6});
        NavLinkDesc link;
        // Both link ends lie 1 m inside their edges (9 against 10, 15 against 14), well clear of
        // the 0.3 m agent radius.
        link.start = {9, 0, 0};
        link.end = {15, 0, 0};
        link.radius = 0.5f;
        link.bidirectional = true;
        NavBakeSettings s;
        s.agent.radius = 0.3f;
        s.agent.height = 1.4f;
        s.cellSize = 0.2f;
        s.cellHeight = 0.1f;
        mesh = NavMeshBuilder::Bake(g, s, {link});
        ASSERT_TRUE(mesh);
        NavigationSystem::Current().AddMesh(this, mesh);
    }

    // A model template: an Animator on a child, as the shipped skins have on their root.
    SceneObject* Figure(const std::string& name, bool withAnimator) {
        auto root = SceneObject::CreateDetached(name);
        auto body = SceneObject::CreateDetached("Body");
        if (withAnimator) body->AddComponent<Animator>();
        // Body is handed over here, so its Animator has to be added before this line.
        root->GetTransform().Adopt(std::move(body));
        root->MarkTemplate();
        templates.push_back(std::move(root));
        // The pointer stays good as long as the fixture, which owns the template.
        return templates.back().get();
    }

    BotPoint& Point(const std::string& name, glm::vec3 at, BotPointType type = BotPointType::Move, int count = 1) {
        SceneObject& o = SceneObject::Create(name);
        // Kept inactive until type, count and position are set, so that whatever runs on
        // activation sees the final values and not the defaults.
        o.SetActive(false);
        o.GetTransform().SetPosition(at);
        BotPoint& p = o.AddComponent<BotPoint>();
        p.pointType = type;
        p.spawnCount = count;
        o.SetActive(true);
        return p;
    }

    // Appends one-way links: a list keeps what it already holds, and a path back needs a second
    // call on the other point's list.
    static void Link(std::vector<Ref<BotPoint>>& list, std::initializer_list<BotPoint*> points) {
        for (BotPoint* p : points) list.emplace_back(p);
    }

    // The bot template; `omit` leaves one actor reference unset ("brain", "motor", "skin", "driver").
    BotActor& Template(const std::string& omit = "") {
        auto root = SceneObject::CreateDetached("Bot");
        auto visual = SceneObject::CreateDetached("Visual");
        visual->AddComponent<Animator>();  // the placeholder model, replaced when dressed
        // Taken before the move on the next line, which leaves `visual` empty; the Transform
        // itself stays where it is inside the object.
        Transform& visualRoot = visual->GetTransform();
        root->GetTransform().Adopt(std::move(visual));
        auto& agent = root->AddComponent<NavMeshAgent>();
        auto& motor = root->AddComponent<BotNavMotor>();
        motor.agent = agent;
        auto& actor = root->AddComponent<BotActor>();
        auto& brain = root->AddComponent<BotBrain>();
        auto& driver = root->AddComponent<BotAnimationDriver>();
        auto& skin = root->AddComponent<BotSkinRandomizer>();
        skin.visualRoot = visualRoot;
        skin.animationDriver = driver;
        skin.skinDatabase = db;
        skin.animationProfiles.emplace_back(profile);
        root->AddComponent<BotDamageReceiver>().actor = actor;
        // Only the actor's reference is left out. The component stays on the object, so a test
        // sees an unassigned field and not a missing part.
        if (omit != "brain") actor.brain = brain;
        if (omit != "motor") actor.motor = motor;
        if (omit != "skin") actor.skinRandomizer = skin;
        if (omit != "driver") actor.animationDriver = driver;
        root->MarkTemplate();
        templates.push_back(std::move(root));
        // Still valid after the move above, because moving the pointer into the list does not move
        // the object.
        return actor;
    }

    BotSystem& Spawner(bool spawnOnStart = true) {
        SceneObject& o = SceneObject::Create("Bots");
        // Inactive while the fields are filled in, so that a spawn on start finds its prefab and
        // config.
        o.SetActive(false);
        BotSystem& system = o.AddComponent<BotSystem>();
        system.botPrefab = Template();
        system.botConfig = config;
        system.spawnOnStart = spawnOnStart;
        o.SetActive(true);
        return system;
    }

    // A bot spawned by hand, outside any spawner.
    BotActor& Spawn(BotPoint& entry, BotActor* prefab = nullptr) {
        // Each call without a prefab builds a new template, so changes made to one template do not
        // reach bots spawned later by default.
        if (!prefab) prefab = &Template();
        glm::vec3 at = entry.GetPosition();
        SceneObject& o = SceneObject::Instantiate(prefab->Owner(), at, glm::quat(1, 0, 0, 0));
        BotActor& bot = *o.GetComponent<BotActor>();
        // As the spawner does: the object goes at the end of the frame.
        bot.Despawned.Add([this](BotActor& b) {
            // A repeated signal from the same bot is dropped, so the list holds bots and not
            // signals, and Destroy is asked for once.
            if (std::find(despawned.begin(), despawned.end(), &b) != despawned.end()) return;
            despawned.push_back(&b);
            // Copied now, while the bot still exists.
            despawnedAt.push_back(b.GetTransform().Position());
            SceneObject::Destroy(b.Owner());
        });
        // Comes after the handler is attached, so a despawn during set-up would be noted too. The
        // config goes in by address and must therefore stay alive.
        bot.Initialize(&config, &entry, at);
        return bot;
    }

    void StepFor(double seconds) {
        // Measured in game time and rounded up to whole frames: the last step is the one that
        // reaches or passes the end.
        double end = Time::GameTime() + seconds;
        while (Time::GameTime() < end) Step();
    }
    template <class F>
    bool StepUntil(F&& done, double seconds) {
        double end = Time::GameTime() + seconds;
        while (Time::GameTime() < end) {
            // Asked before stepping, so a condition that already holds costs no frame.
            if (done()) return true;
            Step();
        }
        // Asked once more, because the last step may have been the one that fulfilled it. A
        // callback that counts or records has to allow for this extra call.
        return done();
    }
    template <class S>
    static bool InState(const BotActor& bot) {
        auto* machine = bot.Brain()->Machine();
        // A brain without a machine is in no state, so the answer is false and nothing is
        // dereferenced.
        return machine && dynamic_cast<S*>(machine->CurrentState()) != nullptr;
    }

    std::shared_ptr<NavMesh> mesh;
    BotConfig config;
    AnimatorController controller;
    PlayerAnimationProfile profile;
    std::vector<std::unique_ptr<SkinData>> skins;
    SkinDatabase db;
    std::vector<std::unique_ptr<SceneObject>> templates;
    std::vector<BotActor*> despawned;  // compare only: they are gone after their frame
    std::vector<glm::vec3> despawnedAt;
};

}  // namespace clackrun::testing
