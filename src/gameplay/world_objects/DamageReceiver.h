#pragma once
// Something that damage can reach: the player and the bots derive from it.
// Every hit is lethal. A receiver carries the stage it stands on, set by the
// stage areas it passes through, because enemies attack only on their own
// stage and safe zones protect. Enabled receivers are listed in Receivers()
// (subclasses register when enabled and unregister when disabled); the list
// lives for the process and never holds a destroyed receiver.
#include <vector>

#include "engine/scene/Component.h"

namespace clackrun {

class StageArea;
class StageDefinition;

class DamageReceiver : public Component {
public:
    static void Describe(Type<DamageReceiver>& type);

    static const std::vector<DamageReceiver*>& Receivers() { return ActiveReceivers(); }

    virtual Transform& TargetTransform() const { return GetTransform(); }
    virtual SceneObject& TargetObject() const { return Owner(); }
    virtual StageDefinition* CurrentStage() const { return currentStage.Get(); }
    // The stage's own index while a stage is set.
    virtual int CurrentStageIndex() const;
    virtual bool IsInSafeZone() const { return inSafeZone; }
    virtual bool IsInvulnerable() const { return false; }
    virtual bool IsKilled() const = 0;
    virtual bool IsAlive() const { return !IsKilled(); }
    virtual bool CanReceiveDamage() const { return IsAlive() && !IsInvulnerable() && !IsInSafeZone(); }
    // Kills without asking CanReceiveDamage: callers check it first.
    virtual void ApplyDamage() { Kill(); }
    virtual void Kill() = 0;

    void RegisterReceiver();
    void UnregisterReceiver();
    void SetStage(StageArea& area);
    void SetStage(StageDefinition& stage, bool safeZone);
    void SetStageRuntimeData(StageDefinition* stage, int stageIndex, bool safeZone);
    void SetSafeZoneRuntimeData(bool safeZone) { inSafeZone = safeZone; }
    void ClearStageArea(StageArea* area);
    void ClearStage();

    StageArea* CurrentStageArea() const { return currentStageArea.Get(); }

    ~DamageReceiver() override;

protected:
    Ref<StageDefinition> currentStage;
    int currentStageIndex = -1;  // -1: no stage
    bool inSafeZone = false;
    Ref<StageArea> currentStageArea;

private:
    static std::vector<DamageReceiver*>& ActiveReceivers();
};

}  // namespace clackrun
