/*
 * Keeps the wanted scale apart from the engine's, so Pause can write zero there and UnPause can
 * still restore it.
 */
#include "TimeSystem.h"

#include "engine/core/Time.h"

namespace clackrun {

void TimeSystem::Pause() {
    Time::SetScale(0);
    ++numPaused;
}

void TimeSystem::UnPause() {
    --numPaused;
    if (numPaused <= 0) Time::SetScale(timeScale);
}

void TimeSystem::SetTimeScale(float scale) {
    timeScale = scale;
    Time::SetScale(scale);
}

}  // namespace clackrun
