// clackrun: the game for players. No script control and no cheats.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/GameHost.h"
#include "engine/host/QuitSignals.h"
#include "engine/host/Window.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"

namespace clackrun {
namespace {

// Both numbers must be read and be positive. A failed parse may already have changed the outputs:
// "800x" sets width to 800 and returns false, so the caller must not use them then.
bool ParseSize(const std::string& text, int& width, int& height) {
    return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

// Turns the window's events into the game's input and notifications.
class WindowEvents final : public WindowListener {
public:
    explicit WindowEvents(GameHost& game) : game_(game) {}

    void OnPointer(int id, PointerPhase phase, glm::vec2 position) override {
        // A phase other than Down, Move or Up is passed on as Canceled.
        TouchPhase touch = phase == PointerPhase::Down   ? TouchPhase::Began
                           : phase == PointerPhase::Move ? TouchPhase::Moved
                           : phase == PointerPhase::Up   ? TouchPhase::Ended
                                                         : TouchPhase::Canceled;
        game_.GetInput().QueueTouch(id, touch, position.x, position.y);
    }
    void OnKey(const std::string& key, bool down) override {
        // Keys that ParseKeyCode does not recognise are dropped.
        if (auto code = ParseKeyCode(key)) game_.GetInput().QueueKey(*code, down);
    }
    void OnResize(glm::ivec2 size) override { game_.Resize(size.x, size.y); }
    void OnPause() override { game_.Pause(true); }
    void OnResume() override {
        game_.Pause(false);
        resumed_ = true;
    }
    void OnFocus(bool focused) override { game_.Focus(focused); }
    // Only sets a flag. The main loop tests it at the top of the next pass, so the current pass
    // still reaches its frame.
    void OnQuit() override { quit_ = true; }

    bool QuitAsked() const { return quit_; }
    // True once after a resume: time spent minimised is not a frame's delta.
    bool TakeResumed() { return std::exchange(resumed_, false); }

private:
    GameHost& game_;
    bool quit_ = false;
    bool resumed_ = false;
};

}  // namespace
}  // namespace clackrun

int main(int argc, char** argv) {
    using namespace clackrun;
    CLI::App cli("Clackrun", "clackrun");
    GameOptions options;
    std::string size;
    bool fullscreen = false;
    cli.add_option("--data-dir", options.dataDir, "folder for the player's files");
    cli.add_option("--size", size, "window size, WxH");
    cli.add_flag("--fullscreen", fullscreen, "start full screen");
    // CallForHelp derives from ParseError, so its handler has to come first; otherwise asking for
    // help would be reported as an error with code 2. Bad arguments return 2, and later start-up
    // failures return 1.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "clackrun: %s\n", e.what());
        return 2;
    }
    // Without --size the width and height that GameOptions starts with are kept.
    if (!size.empty() && !ParseSize(size, options.width, options.height)) {
        std::fprintf(stderr, "clackrun: --size wants WxH, such as 1280x720\n");
        return 2;
    }
    QuitSignals::Install();
    Window::TuneHeapForDrawing();
    WindowSettings settings;
    settings.size = {options.width, options.height};
    settings.fullscreen = fullscreen;
    std::string error;
    std::unique_ptr<Window> window = Window::Create(settings, &error);
    if (!window) {
        std::fprintf(stderr, "clackrun: %s\n", error.c_str());
        return 1;
    }
    // The drawable area can differ from the size asked for, for instance in full screen, so the
    // game starts with the real one.
    options.width = window->DrawableSize().x;
    options.height = window->DrawableSize().y;
    // Declared after the window, so it is destroyed before the window on every return below.
    GameHost game;
    if (!game.Start(options, error)) {
        std::fprintf(stderr, "clackrun: %s\n", error.c_str());
        return 1;
    }
    RenderSystem* render = RenderSystem::Current();
    // A missing render system and a window that cannot be attached are treated alike. Both end the
    // program before the first frame.
    if (!render || !render->AttachWindow(window.get())) {
        std::fprintf(stderr, "clackrun: this display cannot draw the game (OpenGL ES 3.0 is needed)\n");
        return 1;
    }
    WindowEvents events(game);
    using Clock = std::chrono::steady_clock;
    // A steady clock does not jump when the system time is changed, so a frame's delta is never
    // negative.
    auto last = Clock::now();
    while (!QuitSignals::Requested() && !events.QuitAsked()) {
        // Events are delivered during this call, so it comes before the quit and resume flags are
        // acted on. A false result leaves the loop without another frame.
        if (!window->PumpEvents(&events)) break;
        auto now = Clock::now();
        // Makes this frame's delta exactly zero. Taking the flag also clears it, so the next frame
        // is measured normally.
        if (events.TakeResumed()) last = now;
        game.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        // Minimised: no frames; look for the restore now and then.
        if (game.Paused()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    game.Quit();
    // The renderer was given a bare pointer, so it is detached before the unique_ptr destroys the
    // window on return.
    render->AttachWindow(nullptr);
    return 0;
}
