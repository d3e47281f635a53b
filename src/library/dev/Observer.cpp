/*
 * Keeps one callback list per name and runs it on request, relying on callback identity to find
 * the entry to remove.
 */
#include "Observer.h"

namespace clackrun {

void Observer::RegisterEvent(const std::string& eventName, Action callback) {
    events[eventName].push_back(std::move(callback));
}

void Observer::UnregisterEvent(const std::string& eventName, const Action& callback) {
    auto found = events.find(eventName);
    if (found == events.end()) return;
    std::vector<Action>& list = found->second;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (*it == callback) {
            // A reverse iterator's base is one element further on, hence the next. Removing A from
            // A, B, A leaves A, B.
            list.erase(std::next(it).base());
            return;
        }
    }
}

void Observer::PatchEvent(const std::string& eventName) const {
    auto found = events.find(eventName);
    if (found == events.end()) return;
    // A callback unregistered during the run is still called this time.
    std::vector<Action> callbacks = found->second;
    for (const Action& callback : callbacks) callback();
}

void AnimationEventTrigger::Describe(Type<AnimationEventTrigger>& type) {
    type.Base<Component>().Action("PatchEvent", &AnimationEventTrigger::PatchEvent);
}

}  // namespace clackrun
