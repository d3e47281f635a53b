#pragma once
// A point in the world that shows a screen button over itself while the
// player stands in its trigger. The follower button exists only while the
// player is inside and the point is interactable; a press raises OnClickEvent
// (subclasses add what the press pays for). Contacts come from the player's
// contact sensor; anything not tagged "Player" is ignored.
#include "engine/core/DesignerEvent.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/world_objects/FollowTransformButton.h"
#include "library/gui/UIFollowPoint.h"
#include "player/IEntityEnter.h"

namespace clackrun {

class CharacterController;

class IClicktable {
public:
    virtual ~IClicktable() = default;
    virtual void OnClickUIButton() = 0;
    virtual bool Clictable() = 0;
};

template <class T>
class WorldButtonPoint : public UIFollowPoint<T>, public IClicktable, public IEntityEnter, public IEntityExit {
public:
    static void Describe(Type<WorldButtonPoint<T>>& type) {
        type.template Base<UIFollowPoint<T>>()
            .Field("OnClickEvent", &WorldButtonPoint<T>::OnClickEvent)
            .Field("interactable", &WorldButtonPoint<T>::interactable);
    }

    bool Interactable() const { return interactable; }
    // Setting the present value changes nothing, so repeated state pushes do
    // not respawn the button.
    void SetInteractable(bool value) {
        if (interactable == value) return;
        interactable = value;
        if (!value) {
            this->DestroyFollower();
        } else if (playerInside) {
            ShowButton();
        }
    }
    bool PlayerInside() const { return playerInside; }
    SceneObject* TriggeredEntity() const { return triggeredEntity.Get(); }
    void SetTriggeredEntity(SceneObject* entity) { triggeredEntity = entity; }

    void OnClickUIButton() override { OnClickEvent.Invoke(); }
    bool Clictable() override { return interactable; }

    void OnEntityEnter(SceneObject& entity) override {
        if (!entity.CompareTag("Player")) return;
        triggeredEntity = entity;
        playerInside = true;
        if (interactable) ShowButton();
    }
    void OnEntityExit(SceneObject& entity) override {
        if (!entity.CompareTag("Player")) return;
        triggeredEntity.Reset();
        playerInside = false;
        if (interactable) this->DestroyFollower();
    }
    void OnCharacterEnter(CharacterController&) {}
    void OnCharacterExit(CharacterController&) {}

    DesignerEvent OnClickEvent;
    bool interactable = true;

protected:
    void ShowButton() {
        this->RespawnFollower();
        if (T* follower = this->SpawnedFollower()) follower->OnClick = [this] { this->OnClickUIButton(); };
    }

    bool playerInside = false;
    Ref<SceneObject> triggeredEntity;
};

class WorldButton final : public WorldButtonPoint<FollowTransformButton> {
public:
    static void Describe(Type<WorldButton>& type) { type.Base<WorldButtonPoint<FollowTransformButton>>(); }
};

}  // namespace clackrun
