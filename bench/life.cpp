// What the world's life costs a frame: the first world run headless with 12
// bots (its entry points are raised to that total) and its enemies, the main
// thread's CPU time a frame with the roots "Bots" and "Enemies" active, less
// that with both switched off. Blocks of frames alternate between the two so
// that drift in the rest of the world falls on both sides alike. A root the
// world lacks is left out (and named in the label).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppManager.h"
#include "app/GameHost.h"
#include "bots/core/BotPoint.h"
#include "bots/core/BotSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {
namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Called as each measured block begins and ends, so that a profiler can split
// its record there (callgrind: --dump-before=*BlockMark*).
__attribute__((noinline)) void BlockMark(bool active) {
    asm volatile("" : : "r"(active));
}

constexpr double kFrame = 1.0 / 60;
constexpr int kBlockFrames = 300;
// Blocks of each kind; CLACKRUN_LIFE_BLOCKS asks for fewer, for a run under a profiler.
const int kBlocks =
    std::getenv("CLACKRUN_LIFE_BLOCKS") ? std::max(1, std::atoi(std::getenv("CLACKRUN_LIFE_BLOCKS"))) : 16;
constexpr int kBots = 12;

// Raises the first entry point's count until the world keeps kBots alive.
void RaiseBotCount() {
    const auto& entries = BotPoint::ActiveEntryPoints();
    if (entries.empty() || !BotSystem::Ins()) return;
    int total = 0;
    for (BotPoint* entry : entries) total += entry->SpawnCount();
    if (total < kBots) entries.front()->spawnCount += kBots - total;
    BotSystem::Ins()->SpawnInitialBots();
}

void BotsAndEnemiesFrameCost(benchmark::State& state) {
    Log::SetStderr(false);
    std::string dir = (std::filesystem::temp_directory_path() / "clackrun-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        GameHost game;
        GameOptions options;
        options.dataDir = dir;
        options.silent = true;
        options.seed = 7;
        std::string error;
        if (!game.Start(options, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < 60 * 120 && !game.InControl(); ++i) game.Frame(kFrame);
        if (!game.InControl()) {
            state.SkipWithError("not in control within 120 s");
            return;
        }
        RaiseBotCount();
        // Let every bot spawn and the enemies settle.
        for (int i = 0; i < 60 * 15; ++i) game.Frame(kFrame);
        std::vector<Ref<SceneObject>> roots;
        std::string label;
        for (const char* name : {"Bots", "Enemies"}) {
            if (SceneObject* root = SceneObject::Find(name)) {
                roots.emplace_back(root);
                label += label.empty() ? name : std::string("+") + name;
            }
        }
        if (roots.empty()) {
            state.SkipWithError("the world has neither Bots nor Enemies");
            return;
        }
        auto setActive = [&](bool active) {
            for (auto& root : roots) {
                if (root) root->SetActive(active);
            }
        };
        double on = 0, off = 0;
        std::vector<double> pairCosts;  // ms a frame, one per pair of blocks
        size_t liveBots = 0;            // at the end of each active block, summed
        for (auto _ : state) {
            for (int block = 0; block < 2 * kBlocks; ++block) {
                bool active = block % 2 == 0;
                setActive(active);
                for (int i = 0; i < 30; ++i) game.Frame(kFrame);  // settle after the switch
                BlockMark(active);
                double begin = ThreadCpuSeconds();
                for (int i = 0; i < kBlockFrames; ++i) game.Frame(kFrame);
                double spent = ThreadCpuSeconds() - begin;
                BlockMark(!active);
                (active ? on : off) += spent;
                if (active) {
                    pairCosts.push_back(1000 * spent / kBlockFrames);
                } else {
                    pairCosts.back() -= 1000 * spent / kBlockFrames;
                }
                if (active && BotSystem::Ins()) liveBots += BotSystem::Ins()->ActiveBots().size();
            }
        }
        setActive(true);
        double frames = double(kBlocks * kBlockFrames) * double(state.iterations());
        state.counters["with_ms"] = 1000 * on / frames;
        state.counters["without_ms"] = 1000 * off / frames;
        state.counters["cost_ms"] = 1000 * (on - off) / frames;
        // The median pair, which a burst of load on the machine in one block does not move.
        std::sort(pairCosts.begin(), pairCosts.end());
        state.counters["median_cost_ms"] = pairCosts.empty() ? 0 : pairCosts[pairCosts.size() / 2];
        state.counters["bots"] = double(liveBots) / (kBlocks * double(state.iterations()));
        state.SetLabel(label);
        game.Quit();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BotsAndEnemiesFrameCost)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace clackrun

BENCHMARK_MAIN();
