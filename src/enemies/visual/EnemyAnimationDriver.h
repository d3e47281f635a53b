#pragma once
// Drives an enemy's animator: a normalized run speed every frame and the
// swing when an attack starts, with the parameter and state names of the
// enemy's config.
#include <string>

#include "engine/scene/Component.h"

namespace clackrun {

class Animator;
class EnemyActor;

class EnemyAnimationDriver final : public Component {
public:
    static void Describe(Type<EnemyAnimationDriver>& type);

    // Takes the animator below this object when unset.
    void Initialize(EnemyActor* owner);
    void CacheHashes();
    void Tick();
    void PlayAttack();

    // References
    Ref<Animator> animator;
    // Debug
    float debugSpeed01 = 0;
    std::string debugLastAttackResult;

private:
    EnemyActor* actor = nullptr;
    int speedHash = 0;
    int attackHash = 0;
    int attackStateHash = 0;
    bool hasSpeed = false;
    bool hasAttackTrigger = false;
    bool hasAttackState = false;
};

}  // namespace clackrun
