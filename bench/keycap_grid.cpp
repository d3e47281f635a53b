// A frame of a baked keycap grid, without GL: the chunk renderer culls the
// grid's chunks around the runner and queues direct instanced draws of what
// is left, and the frame's draw list is built. A grid of a million cells must
// cost about what one of ten thousand does: the frame follows what is seen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "app/GameTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "keycap/grid/KeyCapBakedData.h"
#include "keycap/grid/KeyCapChunkRenderer.h"
#include "keycap/grid/KeyCapVisualSource.h"

namespace clackrun {
namespace {

constexpr float kPitch = 0.55f;  // metres between cell centres
constexpr double kFrame = 1.0 / 60;

struct Grid {
    std::unique_ptr<Runtime> runtime;
    RenderSystem* render = nullptr;
    std::unique_ptr<Mesh> keycap = MeshBuilder::Keycap();
    std::unique_ptr<Mesh> keycapFar;
    std::unique_ptr<Mesh> plate = MeshBuilder::Plane({0.34f, 0.34f});
    // Held by pointer so that each material keeps its address when the vector grows; the
    // references handed to the renderer point at them.
    std::vector<std::unique_ptr<Material>> bodies;
    Material letter{"QZL/KeyCap/Letter Instanced"};
    KeyCapChunkRenderer* renderer = nullptr;
    Transform* runner = nullptr;
    Transform* eye = nullptr;
    float angle = 0;

    explicit Grid(int cells) {
        RegisterGameTypes();
        Shader::SetContentRoot(CLACKRUN_SOURCE_DIR "/content");
        KeycapShape coarse;
        coarse.cornerSegments = coarse.bevelSegments = 1;
        keycapFar = MeshBuilder::Keycap(coarse);
        letter.letters = true;
        const Color palette[] = {{1, 0.42f, 0.55f, 1},
                                 {1, 0.78f, 0.25f, 1},
                                 {0.35f, 0.8f, 1, 1},
                                 {0.55f, 0.9f, 0.45f, 1},
                                 {0.75f, 0.55f, 1, 1}};
        std::vector<Ref<Material>> materials;
        // bodies owns the materials and the local list only refers to them. Both follow the
        // palette's order, which is what a cell's material index counts in.
        for (const Color& c : palette) {
            bodies.push_back(std::make_unique<Material>("Standard"));
            bodies.back()->color = c;
            materials.emplace_back(bodies.back().get());
        }
        runtime = std::make_unique<Runtime>();
        render = &runtime->AddSystem(std::make_unique<RenderSystem>());
        runtime->CreateScene("Grid");

        SceneObject& visual = SceneObject::Create("Visual");
        // Makes a child of the visual object that holds a mesh and a height but has no renderer of
        // its own. The source below refers to these for the near body, the far body and the
        // letter.
        auto holder = [&](const char* name, Mesh* mesh, float y) {
            SceneObject& o = SceneObject::Create(name, &visual.GetTransform());
            o.GetTransform().SetLocalPosition({0, y, 0});
            o.AddComponent<MeshFilter>().mesh = Ref<Mesh>(mesh);
            return Ref<MeshFilter>(*o.GetComponent<MeshFilter>());
        };
        auto& source = visual.AddComponent<KeyCapVisualSource>();
        source.nearBody = holder("Near", keycap.get(), 0);
        source.farBody = holder("Far", keycapFar.get(), 0);
        source.letter = holder("Letter", plate.get(), 0.302f);

        const int side = static_cast<int>(std::lround(std::sqrt(cells)));
        std::vector<KeyCapCellData> list;
        // The casts come before the product so that it is worked out in size_t. Reserving up front
        // spares the list from regrowing on its way to a million cells.
        list.reserve(static_cast<size_t>(side) * static_cast<size_t>(side));
        // Cells are listed row by row. The material index is taken modulo 5 to stay within the
        // palette and the letter modulo 26: x = 4, y = 6 gives 46 % 5 = 1 and 86 % 26 = 8.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                list.emplace_back(KeyCapCoord{x, y}, glm::vec3(x * kPitch, 0, y * kPitch), Math::kIdentity,
                                  (x * 7 + y * 3) % 5, (x * 5 + y * 11) % 26, 0);
        SceneObject& grid = SceneObject::Create("Grid");
        // Kept inactive until the cells are set and the renderer is configured with its source,
        // materials and runner, so the grid does not go live half set up.
        grid.SetActive(false);
        auto& data = grid.AddComponent<KeyCapBakedData>();
        data.SetCells({kPitch, kPitch}, list);
        renderer = &grid.AddComponent<KeyCapChunkRenderer>();
        SceneObject& run = SceneObject::Create("Runner");
        runner = &run.GetTransform();
        runner->SetPosition(Position());
        // The runner must exist and be placed by now, as its transform is passed in. The camera
        // comes later and is handed over by ApplyRuntimePolicy, which repeats the 12 and 35 given
        // here; change them together.
        renderer->Configure(&data, &source, materials, &letter, 16, 12, 35, runner, false);
        grid.SetActive(true);

        SceneObject& cam = SceneObject::Create("Camera");
        cam.SetTag("MainCamera");
        auto& camera = cam.AddComponent<Camera>();
        renderer->ApplyRuntimePolicy(runner, &camera, 12, 35, true, KeyCapShadowCasting::Off, true);
        eye = &cam.GetTransform();
        // Half a second of warm-up, which moves the runner 0.4 rad along the circle. It runs
        // inside the constructor and so counts towards buildMs.
        for (int i = 0; i < 30; ++i) Frame();
    }

    // A circle of 10 m radius about a point 12 m into the grid, whatever its size.
    glm::vec3 Centre() const { return {22, 0, 22}; }
    // x and z stay between 12 and 32, while the smaller grid is 54.45 m a side, so both sizes are
    // crossed over the same cells.
    glm::vec3 Position() const { return Centre() + glm::vec3(10 * std::cos(angle), 0.3f, 10 * std::sin(angle)); }

    // There is no physics here: the runner is put exactly on the circle each frame. Runner and eye
    // are both moved before the runtime's frame, so that culling and drawing work from this
    // frame's places.
    void Frame() {
        angle += static_cast<float>(8 * kFrame / 10);
        glm::vec3 p = Position();
        // The circle's tangent, already of length 1, so the offsets below are plain metres. At
        // angle 0 the runner is at (32, 0.3, 22), the eye at (32, 3.5, 17.5) and its target at
        // (32, 0.3, 25).
        glm::vec3 run(-std::sin(angle), 0, std::cos(angle));
        runner->SetPosition(p);
        eye->SetPosition(p - run * 4.5f + glm::vec3(0, 3.2f, 0));
        eye->LookAt(p + run * 3.0f);
        runtime->Frame(kFrame);
    }
};

void BM_KeyCapGridFrame(benchmark::State& state) {
    auto start = std::chrono::steady_clock::now();
    Grid grid(static_cast<int>(state.range(0)));
    state.counters["buildMs"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (auto _ : state) grid.Frame();
    // The counters are read once after the loop, so the culling and instance figures describe the
    // state after the last frame and not an average over the run.
    const KeyCapChunkRenderer& r = *grid.renderer;
    state.counters["chunks"] = static_cast<double>(r.Chunks().size());
    state.counters["culled"] = r.CulledChunkCount;
    state.counters["instances"] = r.NearInstanceCount + r.FarInstanceCount;
    // The grid renderer's own count, to be set against drawCalls, which comes from the render
    // system as a whole.
    state.counters["gridDraws"] = r.DrawCallCount();
    state.counters["drawCalls"] = grid.render->DrawCalls();
    state.counters["cells"] = static_cast<double>(state.range(0));
}
// The sides are 100 and 1000 cells, both exact squares, so the cells counter matches what was
// built.
BENCHMARK(BM_KeyCapGridFrame)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace clackrun

BENCHMARK_MAIN();
