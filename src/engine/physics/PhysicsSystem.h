#pragma once
// The physics world of the loaded scenes. Colliders put their bodies in while
// enabled; each 50 Hz physics step brings moved colliders to their transforms
// (only those that moved: resting ones are never looked at), then finds the
// trigger contacts and tells ITriggerListener components on both objects (and on
// a collider's Rigidbody object). The game installs one into the runtime; tests
// and tools use the process-wide one or set their own, and may call Step by hand.
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"

namespace clackrun {

class Collider;
class Transform;

// Told of the trigger contacts of colliders on its object, on the physics step.
// Enter comes on the first step of a contact, stay on each later one, exit when
// it ends: by moving apart, a teleport, a layer change, or one side being
// disabled or deactivated. A destroyed collider gives no exit. Listeners on an
// inactive object or disabled hear nothing.
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
};

class PhysicsSystem final : public RuntimeSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    static PhysicsSystem& Current();
    // nullptr goes back to the process-wide one. The caller keeps ownership.
    static void SetCurrent(PhysicsSystem* system);
    // Adds one to the runtime and makes it current until the runtime destroys it.
    static PhysicsSystem& Install(Runtime& runtime);

    void OnPhysicsStep() override { Step(); }
    // One physics step: sync, then trigger contacts.
    void Step();
    // Brings every collider that moved since the last sync to its transform.
    void SyncTransforms();

    PhysicsWorld& World() { return world_; }
    // The collider that owns a body, or null.
    Collider* ColliderOf(BodyId body) const;

    // Collider side.
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    // Exits owed for contacts a collider ended by leaving the world.
    void AddEndedContacts(const std::vector<TriggerContact>& ended);

private:
    struct Contact {
        TriggerContact::Kind kind;
        Ref<Collider> a, b;
    };
    void Dispatch(const Contact& contact);
    void Notify(TriggerContact::Kind kind, Collider& self, Collider& other);
    void Watch(Transform& transform);
    void Unwatch(Transform& transform);

    PhysicsWorld world_;
    int channel_;
    std::unordered_set<Collider*> attached_;
    std::unordered_map<Transform*, int> watchers_;  // attached colliders per watched transform
    std::vector<Contact> pending_;                  // exits owed from the last step on
    std::vector<Contact> batch_;
    std::vector<Collider*> moved_;  // scratch: the colliders of one moved transform
};

}  // namespace clackrun
