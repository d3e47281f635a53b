// clackrun: the game for players. No script control and no cheats.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/GameHost.h"
#include "engine/host/QuitSignals.h"

namespace {

bool ParseSize(const std::string& text, int& width, int& height) {
    return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace clackrun;
    CLI::App cli("Clackrun", "clackrun");
    GameOptions options;
    std::string size;
    bool fullscreen = false;
    cli.add_option("--data-dir", options.dataDir, "folder for the player's files");
    cli.add_option("--size", size, "window size, WxH");
    cli.add_flag("--fullscreen", fullscreen, "start full screen");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "clackrun: %s\n", e.what());
        return 2;
    }
    if (!size.empty() && !ParseSize(size, options.width, options.height)) {
        std::fprintf(stderr, "clackrun: --size wants WxH, such as 1280x720\n");
        return 2;
    }
    QuitSignals::Install();
    GameHost game;
    std::string error;
    if (!game.Start(options, error)) {
        std::fprintf(stderr, "clackrun: %s\n", error.c_str());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!QuitSignals::Requested()) {
        auto now = Clock::now();
        game.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
    }
    game.Quit();
    return 0;
}
