/*
 * Carries an object through one spawn and return. The timed return started by OnSpawn ends in the
 * same Recycle as a manual one, so both pass the same guard.
 */
#include "RecyclableObject.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "library/core/PoolObjects.h"

namespace clackrun {

void RecyclableObject::Describe(Type<RecyclableObject>& type) {
    type.Base<Component>()
        .Field("isAutoRecycle", &RecyclableObject::isAutoRecycle)
        .Field("unscaledTime", &RecyclableObject::unscaledTime)
        .Field("timeAutoRecycle", &RecyclableObject::timeAutoRecycle)
        .Field("poolName", &RecyclableObject::poolName);
}

std::string RecyclableObject::PoolName() const {
    return poolName.empty() ? Owner().Name() : poolName;
}

// An override that does not call this base version never starts the timed return.
void RecyclableObject::OnSpawn() {
    if (isAutoRecycle) StartRoutine(AutoRecycle());
}

Routine RecyclableObject::AutoRecycle() {
    if (unscaledTime) {
        co_await Wait::RealSeconds(timeAutoRecycle);
    } else {
        co_await Wait::Seconds(timeAutoRecycle);
    }
    Recycle();
}

void RecyclableObject::Recycle() {
    // An object on its way out (or the whole runtime going) has no pool to go back to.
    if (IsInPool || IsDestroying() || !Runtime::TryCurrent() || Runtime::Current().HasQuit()) return;
    // The pool takes the object first, so a callback that calls Recycle again finds IsInPool set
    // and stops at the guard.
    PoolObjects::Ins()->Destroy(*this);
    OnRecycled();
    if (!OnRecycleEvent.Empty()) OnRecycleEvent.Raise(*this);
    OnRecycleEvent.Clear();
}

}  // namespace clackrun
