#pragma once
// A trigger volume marking where one stage lies and whether that stretch is a
// safe zone. Anything with a DamageReceiver that enters or stays in it takes
// its stage (bots included, and the player while dead); the player's entries,
// stays and exits are also reported to the world's StageSystem. The contact
// calls take the touching collider's transform, so the area can be driven
// without a physics step.
#include "engine/core/Object.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Component.h"

namespace clackrun {

class Collider;
class StageDefinition;
class Transform;

class StageArea final : public Component, public ITriggerListener {
public:
    static void Describe(Type<StageArea>& type);

    clackrun::StageDefinition* StageDefinition() const { return stageDefinition.Get(); }
    Collider* TriggerCollider() const { return triggerCollider.Get(); }
    int StageIndex() const;  // -1 without a definition
    bool IsSafeZone() const { return isSafeZone; }

    void OnCreate() override;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void HandleEnter(Transform& other);
    void HandleStay(Transform& other);
    void HandleExit(Transform& other);

    // The player's root, set by the player when it is created: a collider at or under it is the player's.
    static void SetPlayerRoot(Transform* root);
    static bool IsPlayer(const Transform& other);

    Ref<Collider> triggerCollider;  // the collider on this object when unset
    Ref<clackrun::StageDefinition> stageDefinition;
    bool isSafeZone = false;
    bool debugLog = false;

private:
    void GiveStageToReceiver(Transform& other);
};

}  // namespace clackrun
