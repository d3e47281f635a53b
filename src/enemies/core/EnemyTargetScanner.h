#pragma once
// Picks what an enemy may attack from the enabled damage receivers: the
// player or a bot, alive, unprotected and on the enemy's own stage. The nearest
// wins; of two at the same distance, the one registered first.
#include <string>

#include "engine/scene/Component.h"

namespace clackrun {

class DamageReceiver;
class EnemyActor;

class EnemyTargetScanner final : public Component {
public:
    static void Describe(Type<EnemyTargetScanner>& type);

    void Initialize(EnemyActor* owner) { actor = owner; }
    // The nearest valid receiver, or null.
    DamageReceiver* FindNearestTarget();
    // Notes why a receiver is refused in debugLastRejectReason.
    bool IsValidTarget(DamageReceiver* receiver);
    bool TargetTypeAllowed(DamageReceiver* receiver) const;

    // Target Types
    bool canTargetPlayer = true;
    bool canTargetBot = true;
    // Debug
    bool debugLog = false;
    std::string debugLastTarget;
    std::string debugLastRejectReason;

private:
    EnemyActor* actor = nullptr;
};

}  // namespace clackrun
