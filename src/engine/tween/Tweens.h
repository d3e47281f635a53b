#pragma once
// Making tweens. Each call makes a tween in TweenRunner::Current() and returns
// its handle; the tween first runs in the runner's next update, where it reads
// its start value through the getter. Durations are in seconds of game time
// unless the tween is set to real time. The default ease is OutQuad.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"

namespace clackrun {

class Object;

namespace Tweens {

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(T)>;

Tween To(Getter<float> getter, Setter<float> setter, float endValue, float duration);
Tween To(Getter<glm::vec2> getter, Setter<glm::vec2> setter, glm::vec2 endValue, float duration);
Tween To(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 endValue, float duration);
// Also colours, as linear RGBA.
Tween To(Getter<glm::vec4> getter, Setter<glm::vec4> setter, glm::vec4 endValue, float duration);
// Spherical, the short way round. Relative multiplies: end = start * endValue.
Tween To(Getter<glm::quat> getter, Setter<glm::quat> setter, glm::quat endValue, float duration);

// A value that only exists for the callback: from, to, over duration.
Tween Float(float from, float to, float duration, Setter<float> onValue);

// Calls back once the time has passed; killing it first means no call.
Tween DelayedCall(float seconds, TweenCallback callback);

// An empty timeline to add tweens to.
::clackrun::Sequence Sequence();

// Random offsets around the start value that die away (with fadeOut) and end
// back on it. strength: largest offset per axis; vibrato: offsets per second;
// randomness: 0..180 degrees of turn away from a straight back-and-forth.
// random gives uniform 0..1; without one the runner's seeded generator is used.
Tween Shake(Getter<glm::vec3> getter, Setter<glm::vec3> setter, float duration, glm::vec3 strength, int vibrato = 10,
            float randomness = 90, bool fadeOut = true, std::function<float()> random = {});

// Leaps from the start to endValue in numJumps arcs of height jumpPower along +Y.
Tween Jump(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 endValue, float jumpPower, int numJumps,
           float duration);

// Kicks the value by punch and springs back to the start, overshooting by
// elasticity (0..1) on each swing. vibrato: swings per second.
Tween Punch(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 punch, float duration, int vibrato = 10,
            float elasticity = 1);

// The current runner's queries, for game code.
int Kill(const Object& target, bool complete = false);
int Kill(const TweenId& id, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const Object& target);
bool IsTweening(const TweenId& id);

}  // namespace Tweens
}  // namespace clackrun
