/*
 * Turns events queued between frames into key, touch and mouse state that holds still for a frame,
 * and derives the actions from it. The Queue functions store positions already flipped; BeginFrame
 * then applies keys, touches and the mouse position, and last updates the actions, so their
 * callbacks see the new state. A second press or release of the same key or finger stays queued
 * for a later frame. Current gives the shared instance, which SetCurrent can redirect.
 */
#include "engine/input/Input.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cctype>

namespace clackrun {
namespace {

Input* current = nullptr;

struct KeyName {
    KeyCode key;
    const char* name;
};

// First name of each key is the one KeyCodeName gives; the rest are accepted too.
constexpr KeyName kNamed[] = {
    {KeyCode::Space, "Space"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Escape, "Esc"},
    {KeyCode::Enter, "Enter"},
    {KeyCode::Enter, "Return"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::UpArrow, "Up"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "Down"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::LeftArrow, "Left"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::RightArrow, "Right"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::LeftShift, "Shift"},
    {KeyCode::RightShift, "RightShift"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::LeftControl, "Control"},
    {KeyCode::LeftControl, "Ctrl"},
    {KeyCode::RightControl, "RightControl"},
    {KeyCode::LeftAlt, "LeftAlt"},
    {KeyCode::LeftAlt, "Alt"},
    {KeyCode::RightAlt, "RightAlt"},
};

constexpr std::array<const char*, 12> kFunctionNames = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                        "F7", "F8", "F9", "F10", "F11", "F12"};
constexpr std::array<const char*, 26> kLetterNames = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                                      "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr std::array<const char*, 10> kDigitNames = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// Counts on the letters, digits and function keys each being a consecutive run in KeyCode:
// Offset(KeyCode::A, 22) is KeyCode::W. Reordering the enum breaks parsing and naming.
KeyCode Offset(KeyCode first, size_t n) {
    return static_cast<KeyCode>(static_cast<size_t>(first) + n);
}

}  // namespace

// Only single letters ignore case; longer names must match exactly, so "space" gives nullopt, as
// do "None" and an empty name.
std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    if (name.size() == 1) {
        unsigned char c = static_cast<unsigned char>(name[0]);
        if (std::isalpha(c)) return Offset(KeyCode::A, static_cast<size_t>(std::toupper(c) - 'A'));
        if (std::isdigit(c)) return Offset(KeyCode::Digit0, static_cast<size_t>(c - '0'));
    }
    for (const KeyName& k : kNamed) {
        if (name == k.name) return k.key;
    }
    for (size_t i = 0; i < kFunctionNames.size(); ++i) {
        if (name == kFunctionNames[i]) return Offset(KeyCode::F1, i);
    }
    return std::nullopt;
}

// Returns a string literal, so the pointer stays valid for the whole run. None and Count match no
// table and give "None".
const char* KeyCodeName(KeyCode key) {
    auto n = static_cast<size_t>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z) return kLetterNames[n - static_cast<size_t>(KeyCode::A)];
    if (key >= KeyCode::Digit0 && key <= KeyCode::Digit9) return kDigitNames[n - static_cast<size_t>(KeyCode::Digit0)];
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return kFunctionNames[n - static_cast<size_t>(KeyCode::F1)];
    for (const KeyName& k : kNamed) {
        if (k.key == key) return k.name;
    }
    return "None";
}

// ---- InputAction

InputAction& InputAction::AddKey(KeyCode key) {
    keys_.push_back(key);
    return *this;
}

InputAction& InputAction::AddComposite(const Composite& keys) {
    composites_.push_back(keys);
    return *this;
}

// Raises canceled inside this call rather than at the next BeginFrame, after the fields are
// cleared, so a handler already reads the action as released. The next Update clears
// releasedThisFrame_ again.
void InputAction::Disable() {
    if (!enabled_) return;
    enabled_ = false;
    if (!pressed_) return;
    value_ = glm::vec2(0);
    pressed_ = false;
    pressedThisFrame_ = false;
    releasedThisFrame_ = true;
    canceled(*this);
}

void InputAction::Update() {
    glm::vec2 value(0);
    bool pressed = false;
    if (enabled_) {
        auto held = [&](KeyCode k) { return k != KeyCode::None && input_.GetKey(k); };
        if (kind_ == Kind::Button) {
            pressed = std::any_of(keys_.begin(), keys_.end(), held);
        } else {
            // The composites are merged before the axes are formed, so W and Up together still
            // give 1, and W with S gives 0, which counts as not pressed. W with D gives (1, 1),
            // normalised to about (0.71, 0.71).
            bool up = false, down = false, left = false, right = false;
            for (const Composite& c : composites_) {
                up |= held(c.up);
                down |= held(c.down);
                left |= held(c.left);
                right |= held(c.right);
            }
            value = glm::vec2(float(right) - float(left), float(up) - float(down));
            if (value != glm::vec2(0)) value = glm::normalize(value);
            pressed = value != glm::vec2(0);
        }
    }
    // Compared before value_ is overwritten. A held W joined by D changes the value without a new
    // press, and performed is raised again for it.
    bool changed = value != value_;
    pressedThisFrame_ = pressed && !pressed_;
    releasedThisFrame_ = !pressed && pressed_;
    value_ = value;
    pressed_ = pressed;
    if (pressedThisFrame_ || (pressed && changed)) performed(*this);
    if (releasedThisFrame_) canceled(*this);
}

// ---- Input

Input::Input() {
    AddAction("Move", InputAction::Kind::Vector2)
        .AddComposite({KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D})
        .AddComposite({KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow});
    AddAction("Jump", InputAction::Kind::Button).AddKey(KeyCode::Space);
}

Input::~Input() {
    if (current == this) current = nullptr;
}

Input& Input::Current() {
    static Input processInput;
    return current ? *current : processInput;
}

void Input::SetCurrent(Input* input) {
    current = input;
}

const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

InputAction& Input::AddAction(std::string name, InputAction::Kind kind) {
    // The constructor is private, so std::make_unique can't be used here. Each action has its own
    // heap block, so returned references stay valid when actions_ grows.
    actions_.push_back(std::unique_ptr<InputAction>(new InputAction(*this, std::move(name), kind)));
    return *actions_.back();
}

InputAction* Input::FindAction(std::string_view name) const {
    for (const auto& a : actions_) {
        if (a->Name() == name) return a.get();
    }
    return nullptr;
}

void Input::QueueKey(KeyCode key, bool down) {
    // Keeps later indexing of keys_ in range; such a key is dropped silently.
    if (key == KeyCode::None || key >= KeyCode::Count) return;
    keyQueue_.push_back({key, down});
}

void Input::QueueTouch(int fingerId, TouchPhase phase, float x, float y) {
    if (phase == TouchPhase::Stationary) return;
    // Flipped with the height known now: at 720, y = 100 is stored as 620, and a later
    // SetScreenHeight doesn't change it.
    touchQueue_.push_back({fingerId, phase, glm::vec2(x, screenHeight_ - y)});
}

// mouseDown_ changes before QueueMouseMove runs. So a press queues a Moved ahead of its Began,
// which ApplyTouch ignores because the finger is up, and a release queues just the Ended.
void Input::QueueMouseButton(bool down, float x, float y) {
    if (down == mouseDown_) return;
    mouseDown_ = down;
    QueueMouseMove(x, y);
    QueueTouch(0, down ? TouchPhase::Began : TouchPhase::Ended, x, y);
}

void Input::QueueMouseMove(float x, float y) {
    mouseQueued_ = glm::vec2(x, screenHeight_ - y);
    if (mouseDown_) QueueTouch(0, TouchPhase::Moved, x, y);
}

// Queues releases instead of wiping state, so the next frames report key up, canceled touches and
// canceled actions in the usual way. Keys and fingers whose press is still queued are included, or
// they would go down later and stay down.
void Input::ReleaseAll() {
    for (size_t k = 1; k < static_cast<size_t>(KeyCode::Count); ++k) {
        auto key = static_cast<KeyCode>(k);
        bool queued = std::any_of(keyQueue_.begin(), keyQueue_.end(), [&](const KeyEvent& e) { return e.key == key; });
        if (GetKey(key) || queued) QueueKey(key, false);
    }
    std::vector<int> fingers;
    for (const Touch& t : touches_) fingers.push_back(t.fingerId);
    for (const TouchEvent& e : touchQueue_) fingers.push_back(e.fingerId);
    std::sort(fingers.begin(), fingers.end());
    fingers.erase(std::unique(fingers.begin(), fingers.end()), fingers.end());
    for (int id : fingers) touchQueue_.push_back({id, TouchPhase::Canceled, glm::vec2(0)});
    // Lets the next button press count as a change, and makes a late release be ignored.
    mouseDown_ = false;
}

void Input::BeginFrame() {
    ApplyKeys();
    ApplyTouches();
    if (mouseQueued_) {
        mousePosition_ = *mouseQueued_;
        mouseQueued_.reset();
    }
    for (const auto& a : actions_) a->Update();
}

void Input::ApplyKeys() {
    for (uint8_t& k : keys_) k &= kHeld;
    std::vector<KeyEvent> later;
    std::vector<KeyCode> deferred;
    // Down, up, down queued together spread over three frames: the first down applies now, the up
    // next frame and the last down the frame after.
    for (const KeyEvent& e : keyQueue_) {
        uint8_t& k = keys_[static_cast<size_t>(e.key)];
        bool waiting = std::find(deferred.begin(), deferred.end(), e.key) != deferred.end();
        bool changes = e.down != ((k & kHeld) != 0);
        // A waiting key skips this test, since whether its event changes anything depends on the
        // deferred ones before it.
        if (!waiting && !changes) continue;  // a repeat, or a release of a key that is up
        if (waiting || (k & (kDown | kUp))) {
            // This key already changed this frame: keep the rest of its events, in order, for later frames.
            if (!waiting) deferred.push_back(e.key);
            later.push_back(e);
            continue;
        }
        k = e.down ? (kHeld | kDown) : kUp;
    }
    keyQueue_ = std::move(later);
}

void Input::ApplyTouches() {
    // An ended touch has been readable for a whole frame by now, so it goes before new events
    // apply; its finger id can then begin again.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0);
    }
    std::vector<TouchEvent> later;
    std::vector<int> deferred;
    for (const TouchEvent& e : touchQueue_) {
        bool waiting = std::find(deferred.begin(), deferred.end(), e.fingerId) != deferred.end();
        if (waiting || !ApplyTouch(e)) {
            if (!waiting) deferred.push_back(e.fingerId);
            later.push_back(e);
        }
    }
    touchQueue_ = std::move(later);
}

// False when the event has to wait for the next frame, because this finger
// already went down or up in this one.
bool Input::ApplyTouch(const TouchEvent& e) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
    Touch* t = it == touches_.end() ? nullptr : &*it;
    bool ended = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
    switch (e.phase) {
        case TouchPhase::Began:
            if (ended) return false;
            if (!t) {
                touches_.push_back({e.fingerId, TouchPhase::Began, e.position, glm::vec2(0)});
                return true;
            }
            [[fallthrough]];  // down again without an up: a move
        case TouchPhase::Moved:
            if (!t || ended) return true;
            // A touch that began this frame stays Began with no delta, so readers can't miss the
            // start. Otherwise moves add up: 100 to 104 to 110 gives 10.
            if (t->phase != TouchPhase::Began) {
                t->deltaPosition += e.position - t->position;
                t->phase = TouchPhase::Moved;
            }
            t->position = e.position;
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!t || ended) return true;
            // Waits so that Began is visible for a frame before the end replaces it.
            if (t->phase == TouchPhase::Began) return false;
            // A cancel (focus lost) keeps the last position it had.
            if (e.phase == TouchPhase::Ended) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
            }
            t->phase = e.phase;
            return true;
        case TouchPhase::Stationary:
            return true;
    }
    return true;
}

}  // namespace clackrun
