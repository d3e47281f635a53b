#pragma once
// Keeps the camera on its boom behind the orbit pivot, pulled in along the boom
// whenever something solid lies between the pivot and the camera, so walls
// never hide the runner. It sits on the camera object, a child of the pivot,
// and runs after the pivot has moved and turned in the same late frame.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace clackrun {

class Transform;

class CameraPullIn final : public Component {
public:
    static void Describe(Type<CameraPullIn>& type);

    void OnLateFrame() override;
    // Places the camera now, from the pivot's current pose.
    void Apply();

    float CurrentDistance() const { return currentDistance; }

    Ref<Transform> pivot;          // none: the parent
    glm::vec3 boom{0, 0, -6};      // the camera's place in the pivot's space with nothing in the way, metres
    float radius = 0.2f;           // of the swept camera, metres
    float minDistance = 0.6f;      // metres from the pivot
    float returnSpeed = 6;         // metres per second back out once clear
    int32_t obstructionMask = -1;  // layer bits of what may hide the runner
    float currentDistance = -1;    // metres along the boom; below 0 until placed
};

}  // namespace clackrun
