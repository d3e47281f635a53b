/*
 * Passes a toggler's clip to the audio manager, which is looked up on each call.
 */
#include "library/toggler/ToggleSound.h"

#include "library/audio/AudioManager.h"

namespace clackrun::ToggleSound {

void Play(AudioClip* clip) {
    if (!clip) return;
    if (AudioManager* audio = AudioManager::Ins()) audio->PlaySFX(Ref<AudioClip>(clip));
}

}  // namespace clackrun::ToggleSound
