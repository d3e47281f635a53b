#include "WorldBinding.h"

#include "engine/core/Log.h"

namespace clackrun {

const WorldBinding& WorldBinding::Game() {
    // Stage, bonus points, speed gain, player, teleport, recovery, feedback, trails,
    // rebirth, treadmills, podiums, tutorial and free gifts join here, in that
    // order, as each system is built.
    static const WorldBinding game{std::vector<Step>{}};
    return game;
}

bool WorldBinding::Bind(WorldContext& world) const {
    for (const Step& step : steps_) {
        if (step.bind && !step.bind(world)) return false;
    }
    return true;
}

void WorldBinding::Unbind(WorldContext& world) const {
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
        if (!it->unbind) continue;
        // One undo that throws must not leave the later ones bound.
        try {
            it->unbind(world);
        } catch (const std::exception& e) {
            Log::Error("[WorldContext] Unbinding '{}' failed: {}", it->name, e.what());
        }
    }
}

}  // namespace clackrun
