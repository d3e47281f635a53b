// Time from process start until the player is in control, from an empty data
// folder: the world is entered, the loading screen has closed and the player's
// gameplay is on. Each run is a fresh process on a fresh folder, driven as the
// player's program drives the game (real frame times, every frame drawn when
// drawing), so the time includes content, type registration, the first
// app-open ad, the loading bar and the keycap floor's spawn.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "app/AppManager.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/host/Window.h"
#include "engine/render/RenderSystem.h"

extern char** environ;

namespace clackrun {
namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The child: one start of the game in dataDir. Prints "started S", "world S"
// and "control S" (seconds since its main began) as each is reached.
int RunGame(const std::string& dataDir, bool draw, Clock::time_point begin) {
    Log::SetStderr(false);
    std::unique_ptr<Window> window;
    GameOptions options;
    options.dataDir = dataDir;
    if (draw) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Window::TuneHeapForDrawing();
        WindowSettings settings;
        settings.offscreen = true;
        std::string error;
        window = Window::Create(settings, &error);
        if (!window) {
            std::printf("error %s\n", error.c_str());
            return 1;
        }
    }
    GameHost game;
    std::string error;
    if (!game.Start(options, error)) {
        std::printf("error %s\n", error.c_str());
        return 1;
    }
    RenderSystem* render = RenderSystem::Current();
    if (window && (!render || !render->AttachWindow(window.get()))) {
        std::printf("error no OpenGL ES 3.0\n");
        return 1;
    }
    std::printf("started %.4f\n", Since(begin));
    std::fflush(stdout);
    bool world = false;
    auto last = Clock::now();
    while (!game.InControl()) {
        if (Since(begin) > 120) {
            std::printf("error not in control within 120 s\n");
            return 1;
        }
        if (window) window->PumpEvents(nullptr);
        auto now = Clock::now();
        game.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        AppManager* app = AppManager::Ins();
        if (!world && app && app->ActiveWorld()) {
            world = true;
            std::printf("world %.4f\n", Since(begin));
            std::fflush(stdout);
        }
    }
    std::printf("control %.4f\n", Since(begin));
    std::fflush(stdout);
    game.Quit();
    if (render) render->AttachWindow(nullptr);
    return 0;
}

struct Run {
    double total = 0;    // seconds from spawning the process to its "control" line
    double started = 0;  // the child's own clock
    double world = 0;
    double control = 0;
};

// Starts this program as a child on a fresh data folder and reads its lines.
std::optional<Run> StartOnce(bool draw, std::string& error) {
    std::string dir = (std::filesystem::temp_directory_path() / "clackrun-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        error = "no temporary folder";
        return std::nullopt;
    }
    std::array<int, 2> pipe{};
    if (::pipe(pipe.data()) != 0) {
        error = "no pipe";
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string mode = draw ? "--draw" : "--headless";
    std::string flag = "--start-game";
    std::array<char*, 5> argv{self.data(), flag.data(), dir.data(), mode.data(), nullptr};
    auto begin = Clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);
    std::optional<Run> run;
    if (spawned != 0) {
        error = std::strerror(spawned);
    } else {
        FILE* in = fdopen(pipe[0], "r");
        char line[512];
        Run r;
        while (in && std::fgets(line, sizeof line, in)) {
            std::istringstream words(line);
            std::string what;
            double at = 0;
            words >> what >> at;
            if (what == "started") r.started = at;
            if (what == "world") r.world = at;
            if (what == "control") {
                r.control = at;
                r.total = Since(begin);
                run = r;
            }
            if (what == "error") error = line;
        }
        if (in) std::fclose(in);
        int status = 0;
        waitpid(pid, &status, 0);
        if (run && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            error = "the game did not quit cleanly";
            run.reset();
        }
        if (!run && error.empty()) error = "the game ended before the player was in control";
    }
    if (!run) close(pipe[0]);
    std::filesystem::remove_all(dir);
    return run;
}

void StartToControl(benchmark::State& state) {
    bool draw = state.range(0) != 0;
    Run sum;
    int runs = 0;
    for (auto _ : state) {
        std::string error;
        auto run = StartOnce(draw, error);
        if (!run) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(run->total);
        sum.started += run->started;
        sum.world += run->world;
        sum.control += run->control;
        ++runs;
    }
    if (runs > 0) {
        // The child's milestones, seconds on its own clock.
        state.counters["started_s"] = sum.started / runs;
        state.counters["world_s"] = sum.world / runs;
        state.counters["control_s"] = sum.control / runs;
    }
}
BENCHMARK(StartToControl)
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace clackrun

int main(int argc, char** argv) {
    auto begin = clackrun::Clock::now();
    if (argc == 4 && std::strcmp(argv[1], "--start-game") == 0) {
        return clackrun::RunGame(argv[2], std::strcmp(argv[3], "--draw") == 0, begin);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
