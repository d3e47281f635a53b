#include "library/toggler/ToggleSound.h"

namespace clackrun::ToggleSound {

void Play(AudioClip* clip) {
    if (!clip) return;
}

}  // namespace clackrun::ToggleSound
