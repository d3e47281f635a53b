#pragma once
// Where the togglers' sounds go: the library audio manager's effect group.
// With no manager in the scene a toggler plays no sound and goes on.
namespace clackrun {

class AudioClip;

namespace ToggleSound {
// Nothing without a clip or a manager.
void Play(AudioClip* clip);
}  // namespace ToggleSound

}  // namespace clackrun
