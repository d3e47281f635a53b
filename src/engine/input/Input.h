#pragma once
// The game's input for the current frame: keys, named actions and touches.
// The host (the window, or the playtest tool) queues what happened; BeginFrame
// applies the queue at the start of a frame, so every read gives the same
// answer all frame long. Game code reads Input::Current().
//
// A key or finger changes at most once a frame: a press and release queued in
// the same frame give one frame down, then the release in the next frame.
#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace clackrun {

enum class KeyCode : uint8_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Escape,
    Enter,
    Tab,
    Backspace,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// Names as the playtest protocol writes them: "W", "7", "Space", "Escape",
// "Enter", "Up", "Left", "Shift" (the left one), "LeftShift", "F1", ...
// Letters match in either case.
std::optional<KeyCode> ParseKeyCode(std::string_view name);
const char* KeyCodeName(KeyCode key);

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;  // 0 is the mouse
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0};       // screen points, lower-left origin
    glm::vec2 deltaPosition{0};  // movement since the previous frame, points
};

class Input;

// A named input the game reads instead of raw keys: a button ("Jump" from
// Space) or a 2D vector ("Move" from WASD and the arrows). Owned by its Input;
// it lives as long as that Input does.
class InputAction final : public Object {
public:
    enum class Kind { Button, Vector2 };
    // Four keys read as one vector: each axis is +1, -1 or 0.
    struct Composite {
        KeyCode up = KeyCode::None, down = KeyCode::None, left = KeyCode::None, right = KeyCode::None;
    };

    const std::string& Name() const { return name_; }
    Kind GetKind() const { return kind_; }

    InputAction& AddKey(KeyCode key);                  // a button's key
    InputAction& AddComposite(const Composite& keys);  // a vector's four keys

    // The vector, of length 1 or 0 (a diagonal is normalised); zero when disabled.
    glm::vec2 ReadVector2() const { return value_; }
    // A button held, or a vector not zero.
    bool IsPressed() const { return pressed_; }
    bool WasPressedThisFrame() const { return pressedThisFrame_; }
    bool WasReleasedThisFrame() const { return releasedThisFrame_; }

    // A disabled action reads as released; disabling a pressed one cancels it.
    // Enabling takes effect from the next frame.
    void Enable() { enabled_ = true; }
    void Disable();
    bool Enabled() const { return enabled_; }

    // Raised from BeginFrame: performed when the action is pressed and when a
    // pressed vector changes; canceled when it is released or disabled.
    Event<InputAction&> performed;
    Event<InputAction&> canceled;

private:
    friend class Input;
    InputAction(Input& input, std::string name, Kind kind) : input_(input), name_(std::move(name)), kind_(kind) {}
    void Update();

    Input& input_;
    std::string name_;
    Kind kind_;
    std::vector<KeyCode> keys_;
    std::vector<Composite> composites_;
    glm::vec2 value_{0};
    bool pressed_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    bool enabled_ = true;
};

class Input {
public:
    // Made with the game's two actions: "Move" (WASD and arrows) and "Jump" (Space).
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The input game code reads. SetCurrent(nullptr) goes back to the process's own.
    static Input& Current();
    static void SetCurrent(Input* input);

    // --- reading, for game code
    bool GetKey(KeyCode key) const { return Flag(key, kHeld); }
    bool GetKeyDown(KeyCode key) const { return Flag(key, kDown); }
    bool GetKeyUp(KeyCode key) const { return Flag(key, kUp); }

    // Touches in the order they began. An ended or canceled touch is listed in
    // the frame it ended, then gone.
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const Touch* FindTouch(int fingerId) const;
    // Where the mouse is, pressed or not; screen points, lower-left origin.
    glm::vec2 MousePosition() const { return mousePosition_; }

    InputAction& AddAction(std::string name, InputAction::Kind kind);
    InputAction* FindAction(std::string_view name) const;  // null when there is none

    // --- feeding, for the host. Positions are pixels from the top left.
    void QueueKey(KeyCode key, bool down);
    // phase is Began, Moved, Ended or Canceled. A Moved or Ended for a finger
    // that is not down is ignored.
    void QueueTouch(int fingerId, TouchPhase phase, float x, float y);
    // The mouse: its left button is touch 0; moves with the button up only move MousePosition.
    void QueueMouseButton(bool down, float x, float y);
    void QueueMouseMove(float x, float y);
    // Releases every held key and cancels every touch, as on losing focus.
    void ReleaseAll();
    // Screen height in pixels, for turning top-left pixels into lower-left points.
    void SetScreenHeight(float pixels) { screenHeight_ = pixels; }
    float ScreenHeight() const { return screenHeight_; }

    // Applies the queue: the start of a frame.
    void BeginFrame();

private:
    static constexpr uint8_t kHeld = 1, kDown = 2, kUp = 4;
    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    struct TouchEvent {
        int fingerId;
        TouchPhase phase;
        glm::vec2 position;  // already flipped
    };

    bool Flag(KeyCode key, uint8_t bit) const { return (keys_[static_cast<size_t>(key)] & bit) != 0; }
    void ApplyKeys();
    void ApplyTouches();
    bool ApplyTouch(const TouchEvent& e);

    uint8_t keys_[static_cast<size_t>(KeyCode::Count)] = {};
    std::vector<KeyEvent> keyQueue_;
    std::vector<TouchEvent> touchQueue_;
    std::vector<Touch> touches_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    glm::vec2 mousePosition_{0};
    std::optional<glm::vec2> mouseQueued_;
    bool mouseDown_ = false;    // as queued, not as applied
    float screenHeight_ = 720;  // pixels
};

}  // namespace clackrun
