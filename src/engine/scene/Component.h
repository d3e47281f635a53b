#pragma once
// A piece of behaviour or data on a SceneObject. The engine calls its hooks:
//
//   OnCreate       once, at the object's first activation (a loaded or copied tree is
//                  complete, fields set and references remapped, before any runs)
//   OnEnable       each time it becomes enabled and active in the hierarchy
//   OnFirstFrame   once, before its first OnFrame
//   OnPhysicsStep  every 50 Hz physics step
//   OnFrame, OnLateFrame   every frame
//   OnDisable      each time it stops being enabled and active
//   OnDestroy      once, at the end of the frame in which it was destroyed
//   OnPause, OnFocus, OnQuit   application notifications (quit before any OnDestroy)
//
// A component is in a frame list only if its class overrides that hook, so a
// resting component costs nothing a frame. Errors thrown by a hook are logged
// and end only that call. Components are owned by their SceneObject; anything
// kept past the current call holds a Ref.
#include <concepts>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Type.h"
#include "engine/scene/Routine.h"

namespace clackrun {

class SceneObject;
class Transform;
class Runtime;

// Which hooks a class overrides; decides the lists it joins.
enum HookBits : uint32_t {
    kHookPhysicsStep = 1u << 0,
    kHookFrame = 1u << 1,
    kHookLateFrame = 1u << 2,
    kHookFirstFrame = 1u << 3,
    kHookPause = 1u << 4,
    kHookFocus = 1u << 5,
    kHookQuit = 1u << 6,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    static void Describe(Type<Component>& type);

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // True once Destroy was asked for this component or its object.
    bool IsDestroying() const;

    // Starts a routine owned by this component. Its first step runs inside this
    // call; the handle reads as none once it ends (at once, if it never waits).
    // Routines die with the object's deactivation or destruction, not when the
    // component is disabled. On an inactive object nothing runs and none is returned.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& routine);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    const TypeInfo* GetType() const { return type_; }
    const TypeInfo* DescribedType() const override { return type_; }
    uint32_t Hooks() const { return hooks_; }
    int Priority() const { return priority_; }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnPause(bool paused) {}
    virtual void OnFocus(bool focused) {}
    virtual void OnQuit() {}

private:
    friend class SceneObject;
    friend class Runtime;
    friend class HookList;

    SceneObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint32_t hooks_ = 0;
    int priority_ = 0;
    uint64_t sequence_ = 0;  // creation order, breaks priority ties
    bool enabled_ = true;
    bool created_ = false;  // OnCreate has run
    bool live_ = false;     // OnEnable delivered and OnDisable not yet
    bool started_ = false;  // OnFirstFrame has run (or been queued)
    bool destroying_ = false;
    uint32_t routines_ = 0;                            // live routines owned by this component
    int32_t slots_[7] = {-1, -1, -1, -1, -1, -1, -1};  // index in each hook list
};

// The hooks a class overrides, known at compile time.
template <class T>
constexpr uint32_t HookMaskOf() {
    uint32_t mask = 0;
    if (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) mask |= kHookPhysicsStep;
    if (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) mask |= kHookFrame;
    if (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) mask |= kHookLateFrame;
    if (!std::is_same_v<decltype(&T::OnFirstFrame), void (Component::*)()>) mask |= kHookFirstFrame;
    if (!std::is_same_v<decltype(&T::OnPause), void (Component::*)(bool)>) mask |= kHookPause;
    if (!std::is_same_v<decltype(&T::OnFocus), void (Component::*)(bool)>) mask |= kHookFocus;
    if (!std::is_same_v<decltype(&T::OnQuit), void (Component::*)()>) mask |= kHookQuit;
    return mask;
}

// Fills the hook mask of every registered component class.
template <class T>
requires std::derived_from<T, Component>
void FillTypeTraits(TypeInfo& info, T*) {
    info.hooks = HookMaskOf<T>();
}

}  // namespace clackrun
