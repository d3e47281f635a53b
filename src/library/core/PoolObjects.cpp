/*
 * Hands out objects from queues of idle ones, one queue per pool name, and copies the template
 * when its queue yields nothing. Destroy deactivates an object, parks it under the pool's
 * transform and queues it for reuse. Reuse does not detach it from there; Place with a parent
 * moves it.
 */
#include "PoolObjects.h"

#include "engine/scene/SceneObject.h"

namespace clackrun {

RecyclableObject& PoolObjects::GetNewObject(const RecyclableObject& templ, Vec3 position, Quat rotation) {
    std::string key = templ.PoolName();
    RecyclableObject* obj = Dequeue(key);
    if (obj) {
        obj->GetTransform().SetPositionAndRotation(position, rotation);
    } else {
        // The copy's component sits where the template's does on its object.
        const SceneObject& original = templ.Owner();
        // The scan has no end check: it relies on the template being in its owner's component
        // list.
        size_t index = 0;
        while (original.Components()[index].get() != &templ) ++index;
        SceneObject& copy = SceneObject::Instantiate(original, position, rotation);
        obj = static_cast<RecyclableObject*>(copy.Components()[index].get());
        obj->poolName = key;
    }
    obj->Owner().SetActive(true);
    // OnSpawn runs last, when the object is placed, active and marked as in use.
    obj->IsInPool = false;
    obj->OnSpawn();
    return *obj;
}

void PoolObjects::Place(RecyclableObject& obj, Transform* parent) {
    Transform& t = obj.GetTransform();
    if (parent) t.SetParent(parent, false);
    t.SetLocalPosition(Vec3(0));
    t.SetLocalRotation(Quat(1, 0, 0, 0));
}

void PoolObjects::Destroy(RecyclableObject& obj) {
    // A second Destroy would queue the object twice and so hand it to two users.
    if (obj.IsInPool) return;
    obj.IsInPool = true;
    obj.Owner().SetActive(false);
    obj.GetTransform().SetParent(&GetTransform(), false);
    Enqueue(obj);
}

RecyclableObject* PoolObjects::Dequeue(const std::string& poolName) {
    auto it = instantiatedObjects.find(poolName);
    if (it == instantiatedObjects.end() || it->second.empty()) return nullptr;
    // A head whose object was destroyed is dropped, and a new copy made instead.
    Ref<RecyclableObject> head = std::move(it->second.front());
    it->second.pop_front();
    RecyclableObject* obj = head.Get();
    // Only one head is tried per call, so live objects behind a dead one wait for the next
    // request.
    return obj && !obj->IsDestroying() ? obj : nullptr;
}

void PoolObjects::Enqueue(RecyclableObject& obj) {
    instantiatedObjects[obj.PoolName()].push_back(Ref<RecyclableObject>(obj));
}

size_t PoolObjects::IdleCount(const std::string& poolName) const {
    auto it = instantiatedObjects.find(poolName);
    return it == instantiatedObjects.end() ? 0 : it->second.size();
}

}  // namespace clackrun
