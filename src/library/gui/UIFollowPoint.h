#pragma once
// Sits on a world object and keeps one follower element standing over it,
// spawned from the pool on first need. The follower is hidden and shown with
// the point, and destroyed outright with it.
#include "engine/scene/SceneObject.h"
#include "library/gui/TransformFollowerManager.h"

namespace clackrun {

template <class T>
class UIFollowPoint : public Component {
public:
    static void Describe(Type<UIFollowPoint<T>>& type) {
        type.template Base<Component>()
            .Field("followerTemplate", &UIFollowPoint<T>::followerTemplate)
            .Field("spawnedFollower", &UIFollowPoint<T>::spawnedFollower);
    }

    // The current follower; spawns one when there is none.
    T* Follower() {
        if (!spawnedFollower) RespawnFollower();
        return spawnedFollower.Get();
    }
    T* SpawnedFollower() const { return spawnedFollower.Get(); }

    void RespawnFollower() {
        DestroyFollower();
        TransformFollowerManager* manager = TransformFollowerManager::Ins();
        if (!manager || !followerTemplate) return;
        spawnedFollower = manager->SpawnControlPositionUI(*followerTemplate, &GetTransform());
        if (T* follower = spawnedFollower.Get()) OnSpawnFollower(*follower);
    }

    void DestroyFollower() {
        if (T* follower = spawnedFollower.Get()) follower->Recycle();
        spawnedFollower.Reset();
    }

    void OnEnable() override {
        if (T* follower = spawnedFollower.Get()) follower->Owner().SetActive(true);
    }
    void OnDisable() override {
        if (T* follower = spawnedFollower.Get()) follower->Owner().SetActive(false);
    }
    void OnDestroy() override {
        if (T* follower = spawnedFollower.Get()) SceneObject::Destroy(follower->Owner());
        spawnedFollower.Reset();
    }

    Ref<T> followerTemplate;
    Ref<T> spawnedFollower;

protected:
    virtual void OnSpawnFollower(T& follower) {}
};

class BasicFP final : public UIFollowPoint<TransformFollowerUI> {
public:
    static void Describe(Type<BasicFP>& type) { type.Base<UIFollowPoint<TransformFollowerUI>>(); }
};

}  // namespace clackrun
