#pragma once
// Contact contracts called by the player's contact sensor on the components of
// the object whose collider it touches. The entity is the player root (tagged
// "Player"); implementations identify the player themselves. On the first frame
// of a contact the stay call comes before the enter call.
namespace clackrun {

class SceneObject;

class IEntityEnter {
public:
    virtual ~IEntityEnter() = default;
    virtual void OnEntityEnter(SceneObject& entity) = 0;
};

class IEntityStay {
public:
    virtual ~IEntityStay() = default;
    virtual void OnEntityStay(SceneObject& entity) = 0;
};

class IEntityExit {
public:
    virtual ~IEntityExit() = default;
    virtual void OnEntityExit(SceneObject& entity) = 0;
};

}  // namespace clackrun
