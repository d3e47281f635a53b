// A frame of the game over a floor of separate keycap objects, without GL: each
// key is a trigger that sinks its cap while touched, a solid body, a keycap
// renderer and a letter renderer; a capsule runs over them with the camera
// behind it. The frame's cost must follow what is seen and touched, not how
// many keys exist.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTypes.h"

namespace clackrun {
namespace {

constexpr float kPitch = 0.55f;  // metres between key centres
constexpr double kFrame = 1.0 / 60;

// Sinks the cap while something is on the key.
class KeyPress final : public Component, public ITriggerListener {
public:
    // No field is declared here, so cap is set directly by the Game constructor once the key's cap
    // object exists.
    static void Describe(Type<KeyPress>& type) { type.Base<Component>(); }
    // Enter and exit set fixed heights rather than adding to the last one, so a repeated call
    // leaves the cap where it already is.
    void OnTriggerEnter(Collider&) override { Press(-0.08f); }
    void OnTriggerExit(Collider&) override { Press(0); }
    Ref<Transform> cap;

private:
    // The height is local to the key. The letter hangs under the cap and sinks with it, while the
    // solid body is a sibling and stays put, so the ground under the capsule does not move.
    void Press(float y) { cap->SetLocalPosition({0, y, 0}); }
};

struct Game {
    std::unique_ptr<Runtime> runtime;
    RenderSystem* render = nullptr;
    std::unique_ptr<Mesh> keycap = MeshBuilder::Keycap();
    std::unique_ptr<Mesh> keycapFar;
    std::unique_ptr<Mesh> plate = MeshBuilder::Plane({0.34f, 0.34f});
    Material body{"Standard"};
    Material letter{"QZL/KeyCap/Letter Instanced"};
    SceneObject* runner = nullptr;
    CharacterController* capsule = nullptr;
    Transform* eye = nullptr;
    float angle = 0;
    float vy = 0;

    explicit Game(int keys) {
        // The registry is global to the process, but a Game is built for each run of the benchmark
        // function, so the types are added by the first one alone.
        static bool registered = false;
        if (!registered) {
            RegisterSceneTypes(TypeRegistry::Global());
            RegisterPhysicsTypes(TypeRegistry::Global());
            RegisterRenderTypes(TypeRegistry::Global());
            TypeRegistry::Global().Add<KeyPress>("KeyPress");
            registered = true;
        }
        Shader::SetContentRoot(CLACKRUN_SOURCE_DIR "/content");
        KeycapShape coarse;
        coarse.cornerSegments = coarse.bevelSegments = 1;
        keycapFar = MeshBuilder::Keycap(coarse);
        body.letters = true;
        letter.letters = true;
        runtime = std::make_unique<Runtime>();
        PhysicsSystem::Install(*runtime);
        render = &runtime->AddSystem(std::make_unique<RenderSystem>());
        render->World().drawDistance = 25;
        runtime->CreateScene("Floor");

        const Color palette[] = {{1, 0.42f, 0.55f, 1}, {1, 0.78f, 0.25f, 1}, {0.35f, 0.8f, 1, 1}};
        // The floor is square, so the count is rounded to a whole side: 10000 gives 100 x 100
        // keys, while 100000 gives 316 x 316 = 99856.
        const int side = static_cast<int>(std::lround(std::sqrt(keys)));
        SceneObject& floor = SceneObject::Create("Floor");
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x) {
                SceneObject& key = SceneObject::Create("Key", &floor.GetTransform());
                // The key stays inactive until its colliders are sized, its renderers filled in
                // and KeyPress has its cap, and then goes live as a whole at the end of the loop
                // body.
                key.SetActive(false);
                key.SetStatic(true);
                key.GetTransform().SetPosition({x * kPitch, 0, z * kPitch});
                auto& trigger = key.AddComponent<BoxCollider>();
                trigger.isTrigger = true;
                // The trigger is as wide as the pitch, so neighbours meet without a gap. It covers
                // heights 0.15 to 0.45, starting where the solid box (-0.15 to 0.15) ends, so a
                // capsule standing on the key is inside it.
                trigger.size = {kPitch, 0.3f, kPitch};
                trigger.center = {0, 0.3f, 0};
                SceneObject& solid = SceneObject::Create("Body", &key.GetTransform());
                auto& box = solid.AddComponent<BoxCollider>();
                box.size = {kPitch, 0.3f, kPitch};
                box.center = {0, 0.0f, 0};
                SceneObject& cap = SceneObject::Create("Cap", &key.GetTransform());
                auto& capRenderer = cap.AddComponent<MeshRenderer>();
                capRenderer.SetMesh(keycap.get());
                capRenderer.farMesh = keycapFar.get();
                capRenderer.nearDistance = 8;
                capRenderer.material = &body;
                // The z term is a multiple of 3 and drops out, so the colour depends on x alone: x
                // = 4, z = 9 gives 55 % 3 = 1, the same as 4 % 3.
                capRenderer.color = palette[(x * 7 + z * 3) % 3];
                SceneObject& face = SceneObject::Create("Letter", &cap.GetTransform());
                // Relative to the cap, so a pressed key carries its letter from 0.301 down to
                // 0.221 above the key's origin.
                face.GetTransform().SetLocalPosition({0, 0.301f, 0});
                auto& letterRenderer = face.AddComponent<MeshRenderer>();
                letterRenderer.SetMesh(plate.get());
                letterRenderer.material = &letter;
                letterRenderer.letter = (x * 5 + z * 11) % 26;
                key.AddComponent<KeyPress>().cap = cap.GetTransform();
                for (SceneObject* o : {&key, &solid, &cap, &face}) o->SetStatic(true);
                key.SetActive(true);
            }
        runner = &SceneObject::Create("Runner");
        runner->SetActive(false);
        // At angle 0 this is (37, 1, 27), above the solid tops at 0.15, so the capsule has to fall
        // before it is grounded.
        runner->GetTransform().SetPosition(Position());
        capsule = &runner->AddComponent<CharacterController>();
        capsule->radius = 0.3f;
        capsule->height = 1.6f;
        capsule->skinWidth = 0.015f;
        runner->SetActive(true);
        SceneObject& cam = SceneObject::Create("Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        eye = &cam.GetTransform();
        for (int i = 0; i < 120; ++i) Frame();  // land, and let the chunks fill their caches
    }

    // A circle of 10 m radius about a point 12 m into the floor, whatever its size.
    glm::vec3 Centre() const { return {27, 0, 27}; }
    // x and z stay between 17 and 37, inside the smaller floor's 54.45 m side, so the same circle
    // fits both sizes. Only the starting place comes from here; afterwards the capsule goes where
    // Move takes it.
    glm::vec3 Position() const { return Centre() + glm::vec3(10 * std::cos(angle), 1.0f, 10 * std::sin(angle)); }

    void Frame() {
        // Arc length over radius: 8 m/s for 1/60 s on a 10 m circle is 0.0133 rad, so a lap takes
        // about 471 frames.
        angle += static_cast<float>(8 * kFrame / 10);
        glm::vec3 run = glm::vec3(-std::sin(angle), 0, std::cos(angle)) * 8.0f;
        // On the ground a steady -2 m/s presses the capsule down to keep contact. In the air the
        // fall gains 0.5 m/s a frame. The grounded state is the one left by the previous frame's
        // Move.
        vy = capsule->IsGrounded() ? -2.0f : vy - 30 * static_cast<float>(kFrame);
        capsule->Move((run + glm::vec3(0, vy, 0)) * static_cast<float>(kFrame));
        glm::vec3 p = runner->GetTransform().Position();
        // This points the way the runner is heading, so subtracting it puts the eye 4.5 m behind
        // and adding it aims 3 m ahead. run has a length of 8, so normalizing it cannot divide by
        // zero.
        glm::vec3 back = glm::normalize(run);
        eye->SetPosition(p - back * 4.5f + glm::vec3(0, 3.2f, 0));
        eye->LookAt(p + back * 3.0f);
        runtime->Frame(kFrame);
    }
};

void BM_KeycapFloorFrame(benchmark::State& state) {
    auto start = std::chrono::steady_clock::now();
    Game game(static_cast<int>(state.range(0)));
    // Building includes the 120 warm-up frames run by the constructor, not just the creation of
    // the keys.
    state.counters["buildMs"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (auto _ : state) game.Frame();
    state.counters["drawCalls"] = game.render->DrawCalls();
    state.counters["triangles"] = static_cast<double>(game.render->Triangles());
    // A 0 here means the run ended with the capsule in the air, so its timings may not describe
    // running over keys.
    state.counters["grounded"] = game.capsule->IsGrounded() ? 1 : 0;
    state.counters["keys"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_KeycapFloorFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace clackrun

BENCHMARK_MAIN();
