#pragma once
// The shared object pool: idle RecyclableObjects in first-in, first-out queues
// keyed by pool name, kept under the pool's own object, which survives scene
// loads. The oldest idle object is handed out before a new copy of the
// template is made. The pool never destroys, pre-makes or limits anything; an
// object that is out under a scene object dies with that scene.
#include <deque>
#include <string>
#include <unordered_map>

#include "library/core/RecyclableObject.h"
#include "library/core/Singleton.h"

namespace clackrun {

class PoolObjects final : public AutoInstantiateSingletonJV<PoolObjects> {
public:
    static void Describe(Type<PoolObjects>& type) { type.Base<Component>(); }

    // At world position zero, identity rotation.
    template <class T>
    T& Spawn(const T& templ) {
        return Typed(templ, GetNewObject(templ, Vec3(0), Quat(1, 0, 0, 0)));
    }
    // Under parent (if given), at local position zero and local rotation identity;
    // OnSpawn has run before it reaches the parent.
    template <class T>
    T& Spawn(const T& templ, Transform* parent) {
        RecyclableObject& obj = GetNewObject(templ, Vec3(0), Quat(1, 0, 0, 0));
        Place(obj, parent);
        return Typed(templ, obj);
    }
    template <class T>
    T& Spawn(const T& templ, Vec3 position, Quat rotation = Quat(1, 0, 0, 0)) {
        return Typed(templ, GetNewObject(templ, position, rotation));
    }

    // Returns an object without its callbacks; RecyclableObject::Recycle calls it.
    void Destroy(RecyclableObject& obj);
    // Idle objects waiting under that name.
    size_t IdleCount(const std::string& poolName) const;

private:
    RecyclableObject& GetNewObject(const RecyclableObject& templ, Vec3 position, Quat rotation);
    RecyclableObject* Dequeue(const std::string& poolName);
    void Enqueue(RecyclableObject& obj);
    static void Place(RecyclableObject& obj, Transform* parent);
    template <class T>
    static T& Typed(const T&, RecyclableObject& obj) {
        return static_cast<T&>(obj);
    }

    std::unordered_map<std::string, std::deque<Ref<RecyclableObject>>> instantiatedObjects;
};

// Recycles every element of a list, in index order, then empties it.
class PoolExtension {
public:
    template <class T>
    static void Recycle(std::vector<T*>& objects) {
        size_t count = objects.size();
        for (size_t i = 0; i < count && i < objects.size(); ++i) {
            if (objects[i]) objects[i]->Recycle();
        }
        objects.clear();
    }
    template <class T>
    static void Recycle(std::vector<Ref<T>>& objects) {
        size_t count = objects.size();
        for (size_t i = 0; i < count && i < objects.size(); ++i) {
            if (T* object = objects[i].Get()) object->Recycle();
        }
        objects.clear();
    }
};

}  // namespace clackrun
