#pragma once
// The player's contact sensor. Once a late frame it overlaps the player's
// capsule with the colliders on its layers, triggers included, and calls the
// contact contracts on the touched objects: stay every frame, enter on the
// first, exit when the contact ends. It runs whether gameplay or the capsule is
// on or off. A touched object that is destroyed gives no exit.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "player/IEntityEnter.h"

namespace clackrun {

class CharacterController;
class Collider;

class CharacterTriggerData {
public:
    CharacterTriggerData() = default;
    CharacterTriggerData(std::vector<Ref<IEntityExit>> exits, SceneObject* attachedObject);
    void InvokeExit(SceneObject& entity);

    std::vector<Ref<IEntityExit>> exits;
    Ref<SceneObject> attachedObject;
};

class CharacterControllerTrigger final : public Component {
public:
    static void Describe(Type<CharacterControllerTrigger>& type);

    void OnCreate() override;
    void OnLateFrame() override { CheckContacts(); }
    void CheckContacts();

    const std::vector<Collider*>& StayingColliders() const { return stayingColliders_; }

    int32_t layer = 0;  // layer bits; nothing by default
    Ref<CharacterController> character;
    std::unordered_set<uint64_t> stayingColliderIds;
    std::unordered_map<uint64_t, CharacterTriggerData> exitByColliderId;
    std::unordered_set<uint64_t> currentColliderIds;
    std::vector<uint64_t> exitedColliderIds;

private:
    std::vector<Collider*> stayingColliders_;
    std::vector<IEntityStay*> stays_;
    std::vector<IEntityEnter*> enters_;
    std::vector<IEntityExit*> exits_;
};

}  // namespace clackrun
