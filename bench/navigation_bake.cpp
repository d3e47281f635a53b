// How long a 40 x 400 m course takes to bake, and a path along it.
#include "../tests/engine/navigation/NavTestWorld.h"
#include "engine/navigation/NavMeshQuery.h"

#include <benchmark/benchmark.h>

namespace clackrun {
namespace {

void BakeCourse(benchmark::State& state) {
    NavGeometry course = navtest::CourseGeometry();
    for (auto _ : state) {
        auto mesh = NavMeshBuilder::Bake(course, NavBakeSettings{});
        benchmark::DoNotOptimize(mesh);
    }
}
BENCHMARK(BakeCourse)->Unit(benchmark::kMillisecond);

void PathAlongCourse(benchmark::State& state) {
    auto mesh = NavMeshBuilder::Bake(navtest::CourseGeometry(), NavBakeSettings{});
    NavMeshQuery query(mesh);
    for (auto _ : state) {
        NavPath path = query.FindPath({0, 0, 1}, {0, 2.1f, 399});
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(PathAlongCourse)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace clackrun

BENCHMARK_MAIN();
