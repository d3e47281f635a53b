/*
 * Turns a capsule overlap into stay, enter and exit calls by comparing this pass's collider ids
 * with those of the pass before. CheckContacts builds the capsule in world space, walks the
 * touched colliders, then deals with the ids that have gone. Exit handlers are stored by id during
 * the contact, because the collider itself may be out of reach once it ends. Contacts are kept per
 * collider, so an object touched through two colliders is called for each.
 */
#include "player/CharacterControllerTrigger.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

CharacterTriggerData::CharacterTriggerData(std::vector<Ref<IEntityExit>> exitList, SceneObject* object)
    : exits(std::move(exitList)), attachedObject(object) {}

void CharacterTriggerData::InvokeExit(SceneObject& entity) {
    if (!attachedObject) return;  // destroyed: no exit
    for (const Ref<IEntityExit>& exit : exits) {
        // Handlers can be destroyed one by one while their object lives on, so each handle is
        // tested.
        if (IEntityExit* e = exit.Get()) e->OnEntityExit(entity);
    }
}

void CharacterControllerTrigger::Describe(Type<CharacterControllerTrigger>& type) {
    type.Base<Component>()
        .Field("layer", &CharacterControllerTrigger::layer)
        .Field("character", &CharacterControllerTrigger::character);
}

void CharacterControllerTrigger::OnCreate() {
    character = GetComponent<CharacterController>();
}

void CharacterControllerTrigger::CheckContacts() {
    CharacterController* cc = character.Get();
    if (!cc) return;
    SceneObject& self = Owner();
    const Transform& root = GetTransform();
    glm::vec3 centre = root.TransformPoint(cc->center);
    glm::vec3 axis = root.Up();
    glm::vec3 scale = root.LossyScale();
    float radius = std::max(std::abs(scale.x), std::abs(scale.z)) * cc->radius;
    // Distance from the centre to the middle of each end sphere. At scale 1, height 2 and radius
    // 0.5 give max(2, 1) * 0.5 - 0.5 = 0.5. A height below the diameter gives 0, which leaves a
    // sphere.
    float half = std::max(0.0f, std::max(std::abs(scale.y) * cc->height, 2 * radius) * 0.5f - radius);
    stayingColliders_ = Physics::OverlapCapsule(centre - axis * half, centre + axis * half, radius,
                                                static_cast<uint32_t>(layer), TriggerQuery::Collide);
    currentColliderIds.clear();

    // Handlers may change the world; the refs keep this pass safe.
    std::vector<Ref<Collider>> touched(stayingColliders_.begin(), stayingColliders_.end());
    for (const Ref<Collider>& ref : touched) {
        Collider* collider = ref.Get();
        // Skips the player's own colliders and those an earlier handler destroyed or switched off.
        // A skipped id stays out of currentColliderIds, so a contact known from the last pass ends
        // below.
        if (!collider || !collider->IsActiveAndEnabled() || &collider->Owner() == &self) continue;
        uint64_t id = collider->InstanceId();
        currentColliderIds.insert(id);
        SceneObject& object = collider->Owner();
        Ref<SceneObject> objectRef(object);
        stays_.clear();
        object.GetComponents(stays_);
        // Stay comes before enter, so on first touch an object gets both, in that order.
        for (IEntityStay* stay : stays_) stay->OnEntityStay(self);
        // A handler may destroy its own object, and the plain reference must not be used after
        // that.
        if (!objectRef) continue;
        if (!stayingColliderIds.contains(id)) {
            enters_.clear();
            object.GetComponents(enters_);
            for (IEntityEnter* enter : enters_) enter->OnEntityEnter(self);
            if (!objectRef) continue;
        }
        exits_.clear();
        object.GetComponents(exits_);
        if (!exits_.empty()) {
            // Stored again on each pass, so handlers added during the contact are included.
            exitByColliderId[id] =
                CharacterTriggerData(std::vector<Ref<IEntityExit>>(exits_.begin(), exits_.end()), &object);
        }
    }

    exitedColliderIds.clear();
    for (uint64_t id : stayingColliderIds) {
        if (!currentColliderIds.contains(id)) exitedColliderIds.push_back(id);
    }
    std::sort(exitedColliderIds.begin(), exitedColliderIds.end());  // contact order, not hash order
    for (uint64_t id : exitedColliderIds) {
        auto it = exitByColliderId.find(id);
        if (it == exitByColliderId.end()) continue;
        CharacterTriggerData data = std::move(it->second);
        // The entry leaves the map before the handlers run, so nothing they do to the map can
        // affect the data in use.
        exitByColliderId.erase(it);
        data.InvokeExit(self);
    }
    // Replaced only at the end, because the enter and exit tests above need the previous pass's
    // ids.
    stayingColliderIds = currentColliderIds;
}

}  // namespace clackrun
