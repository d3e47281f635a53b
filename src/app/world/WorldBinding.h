#pragma once
// The fixed order in which a world's own systems are connected to the
// persistent services, and taken apart again. Each step hands the next one
// systems that are already set up, so the order matters: binding stops at the
// first step that fails, while unbinding runs every step's undo in reverse,
// whatever binding reached. An undo must therefore accept a system whose
// binding never ran or failed.
//
// A new world system adds its step to the game's list in WorldBinding.cpp.
#include <functional>
#include <string>
#include <vector>

namespace clackrun {

class WorldContext;

class WorldBinding {
public:
    struct Step {
        std::string name;
        // False ends the binding; null for a step that always goes on.
        std::function<bool(WorldContext&)> bind;
        std::function<void(WorldContext&)> unbind;  // may be null
    };

    WorldBinding() = default;
    explicit WorldBinding(std::vector<Step> steps) : steps_(std::move(steps)) {}

    // The game's steps, in binding order.
    static const WorldBinding& Game();

    // Runs the steps in order; false at the first that fails.
    bool Bind(WorldContext& world) const;
    // Runs every undo, last step first.
    void Unbind(WorldContext& world) const;
    const std::vector<Step>& Steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};

}  // namespace clackrun
