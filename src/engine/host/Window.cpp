/*
 * Opens an SDL window with an OpenGL ES 3 context and turns SDL's event queue into listener calls.
 * Create sets up the video subsystem, the window and the context in that order, and the destructor
 * undoes them in reverse. PumpEvents reports pointer positions in drawable pixels, with the mouse
 * as pointer 0 and fingers from 1 up. The Queue methods push made-up input into the same SDL
 * queue, so it takes the same path as real input at the next pump. A count shared by the windows
 * decides when the video subsystem closes.
 */
#include "engine/host/Window.h"

#include "engine/host/DriverAllocations.h"

#include "engine/core/Log.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace clackrun {

namespace {
int g_windows = 0;  // open windows; the video subsystem closes with the last
}  // namespace

struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // An entry lives from finger down to finger up, which frees its id for reuse.
    std::map<SDL_FingerID, int> fingers;  // SDL finger to pointer id (1 and up)
};

void Window::TuneHeapForDrawing() {
    static bool done = false;
    if (done) return;
    done = true;
    // Up to 256 MiB of free memory at the top of the heap stays with the process, so later
    // allocations can reuse it without going back to the kernel.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
}

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string* error) {
    auto fail = [&](std::string text) -> std::unique_ptr<Window> {
        if (error) *error = std::move(text);
        return nullptr;
    };
    TuneHeapForDrawing();
    // Declared before the window pointer, so it is destroyed after it: on a failing return the
    // teardown in ~Window is covered too.
    [[maybe_unused]] DriverAllocations driverSetUp;  // the display library and GL driver load here
    // SDL reads this variable when the video subsystem starts, so it has to be set before the init
    // below.
    if (settings.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(fmt::format("No display to open a window on: {}", SDL_GetError()));
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool headless = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // SDL falls back to an invisible driver when there is no display; a player would see nothing.
    if (headless && !settings.offscreen && !std::getenv("SDL_VIDEODRIVER"))
        return fail("No display to open a window on");
    // SDL uses these attributes when it creates the window and context, so they are set first; the
    // reset drops values left by an earlier window.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers come as fingers, not as a mouse
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.offscreen) flags |= SDL_WINDOW_HIDDEN;
    auto w = std::unique_ptr<Window>(new Window());
    w->native_ = std::make_unique<Native>();
    // Counted before anything else can fail, because ~Window takes the count back. Each failing
    // return below destroys w and so keeps the count balanced.
    ++g_windows;
    w->offscreen_ = settings.offscreen;
    w->native_->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.size.x, settings.size.y, flags);
    if (!w->native_->window) return fail(fmt::format("Cannot open a window: {}", SDL_GetError()));
    w->native_->context = SDL_GL_CreateContext(w->native_->window);
    if (!w->native_->context) return fail(fmt::format("No OpenGL ES 3.0 context: {}", SDL_GetError()));
    SDL_GL_MakeCurrent(w->native_->window, w->native_->context);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // The prefix is 10 characters long, so in "OpenGL ES 3.2" index 10 holds the major digit '3'.
    // The prefix test comes first and makes that index valid to read.
    if (!version || std::strncmp(version, "OpenGL ES ", 10) != 0 || version[10] < '3')
        return fail(fmt::format("OpenGL ES 3.0 is needed; the context offers {}", version ? version : "none"));
    // The swap interval belongs to the current context, so this comes after MakeCurrent. An
    // offscreen window never asks to wait for a refresh.
    w->SetVsync(settings.vsync && !settings.offscreen);
    return w;
}

Window::~Window() {
    if (!native_) return;
    // The context goes before the window it draws to. Either can be null when Create stopped
    // early.
    if (native_->context) SDL_GL_DeleteContext(native_->context);
    if (native_->window) SDL_DestroyWindow(native_->window);
    // Closing the video subsystem also lets the GL driver release its display.
    if (--g_windows == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

std::string KeyName(SDL_Keycode key) {
    const char* name = SDL_GetKeyName(key);
    return name ? name : "";
}

}  // namespace

// Empties the whole queue even after a quit event, then returns false if one was seen. A null
// listener is allowed: the minimised, mouse and finger state is still kept up to date.
bool Window::PumpEvents(WindowListener* listener) {
    bool open = true;
    SDL_Event e;
    // Mouse events arrive in window units. An 800 wide window with a 1600 wide drawable gives 2,
    // so a click at (100, 50) is reported at (200, 100).
    const glm::vec2 scale(PixelScale());
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                if (listener) listener->OnQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID != SDL_GetWindowID(native_->window)) break;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised_ = true;
                        if (listener) listener->OnPause();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        // SDL also sends this event when a maximised window returns to normal
                        // size, so OnResume is called only after a pause.
                        if (minimised_ && listener) listener->OnResume();
                        minimised_ = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        if (listener) listener->OnResize(DrawableSize());
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (listener) listener->OnFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (listener) listener->OnFocus(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key is reported as one press; the system's repeats are dropped.
                if (e.key.repeat) break;
                if (listener) listener->OnKey(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT:
                if (listener) listener->OnText(e.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
                if (listener)
                    listener->OnPointer(0, mouseDown_ ? PointerPhase::Down : PointerPhase::Up,
                                        glm::vec2(e.button.x, e.button.y) * scale);
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only as a drag, between a left press and its release.
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                if (listener) listener->OnPointer(0, PointerPhase::Move, glm::vec2(e.motion.x, e.motion.y) * scale);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are shares of the window; ids are handed out lowest free first.
                glm::vec2 p = glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(DrawableSize());
                auto& fingers = native_->fingers;
                if (e.type == SDL_FINGERDOWN) {
                    // With ids 1 and 2 in use the next finger gets 3; if finger 1 has lifted, it
                    // gets 1 again.
                    int id = 1;
                    while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& f) { return f.second == id; }))
                        ++id;
                    fingers[e.tfinger.fingerId] = id;
                    if (listener) listener->OnPointer(id, PointerPhase::Down, p);
                } else {
                    auto it = fingers.find(e.tfinger.fingerId);
                    // A move or lift whose press was not seen here has no id and is dropped.
                    if (it == fingers.end()) break;
                    int id = it->second;
                    // The id was copied out above because erasing invalidates the iterator.
                    if (e.type == SDL_FINGERUP) fingers.erase(it);
                    if (listener)
                        listener->OnPointer(id, e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move, p);
                }
                break;
            }
            default:
                break;
        }
    }
    return open;
}

// The point is in window units, since PumpEvents applies the pixel scale; fractions are cut off. A
// Move reaches the listener only after a Down.
void Window::QueueMouse(PointerPhase phase, glm::vec2 point) {
    SDL_Event e{};
    if (phase == PointerPhase::Move) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(native_->window);
        e.motion.x = static_cast<int>(point.x);
        e.motion.y = static_cast<int>(point.y);
    } else {
        e.type = phase == PointerPhase::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(native_->window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(point.x);
        e.button.y = static_cast<int>(point.y);
    }
    SDL_PushEvent(&e);
}

// The position is a share of the window: (0.5, 0.5) on an 800 by 600 drawable is reported at (400,
// 300). Use one fingerId from Down to Up, or PumpEvents cannot match the later events.
void Window::QueueFinger(int64_t fingerId, PointerPhase phase, glm::vec2 share) {
    SDL_Event e{};
    e.type = phase == PointerPhase::Down   ? SDL_FINGERDOWN
             : phase == PointerPhase::Move ? SDL_FINGERMOTION
                                           : SDL_FINGERUP;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = share.x;
    e.tfinger.y = share.y;
    SDL_PushEvent(&e);
}

// Takes the names that KeyName reports, so a key queued by name comes back to OnKey under SDL's
// name for it. No text event is queued, so OnText is not called.
void Window::QueueKey(const std::string& key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = SDL_GetKeyFromName(key.c_str());
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    SDL_PushEvent(&e);
}

void Window::Present() {
    [[maybe_unused]] DriverAllocations driver;
    SDL_GL_SwapWindow(native_->window);
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(native_->window, native_->context);
}

glm::ivec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(native_->window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(native_->window, &w, &h);
    return {w, h};
}

// The ratio of widths serves both axes. A window of zero width gives 1 instead of a division by
// zero.
float Window::PixelScale() const {
    glm::ivec2 s = Size();
    return s.x > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(s.x) : 1.0f;
}

bool Window::IsFullscreen() const {
    // The desktop fullscreen flag contains this bit, so the test holds for the mode SetFullscreen
    // uses.
    return (SDL_GetWindowFlags(native_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(native_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetVsync(bool on) {
    // Adaptive first; plain vsync where the driver has no adaptive mode.
    if (!on) {
        SDL_GL_SetSwapInterval(0);
    } else if (SDL_GL_SetSwapInterval(-1) != 0) {
        SDL_GL_SetSwapInterval(1);
    }
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(native_->window);
    // SDL gives a rate of 0 when it does not know it; that case and a failed lookup both fall
    // through to 60, so the result is always positive.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

}  // namespace clackrun
