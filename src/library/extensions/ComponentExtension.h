#pragma once
// Stateless helpers on lists of components and on scene objects. Two
// references are the same object when they point at the same engine object.
// Lists hold plain pointers, good for the current call only.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace clackrun {

class ComponentExtension {
public:
    template <class T>
    static bool SameID(const T* comp, const T* other) {
        return comp == other;
    }
    template <class T>
    static bool ContainComponent(const std::vector<T*>& list, const T* findItem) {
        for (T* item : list) {
            if (item == findItem) return true;
        }
        return false;
    }
    template <class T>
    static void AddUniqueComponent(std::vector<T*>& list, T* item) {
        if (!ContainComponent(list, item)) list.push_back(item);
    }
    template <class T>
    static T* FindComponent(const std::vector<T*>& list, const T* item) {
        for (T* element : list) {
            if (element == item) return element;
        }
        return nullptr;
    }
    // Takes out the first element that is item and returns it; null, leaving
    // the list alone, when item is not in it.
    template <class T>
    static T* PopComponent(std::vector<T*>& list, const T* item) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == item) {
                T* found = *it;
                list.erase(it);
                return found;
            }
        }
        return nullptr;
    }
    // The same for a list of kept references.
    template <class T>
    static T* PopComponent(std::vector<Ref<T>>& list, const T* item) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->Get() == item) {
                T* found = it->Get();
                list.erase(it);
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    static void RemoveComponent(std::vector<T*>& list, const T* item) {
        std::erase(list, item);
    }
    // By engine identity, for a caller that kept only the id.
    template <class T>
    static void RemoveComponent(std::vector<T*>& list, uint64_t instanceId) {
        std::erase_if(list, [instanceId](T* element) { return element && element->InstanceId() == instanceId; });
    }
    template <class T>
    static std::vector<Transform*> ToTransforms(const std::vector<T*>& list) {
        std::vector<Transform*> out;
        out.reserve(list.size());
        for (T* element : list) out.push_back(&element->GetTransform());
        return out;
    }
    // Ties go to the earliest; null for an empty list.
    template <class T>
    static T* GetNearest(const std::vector<T*>& list, Vec3 position) {
        return GetBestByDistance(list, position, true);
    }
    template <class T>
    static T* GetFurthest(const std::vector<T*>& list, Vec3 position) {
        return GetBestByDistance(list, position, false);
    }

private:
    template <class T>
    static T* GetBestByDistance(const std::vector<T*>& list, Vec3 position, bool nearest) {
        if (list.empty()) return nullptr;
        T* best = list[0];
        float bestDistance = Math::SqrDistance(best->GetTransform().Position(), position);
        for (size_t i = 1; i < list.size(); ++i) {
            float distance = Math::SqrDistance(list[i]->GetTransform().Position(), position);
            if (nearest ? distance < bestDistance : distance > bestDistance) {
                best = list[i];
                bestDistance = distance;
            }
        }
        return best;
    }
};

class SceneObjectExtension {
public:
    // The layer is the highest set bit of the mask; the object and its whole
    // subtree take it, depth first. An empty mask changes nothing.
    static void SetLayerRecursively(SceneObject& obj, uint32_t newLayer);
    static int LayerOfMask(uint32_t mask);

    template <class T>
    static T& AddUniqueComponent(SceneObject& obj) {
        if (T* existing = obj.GetComponent<T>()) return *existing;
        return obj.AddComponent<T>();
    }
    template <class T>
    static void SetActive(const std::vector<T*>& list, bool isActive) {
        for (T* element : list) element->Owner().SetActive(isActive);
    }
    // Activates each element's object in order, waiting time game seconds after
    // each one, the last included. Start it on a component that outlives the list.
    template <class T>
    static Routine IEActive(std::vector<Ref<T>> list, float time) {
        for (Ref<T>& element : list) {
            if (T* live = element.Get()) live->Owner().SetActive(true);
            co_await Wait::Seconds(time);
        }
    }
};

}  // namespace clackrun
