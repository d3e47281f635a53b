/*
 * Turns trigger contacts into stage reports. The physics callbacks pass the touching collider's
 * transform to the Handle methods; enter and stay first give this area to a DamageReceiver found
 * up the hierarchy, and then, for the player alone, the StageSystem is told. All areas share one
 * player root, so until SetPlayerRoot is called no contact counts as the player's.
 */
#include "StageArea.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/stage/StageDefinition.h"
#include "gameplay/stage/StageSystem.h"
#include "gameplay/world_objects/DamageReceiver.h"

namespace clackrun {

namespace {
Ref<Transform>& PlayerRootRef() {
    static Ref<Transform> root;
    return root;
}
}  // namespace

void StageArea::Describe(Type<StageArea>& type) {
    type.Base<Component>()
        .Field("triggerCollider", &StageArea::triggerCollider)
        .Field("stageDefinition", &StageArea::stageDefinition)
        .Field("isSafeZone", &StageArea::isSafeZone)
        .Field("debugLog", &StageArea::debugLog);
}

int StageArea::StageIndex() const {
    return stageDefinition ? stageDefinition->stageIndex : -1;
}

void StageArea::OnCreate() {
    if (!triggerCollider) triggerCollider = Owner().GetComponent<Collider>();
    if (!triggerCollider) Log::Error("[StageArea] Assign Trigger Collider.");
    if (!stageDefinition) Log::Error("[StageArea] Assign Stage Definition.");
}

void StageArea::SetPlayerRoot(Transform* root) {
    PlayerRootRef() = root;
}

// Walks from the touching transform up through its parents until it meets the root, so a foot
// collider two levels below the player's root matches after two steps up. A null root matches
// nothing.
bool StageArea::IsPlayer(const Transform& other) {
    const Transform* root = PlayerRootRef().Get();
    if (!root) return false;
    for (const Transform* t = &other; t; t = t->Parent()) {
        if (t == root) return true;
    }
    return false;
}

void StageArea::GiveStageToReceiver(Transform& other) {
    if (DamageReceiver* receiver = other.Owner().GetComponentInParent<DamageReceiver>()) receiver->SetStage(*this);
}

void StageArea::HandleEnter(Transform& other) {
    GiveStageToReceiver(other);
    if (!IsPlayer(other)) return;
    if (debugLog) Log::Info("[StageArea] Player entered '{}'.", Owner().Name());
    if (StageSystem* stages = StageSystem::Ins()) stages->EnterArea(this);
}

// Repeats the hand-over during the contact, so a receiver whose stage was changed elsewhere is
// given this one again while it stays.
void StageArea::HandleStay(Transform& other) {
    GiveStageToReceiver(other);
    if (!IsPlayer(other)) return;
    if (StageSystem* stages = StageSystem::Ins()) stages->StayInArea(this);
}

// The receiver is left alone on exit and keeps the last stage it was given.
void StageArea::HandleExit(Transform& other) {
    if (!IsPlayer(other)) return;
    if (debugLog) Log::Info("[StageArea] Player left '{}'.", Owner().Name());
    if (StageSystem* stages = StageSystem::Ins()) stages->ExitArea(this);
}

void StageArea::OnTriggerEnter(Collider& other) {
    HandleEnter(other.GetTransform());
}
void StageArea::OnTriggerStay(Collider& other) {
    HandleStay(other.GetTransform());
}
void StageArea::OnTriggerExit(Collider& other) {
    HandleExit(other.GetTransform());
}

}  // namespace clackrun
