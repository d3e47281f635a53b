/*
 * Starts one routine on the first frame, which raises the static spawning flag, logs a line and
 * lowers it again.
 */
#include "KeycapSpawner.h"

#include "engine/core/Log.h"

namespace clackrun {

void KeycapSpawner::Describe(Type<KeycapSpawner>& type) {
    type.Base<Component>();
}

void KeycapSpawner::OnFirstFrame() {
    StartRoutine(IESpawn());
}

Routine KeycapSpawner::IESpawn() {
    isSpawning = true;
    Log::Info("Spawned");
    isSpawning = false;
    co_return;
}

}  // namespace clackrun
