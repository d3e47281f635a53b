#pragma once
// Named callbacks: an animation event names one and everything registered
// under that name runs, in registration order.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace clackrun {

// A callback with an identity: its copies are the same callback, so whoever
// registered it can take it out again.
class Action {
public:
    Action() = default;
    Action(std::function<void()> fn)
        : fn_(fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr) {}
    void operator()() const {
        if (fn_) (*fn_)();
    }
    explicit operator bool() const { return fn_ != nullptr; }
    friend bool operator==(const Action& a, const Action& b) { return a.fn_ == b.fn_; }

private:
    std::shared_ptr<const std::function<void()>> fn_;
};

class Observer {
public:
    // After the callbacks already under that name.
    void RegisterEvent(const std::string& eventName, Action callback);
    // Takes out the last registration of that callback; the name stays.
    void UnregisterEvent(const std::string& eventName, const Action& callback);
    // Runs the name's callbacks, over a copy, so they may register and unregister.
    void PatchEvent(const std::string& eventName) const;
    void ClearEvents() { events.clear(); }
    bool HasEvent(const std::string& eventName) const { return events.contains(eventName); }

    std::map<std::string, std::vector<Action>> events;
};

// The relay an animation's events call by name (PatchEvent).
class AnimationEventTrigger final : public Component {
public:
    static void Describe(Type<AnimationEventTrigger>& type);

    void RegisterEvent(const std::string& eventName, Action callback) {
        trigger.RegisterEvent(eventName, std::move(callback));
    }
    void UnregisterEvent(const std::string& eventName, const Action& callback) {
        trigger.UnregisterEvent(eventName, callback);
    }
    void PatchEvent(std::string eventName) { trigger.PatchEvent(eventName); }
    void ClearEvents() { trigger.ClearEvents(); }

    Observer trigger;
};

}  // namespace clackrun
