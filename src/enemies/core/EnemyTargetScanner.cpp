/*
 * Walks the registered damage receivers once per search, filters them through IsValidTarget and
 * keeps the closest. The debug fields record the outcome as a side effect, so even the validity
 * test writes to the component. Initialize has to supply the actor first for the stage comparison
 * to use the enemy's own stage.
 */
#include "enemies/core/EnemyTargetScanner.h"

#include <limits>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "bots/combat/BotDamageReceiver.h"
#include "enemies/core/EnemyActor.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/world_objects/DamageReceiver.h"
#include "player/PlayerDamageReceiver.h"

namespace clackrun {

void EnemyTargetScanner::Describe(Type<EnemyTargetScanner>& type) {
    using S = EnemyTargetScanner;
    type.Base<Component>()
        .Field("canTargetPlayer", &S::canTargetPlayer)
        .Field("canTargetBot", &S::canTargetBot)
        .Field("debugLog", &S::debugLog)
        .Field("debugLastTarget", &S::debugLastTarget)
        .Field("debugLastRejectReason", &S::debugLastRejectReason);
}

DamageReceiver* EnemyTargetScanner::FindNearestTarget() {
    // Cleared once per search and overwritten by each refusal, so it ends up naming the last
    // receiver refused, even when another was selected.
    debugLastRejectReason.clear();
    DamageReceiver* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    glm::vec3 from = GetTransform().Position();
    // A kill may change the list; walk a copy.
    std::vector<DamageReceiver*> receivers = DamageReceiver::Receivers();
    for (DamageReceiver* receiver : receivers) {
        if (!IsValidTarget(receiver)) continue;
        glm::vec3 d = receiver->TargetTransform().Position() - from;
        // Squared distance orders the same as distance and needs no root: an offset of (3, 0, 4)
        // gives 25.
        float distance = glm::dot(d, d);
        // The strict comparison lets the earlier receiver keep a tie.
        if (distance < bestDistance) {
            best = receiver;
            bestDistance = distance;
        }
    }
    debugLastTarget = best ? best->TargetObject().Name() : "None";
    if (debugLog && best) Log::Info("[EnemyTargetScanner] Target selected: {}.", debugLastTarget);
    return best;
}

bool EnemyTargetScanner::IsValidTarget(DamageReceiver* receiver) {
    // The null test must come first, since the later checks and messages dereference the receiver.
    if (!receiver || !receiver->CanReceiveDamage()) {
        debugLastRejectReason = "cannot_receive_damage";
        return false;
    }
    const std::string& name = receiver->TargetObject().Name();
    if (!TargetTypeAllowed(receiver)) {
        debugLastRejectReason = fmt::format("{}: target_type_blocked", name);
        return false;
    }
    // Without an actor the stage is -1, so a receiver passes only if it reports -1 too.
    int mine = actor ? actor->CurrentStageIndex() : -1;
    if (receiver->CurrentStageIndex() != mine) {
        debugLastRejectReason =
            fmt::format("{0}: stage_mismatch target={1} enemy={2}", name, receiver->CurrentStageIndex(), mine);
        return false;
    }
    return true;
}

// Decides by the receiver's runtime class; a kind that is neither player nor bot is refused
// whatever the flags say.
bool EnemyTargetScanner::TargetTypeAllowed(DamageReceiver* receiver) const {
    if (dynamic_cast<PlayerDamageReceiver*>(receiver)) return canTargetPlayer;
    if (dynamic_cast<BotDamageReceiver*>(receiver)) return canTargetBot;
    return false;
}

}  // namespace clackrun
