#pragma once
// Lets a routine wait for a tween: `co_await Tweens::Move(...)`. The wait ends
// from the frame after it began, once the tween has completed or been killed.
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"

namespace clackrun {

inline Wait::Awaiter operator co_await(Tween tween) {
    return Wait::UntilFunction([tween] { return !tween.IsActive(); });
}

}  // namespace clackrun
