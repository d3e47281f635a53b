/*
 * Each callback fetches the current store afresh, so after SetCurrent swaps it the next callback
 * uses the new one; resuming and regaining focus do nothing.
 */
#include "engine/storage/PreferenceSystem.h"

#include "engine/core/Time.h"
#include "engine/storage/PreferenceStore.h"

namespace clackrun {

void PreferenceSystem::OnFrameEnd() {
    PreferenceStore::Current().Tick(Time::RealTime());
}

void PreferenceSystem::OnPause(bool paused) {
    if (paused) PreferenceStore::Current().OnPause();
}

void PreferenceSystem::OnFocus(bool focused) {
    if (!focused) PreferenceStore::Current().OnFocusLost();
}

void PreferenceSystem::OnQuit() {
    PreferenceStore::Current().OnQuit();
}

}  // namespace clackrun
