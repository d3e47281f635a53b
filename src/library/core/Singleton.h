#pragma once
// Static access to long-lived service components.
//
// Singleton<T>: a service placed in a scene by a designer. The component
// registers itself when it is created; the last one created wins, and Ins()
// reads as none once the registered one is destroyed. Ins() never creates one.
//
// AutoInstantiateSingletonJV<T>: the library's own services, which nobody
// places. The first Ins() makes "[JV Extension] T" on a new object kept across
// scene loads; a destroyed one is made again on the next Ins().
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Type.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

template <class T>
class Singleton : public Component {
public:
    // The registered component, or null.
    static T* Ins() { return instance_.Get(); }

protected:
    // Derived classes that override it call this first.
    void OnCreate() override {
        T* self = dynamic_cast<T*>(this);
        if (!self) throw std::bad_cast();
        instance_ = Ref<T>(self);
        SetUp();
    }
    void OnDestroy() override {
        if (instance_.Get() == this) instance_.Reset();
    }
    virtual void SetUp() {}

private:
    static inline Ref<T> instance_;
};

template <class T>
class AutoInstantiateSingletonJV : public Component {
public:
    static T* Ins() {
        if (T* existing = instance_.Get()) return existing;
        std::string name = "[JV Extension] " + detail::ShortTypeName(typeid(T).name());
        SceneObject& object = SceneObject::Create(std::move(name));
        T& made = object.template AddComponent<T>();  // its OnCreate runs SetUp here
        instance_ = Ref<T>(made);
        Runtime::Current().KeepAcrossLoads(object);
        return &made;
    }

protected:
    void OnCreate() final { SetUp(); }
    void OnDestroy() override {
        if (instance_.Get() == this) instance_.Reset();
    }
    virtual void SetUp() {}

private:
    static inline Ref<T> instance_;
};

// The keep-alive tag: its object is kept across scene loads.
class DontDestroyTag final : public Component {
public:
    static void Describe(Type<DontDestroyTag>& type) { type.Base<Component>(); }
    void OnCreate() override;
};

}  // namespace clackrun
