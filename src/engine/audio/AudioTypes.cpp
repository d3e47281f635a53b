/*
 * Adds the sound enums and classes to the type registry under their text names, with AudioRolloff
 * ahead of AudioSource, which has a field of that type.
 */
#include "AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace clackrun {

void RegisterAudioTypes(TypeRegistry& types) {
    RegisterSynthTypes(types);
    types.AddEnum<AudioRolloff>("AudioRolloff",
                                {{"Logarithmic", AudioRolloff::Logarithmic}, {"Linear", AudioRolloff::Linear}});
    types.Add<AudioClip>("AudioClip");
    types.Add<AudioMixer>("AudioMixer");
    types.Add<AudioMixerGroup>("AudioMixerGroup");
    types.Add<AudioSource>("AudioSource");
    types.Add<AudioListener>("AudioListener");
}

}  // namespace clackrun
