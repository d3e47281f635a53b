// clackrun-playtest: the game under script control. See the protocol in Playtest.h.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "Playtest.h"
#include "engine/core/Strings.h"
#include "engine/host/QuitSignals.h"

// Turns the arguments into a GameOptions, starts the game with them, then feeds standard input to
// Playtest one line at a time until input ends, a quit is requested or a signal is noted. Answers
// go to standard output and errors to standard error, so a script can read the two apart. Bad
// arguments return 2, a failed start 1, a normal end 0.
int main(int argc, char** argv) {
    using namespace clackrun;
    CLI::App cli("The game under script control", "clackrun-playtest");
    GameOptions options;
    std::string size, now, content;
    int fps = 60;
    bool draw = false;
    cli.add_option("--data-dir", options.dataDir, "folder for the player's files")->required();
    cli.add_option("--seed", options.seed, "seed of the random generator");
    cli.add_option("--size", size, "screen size, WxH");
    cli.add_option("--fps", fps, "frames a virtual second")->check(CLI::Range(1, 1000));
    cli.add_option("--now", now, "wall date at start, ISO 8601");
    cli.add_option("--content", content, "content folder");
    cli.add_flag("--draw", draw, "draw every frame");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Caught before ParseError, its base class, so that --help prints the usage and returns 0
        // instead of 2.
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "clackrun-playtest: %s\n", e.what());
        return 2;
    }
    // An omitted --size leaves the GameOptions defaults alone. "1280" fails with one conversion;
    // "0x720" converts both numbers but fails the range check.
    if (!size.empty() && (std::sscanf(size.c_str(), "%dx%d", &options.width, &options.height) != 2 ||
                          options.width <= 0 || options.height <= 0)) {
        std::fprintf(stderr, "clackrun-playtest: --size wants WxH, such as 1280x720\n");
        return 2;
    }
    if (!now.empty()) {
        auto date = Strings::ParseIsoDate(now);
        if (!date) {
            std::fprintf(stderr, "clackrun-playtest: --now wants an ISO 8601 date, such as 2026-12-29T10:00:00Z\n");
            return 2;
        }
        options.now = *date;
    }
    options.contentDir = content;
    options.silent = true;  // virtual time: sound is counted, not played
    Log::SetStderr(false);
    // Errors still reach stderr, as the player's game prints them; the answers carry every line.
    Log::AddSink([](const LogLine& line) {
        if (line.level == LogLevel::Error) std::fprintf(stderr, "%s\n", line.text.c_str());
    });
    QuitSignals::Install();
    GameHost game;
    std::string error;
    if (!game.Start(options, error)) {
        std::fprintf(stderr, "clackrun-playtest: %s\n", error.c_str());
        return 1;
    }
    // Declared outside the try so the object outlives it, while exceptions from the constructor
    // are still caught.
    std::unique_ptr<Playtest> made;
    try {
        made = std::make_unique<Playtest>(game, fps, draw);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "clackrun-playtest: %s\n", e.what());
        return 1;
    }
    Playtest& playtest = *made;
    std::string line;
    // Quit is tested before getline, so no further line is awaited after a command that requests
    // it.
    while (!playtest.QuitRequested() && !QuitSignals::Requested() && std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // endl flushes, so a script waiting on a pipe gets each answer before sending its next
        // line.
        std::cout << playtest.Handle(line) << std::endl;
    }
    game.Quit();  // the end of stdin, or a signal, is a normal quit
    return 0;
}
