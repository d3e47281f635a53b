#pragma once
// Tweens of a transform's pose. Each one targets the transform, so it dies with
// it (not when the object is deactivated), and Kill(transform) stops it. Shakes
// and punches work on local values; Move and Jump without "Local" on world ones.
#include <functional>
#include <glm/glm.hpp>

#include "engine/tween/Tween.h"

namespace clackrun {

class Transform;

enum class RotateMode {
    Fast,           // the shortest way to the given angles
    FastBeyond360,  // the Euler angles themselves move, so 360 is a full turn
    LocalAxisAdd,   // adds the angles about the local axes, from wherever it is
};

namespace Tweens {

Tween Move(Transform& transform, glm::vec3 end, float duration);
Tween MoveX(Transform& transform, float end, float duration);
Tween MoveY(Transform& transform, float end, float duration);
Tween MoveZ(Transform& transform, float end, float duration);
Tween LocalMove(Transform& transform, glm::vec3 end, float duration);
Tween LocalMoveX(Transform& transform, float end, float duration);
Tween LocalMoveY(Transform& transform, float end, float duration);
Tween LocalMoveZ(Transform& transform, float end, float duration);

// Euler degrees, in the transform's order (Z, then X, then Y).
Tween Rotate(Transform& transform, glm::vec3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& transform, glm::vec3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);

Tween Scale(Transform& transform, glm::vec3 end, float duration);
Tween Scale(Transform& transform, float end, float duration);

Tween Jump(Transform& transform, glm::vec3 end, float jumpPower, int numJumps, float duration);
Tween LocalJump(Transform& transform, glm::vec3 end, float jumpPower, int numJumps, float duration);

// punch: the kick in local units (degrees for rotation).
Tween PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// strength: the largest offset per axis (degrees for rotation).
Tween ShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true, std::function<float()> random = {});
Tween ShakeRotation(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true, std::function<float()> random = {});
Tween ShakeScale(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true, std::function<float()> random = {});

}  // namespace Tweens
}  // namespace clackrun
