// Building a frame's draw list over a resting keycap floor: the cost must follow
// what is visible, not how many keys exist.
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderWorld.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdlib>

namespace clackrun {
namespace {

struct Floor {
    std::unique_ptr<Mesh> nearMesh = MeshBuilder::Keycap();
    std::unique_ptr<Mesh> farMesh;
    std::unique_ptr<Mesh> blockMesh;
    std::unique_ptr<Material> material;
    RenderWorld world;
    CameraView camera;
    DrawList list;

    explicit Floor(int keys) {
        KeycapShape coarse;
        coarse.cornerSegments = coarse.bevelSegments = 1;
        farMesh = MeshBuilder::Keycap(coarse);
        KeycapShape block;
        block.radius = block.bevel = 0;
        blockMesh = MeshBuilder::Keycap(block);
        material = std::make_unique<Material>();  // drawn by name later; no shader needed to count
        const int side = static_cast<int>(std::lround(std::sqrt(keys)));
        world.chunkSize = static_cast<float>(std::getenv("CHUNK") ? std::atof(std::getenv("CHUNK")) : 4);

        const glm::vec4 palette[] = {{1, 0.4f, 0.5f, 1}, {1, 0.8f, 0.2f, 1}, {0.3f, 0.8f, 1, 1}};
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x) {
                Renderable r;
                r.levels = {DetailLevel{nearMesh.get(), 4}, DetailLevel{farMesh.get(), 10},
                            DetailLevel{blockMesh.get(), 1e30f}};
                r.material = material.get();
                r.isStatic = true;
                r.matrix = glm::translate(glm::mat4(1.0f), glm::vec3(x * 0.55f, 0, z * 0.55f));
                r.color = palette[(x * 7 + z * 3) % 3];
                r.letter = static_cast<float>((x + z) % 26);
                world.Add(r);
            }
        // The game's view: behind and above the runner, in the middle of the
        // smaller floor, so both floors show the same keys.
        world.drawDistance = 25;
        camera.position = {27, 4, 18};
        camera.LookAt({27, 0, 30});
        world.BuildDrawList(camera, list);  // the first frame fills the caches
    }
};

void BuildFloorDrawList(benchmark::State& state) {
    Floor floor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        floor.world.BuildDrawList(floor.camera, floor.list);
        benchmark::DoNotOptimize(floor.list.Calls().data());
    }
    state.counters["drawCalls"] = floor.list.DrawCallCount();
    state.counters["triangles"] = static_cast<double>(floor.list.TriangleCount());
    state.counters["visibleChunks"] = floor.world.Stats().visibleChunks;
}
BENCHMARK(BuildFloorDrawList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace clackrun

BENCHMARK_MAIN();
