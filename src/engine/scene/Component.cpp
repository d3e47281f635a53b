/*
 * Connects a component to its object and to the runtime: a change of the enabled flag and the
 * control of routines go through Runtime, while the active state is read from the owner.
 */
#include "Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

Component::~Component() = default;

void Component::Describe(Type<Component>& type) {
    type.Field("enabled", &Component::enabled_);
}

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the runtime is called, so code reached from there reads the new value. Without a
    // runtime this is the whole effect.
    enabled_ = enabled;
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return;
    if (enabled) {
        rt->EnableComponent(*this);
    } else {
        rt->DisableComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && live_ && owner_->ActiveInHierarchy();
}

bool Component::IsDestroying() const {
    return destroying_ || owner_->IsDestroying();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_->ActiveInHierarchy() || IsDestroying()) {
        Log::Warning("[{}] Routine not started: '{}' is inactive", type_ ? type_->name : "Component", owner_->Name());
        return {};
    }
    return Runtime::Current().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& routine) {
    // A handle whose routine has ended gives null here; it is then just reset.
    if (RoutineState* state = routine.Get()) Runtime::Current().Kill(*state);
    routine.Reset();
}

void Component::StopAllRoutines() {
    if (Runtime* rt = Runtime::TryCurrent()) rt->KillRoutines(*this);
}

}  // namespace clackrun
