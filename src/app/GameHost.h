#pragma once
// Everything one running game needs, put together in one order for both the
// player's program and the scripted one: the data folder and its lock, the log
// file, the preference store, input, HTTP, the content library, the runtime
// with its systems, and the first scene of the build. The programs around it
// only decide where frames and input come from.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace clackrun {

class BoundedLogFile;
class Content;
class DataFolder;
class HttpClient;
class Input;
class LocalAdOverlay;
class LocalServices;
class PreferenceStore;
class Runtime;

struct GameOptions {
    std::string dataDir;                                       // empty: the platform's default folder
    std::filesystem::path contentDir;                          // empty: the installed content
    uint64_t seed = 0;                                         // 0: from the clock
    std::optional<std::chrono::system_clock::time_point> now;  // wall date at start
    int width = 1280;                                          // pixels
    int height = 720;
    bool silent = false;  // no sound device: plays are still counted
};

class GameHost {
public:
    GameHost();
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Sets everything up and loads the first scene of the build. On failure
    // returns false with one line for the player in error.
    bool Start(const GameOptions& options, std::string& error);
    // One frame of realDelta seconds (capped by the clocks).
    void Frame(double realDelta);
    void Pause(bool paused);
    void Focus(bool focused);
    // The window's drawable size changed, pixels.
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // A normal quit: every OnQuit, then the store is written. Idempotent.
    void Quit();

    Runtime& GetRuntime() { return *runtime_; }
    Content& GetContent() { return *content_; }
    PreferenceStore& Prefs() { return *prefs_; }
    Input& GetInput() { return *input_; }
    LocalServices& GetServices() { return *services_; }
    const std::filesystem::path& DataPath() const;
    bool Paused() const { return paused_; }
    // The player can play: a world has been entered, the loading screen has
    // closed and the player's gameplay is on.
    bool InControl() const;

    // The content folder when none is given: installed beside the program, else the source tree's.
    static std::filesystem::path DefaultContentDir();

private:
    void PressAds();  // fingers that went down this frame, to the ads on screen

    std::unique_ptr<DataFolder> folder_;
    std::unique_ptr<BoundedLogFile> logFile_;
    int logSink_ = 0;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<LocalServices> services_;  // after http_: a fetch in flight is cancelled first
    std::unique_ptr<Content> content_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<LocalAdOverlay> adOverlay_;  // draws the ads; its objects die with the runtime
    int width_ = 1280;
    int height_ = 720;
    bool paused_ = false;
    bool quit_ = false;
};

}  // namespace clackrun
