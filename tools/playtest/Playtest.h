#pragma once
// The playtest protocol: one JSON object a line in, one answer a line out.
// Time is virtual: every frame is exactly 1/fps seconds. Each answer carries
// what happened since the previous one (log lines, and the records of the
// services as they come to exist).
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/host/Window.h"

namespace clackrun {

class Playtest {
public:
    // With draw, every frame is drawn through a window of no display.
    Playtest(GameHost& game, int fps, bool draw = false);
    ~Playtest();
    Playtest(const Playtest&) = delete;
    Playtest& operator=(const Playtest&) = delete;

    // Handles one line and returns the answer (without a newline).
    std::string Handle(const std::string& line);
    bool QuitRequested() const { return quit_; }

private:
    using json = nlohmann::json;

    json Dispatch(const json& request);
    void RunFrames(int frames);
    json Step(const json& request);
    json Key(const json& request);
    json Touch(const json& request);
    json Find(const json& request);
    json AssetFields(const json& request);
    json ObjectInfo(const json& request);
    json State();
    json Place(const json& request);
    json Stats();
    json Action(const json& request);
    json App(const json& request);
    json Ui();
    json Screenshot(const json& request);
    // The window of no display that drawing needs, made on first use.
    bool EnsureWindow(std::string& error);
    json Tap(const json& request);
    json ServicesSet(const json& request);

    GameHost& game_;
    std::unique_ptr<Window> window_;
    int fps_;
    int logSink_ = 0;
    std::vector<LogLine> log_;
    json analytics_ = json::array();  // what the local providers received since the last answer
    json ads_ = json::array();
    std::vector<double> frameMs_;
    bool quit_ = false;
};

// Thrown for a request that cannot be carried out; becomes {"ok": false, "error"}.
struct PlaytestError {
    std::string text;
};

}  // namespace clackrun
