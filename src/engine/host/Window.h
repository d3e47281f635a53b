#pragma once
// The game's window and its OpenGL ES 3.0 context. Resizable and right at high
// DPI (the drawable may have more pixels than the window has points); minimising
// pauses. With offscreen set it needs no display: the context draws into memory,
// for tests, screenshots and the playtest. Input arrives through a WindowListener.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/PointerPhase.h"

namespace clackrun {

// Raw events, as the window sees them. Positions are drawable pixels from the top left.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    // The mouse is pointer 0; fingers are 1 and up, in the order they touched.
    virtual void OnPointer(int id, PointerPhase phase, glm::vec2 position) {}
    // Key names are SDL's ("W", "Space", "Escape", ...).
    virtual void OnKey(const std::string& key, bool down) {}
    virtual void OnText(const std::string& utf8) {}
    virtual void OnResize(glm::ivec2 drawableSize) {}
    virtual void OnPause() {}   // minimised
    virtual void OnResume() {}  // restored
    virtual void OnFocus(bool focused) {}
    virtual void OnQuit() {}
};

struct WindowSettings {
    std::string title = "Clackrun";
    glm::ivec2 size{1280, 720};  // points
    bool fullscreen = false;
    bool vsync = true;
    bool offscreen = false;  // no display needed; nothing is shown
};

class Window {
public:
    // Null, with error set to one clear line, when there is no display or no GLES 3.0.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Delivers pending events to the listener (may be null). False once the window is asked to close.
    bool PumpEvents(WindowListener* listener);
    void Present();
    void MakeCurrent();

    glm::ivec2 Size() const;          // points
    glm::ivec2 DrawableSize() const;  // pixels
    float PixelScale() const;         // drawable pixels per point
    bool IsFullscreen() const;
    void SetFullscreen(bool on);
    void SetVsync(bool on);
    bool IsMinimised() const { return minimised_; }
    bool IsOffscreen() const { return offscreen_; }
    // The display's refresh rate in hertz; 60 when it does not say.
    int RefreshRate() const;

    // Queues input as the system would deliver it, for the next PumpEvents: a
    // mouse button (left) or move at a point in window points, a finger (system
    // id, shares 0..1 of the window), a key by name.
    void QueueMouse(PointerPhase phase, glm::vec2 point);
    void QueueFinger(int64_t fingerId, PointerPhase phase, glm::vec2 share);
    void QueueKey(const std::string& key, bool down);

    // Raises glibc's heap trim and mmap thresholds: with the software rasteriser,
    // returning memory to the system every frame makes frames several times slower.
    static void TuneHeapForDrawing();

private:
    Window() = default;
    struct Native;
    std::unique_ptr<Native> native_;
    bool minimised_ = false;
    bool offscreen_ = false;
    bool mouseDown_ = false;
};

}  // namespace clackrun
