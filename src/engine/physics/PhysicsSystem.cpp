/*
 * Ties colliders to a PhysicsWorld and turns its trigger contacts into listener calls. Attach and
 * Detach add and remove bodies and keep a count of the transforms to watch; moves reported on this
 * system's channel are applied by SyncTransforms. Step syncs, lets the world compute contacts,
 * puts owed exits ahead of them in one batch and passes it through Dispatch and Notify. Exits
 * raised while listeners run wait in pending_ for the next Step.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

namespace {
PhysicsSystem* g_current = nullptr;
}

PhysicsSystem::PhysicsSystem() : channel_(TransformChanges::Register("physics")) {}

PhysicsSystem::~PhysicsSystem() {
    if (g_current == this) g_current = nullptr;
    // Colliders and transforms can outlive the system, so their links to it are cut here: InWorld
    // then answers false and the channel is no longer watched.
    for (Collider* c : attached_) {
        c->system_ = nullptr;
        c->body_ = {};
    }
    for (auto& [transform, count] : watchers_) transform->Unwatch(channel_);
}

PhysicsSystem& PhysicsSystem::Current() {
    if (g_current) return *g_current;
    static PhysicsSystem process;
    return process;
}

void PhysicsSystem::SetCurrent(PhysicsSystem* system) {
    g_current = system;
}

PhysicsSystem& PhysicsSystem::Install(Runtime& runtime) {
    PhysicsSystem& system = runtime.AddSystem(std::make_unique<PhysicsSystem>());
    SetCurrent(&system);
    return system;
}

Collider* PhysicsSystem::ColliderOf(BodyId body) const {
    // User throws for an id that is gone, so Contains comes first.
    return world_.Contains(body) ? static_cast<Collider*>(world_.User(body)) : nullptr;
}

void PhysicsSystem::Attach(Collider& collider) {
    if (collider.system_) return;
    collider.EnterWorld(*this);
    attached_.insert(&collider);
    // Objects marked static never move, so nobody needs to hear that they did.
    collider.watched_ = !collider.Owner().IsStatic();
    if (collider.watched_) Watch(collider.GetTransform());
}

void PhysicsSystem::Detach(Collider& collider) {
    if (collider.system_ != this) return;
    std::vector<TriggerContact> ended;
    // LeaveWorld runs while system_ and body_ are still set. The contacts it ends are queued
    // below, so listeners hear the exits in a later Step rather than inside this call.
    collider.LeaveWorld(ended);
    collider.system_ = nullptr;
    collider.body_ = {};
    attached_.erase(&collider);
    // watched_ remembers what Attach decided, so the count stays balanced even if the object's
    // static mark changed in between.
    if (collider.watched_) Unwatch(collider.GetTransform());
    collider.watched_ = false;
    AddEndedContacts(ended);
}

void PhysicsSystem::AddEndedContacts(const std::vector<TriggerContact>& ended) {
    for (const TriggerContact& c : ended) {
        pending_.push_back(
            {TriggerContact::Kind::Exit, static_cast<Collider*>(c.userA), static_cast<Collider*>(c.userB)});
    }
}

void PhysicsSystem::Watch(Transform& transform) {
    // Colliders on one object share a transform: with two attached the count goes 1, 2 and the
    // channel is watched once; detaching one leaves 1 and the watch stays.
    if (watchers_[&transform]++ == 0) transform.Watch(channel_);
}

void PhysicsSystem::Unwatch(Transform& transform) {
    auto it = watchers_.find(&transform);
    if (it == watchers_.end()) return;
    if (--it->second == 0) {
        transform.Unwatch(channel_);
        watchers_.erase(it);
    }
}

void PhysicsSystem::SyncTransforms() {
    TransformChanges::Drain(channel_, [&](Transform& t) {
        moved_.clear();
        t.Owner().GetComponents(moved_);
        for (Collider* c : moved_) {
            if (c->system_ == this) c->FollowTransform();
        }
    });
}

void PhysicsSystem::Step() {
    SyncTransforms();
    const auto& contacts = world_.StepTriggers();
    batch_.clear();
    // Swapping empties pending_ before listeners run, so an exit queued by a handler goes to the
    // next step and batch_ is not grown while it is walked.
    batch_.swap(pending_);
    for (const TriggerContact& c : contacts) {
        batch_.push_back({c.kind, static_cast<Collider*>(c.userA), static_cast<Collider*>(c.userB)});
    }
    // Listeners may move, disable or destroy colliders: each contact is checked as it comes.
    for (const Contact& c : batch_) Dispatch(c);
    batch_.clear();
}

void PhysicsSystem::Dispatch(const Contact& contact) {
    Collider* a = contact.a.Get();
    Collider* b = contact.b.Get();
    if (!a || !b || a->IsDestroying() || b->IsDestroying()) return;
    // A collider that left the world during this step owes an exit instead.
    if (contact.kind != TriggerContact::Kind::Exit && (!a->InWorld() || !b->InWorld())) return;
    Notify(contact.kind, *a, *b);
    // The first call may have destroyed either collider, so both references are tested again
    // before the other side is told.
    if (contact.b && contact.a) Notify(contact.kind, *b, *a);
}

void PhysicsSystem::Notify(TriggerContact::Kind kind, Collider& self, Collider& other) {
    // A handler may change what is found (and so the collider's cached lists),
    // so each list is walked over a copy; most hold a listener or two.
    auto tell = [&](const std::vector<ITriggerListener*>& found) {
        std::array<ITriggerListener*, 8> few{};
        std::vector<ITriggerListener*> many;
        std::span<ITriggerListener* const> listeners;
        if (found.size() <= few.size()) {
            std::copy(found.begin(), found.end(), few.begin());
            listeners = std::span(few.data(), found.size());
        } else {
            many = found;
            listeners = many;
        }
        for (ITriggerListener* listener : listeners) {
            auto* component = dynamic_cast<Component*>(listener);
            // Asked just before the call, so a listener disabled by an earlier one in the list
            // hears nothing. One that is not a Component is called regardless.
            if (component && !component->IsActiveAndEnabled()) continue;
            try {
                switch (kind) {
                    case TriggerContact::Kind::Enter:
                        listener->OnTriggerEnter(other);
                        break;
                    case TriggerContact::Kind::Stay:
                        listener->OnTriggerStay(other);
                        break;
                    case TriggerContact::Kind::Exit:
                        listener->OnTriggerExit(other);
                        break;
                }
            } catch (...) {
                // A handler's exception ends here; the listeners after it are still told.
                ReportHandlerError("OnTrigger");
            }
        }
    };
    const Collider::Listeners& found = self.ContactListeners();
    bool onBody = !found.onBody.empty();
    tell(found.own);
    if (onBody) tell(self.ContactListeners().onBody);
}

}  // namespace clackrun
