#pragma once
// An event a designer wires up in content: a list of (target, named action,
// optional argument) called in order, then the handlers code added. Used for
// button presses and other authored reactions. Targets are held by Ref, so a
// listener whose target died is skipped.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Type.h"

namespace clackrun {

class DesignerEvent {
public:
    struct Listener {
        Ref<Object> target;
        std::string action;
        ActionArgument argument;
    };

    DesignerEvent() = default;
    DesignerEvent(const DesignerEvent&) = delete;
    DesignerEvent& operator=(const DesignerEvent&) = delete;

    void Invoke();
    // As Invoke, handing a listener with no authored argument the event's own
    // value (the id of an equipped item, say).
    void Invoke(const ActionArgument& value);
    Event<>::Id AddListener(std::function<void()> handler) { return handlers_.Add(std::move(handler)); }
    template <class Owner>
    Event<>::Id AddListener(Owner& owner, std::function<void()> handler) {
        return handlers_.Add(owner, std::move(handler));
    }
    // A member of the owner, added once however often called.
    template <class Owner>
    Event<>::Id AddOnce(Owner& owner, void (Owner::*method)()) {
        return handlers_.AddOnce(owner, method);
    }
    void RemoveListener(Event<>::Id id) { handlers_.Remove(id); }
    template <class Owner>
    void RemoveAllListeners(Owner& owner) {
        handlers_.RemoveAll(owner);
    }
    void RemoveAllListeners() { handlers_.Clear(); }
    size_t ListenerCount() const { return listeners.size() + handlers_.Count(); }

    // The authored listeners; copying a tree copies these (remapped), not code handlers.
    std::vector<Listener> listeners;

private:
    Event<> handlers_;
};

}  // namespace clackrun
