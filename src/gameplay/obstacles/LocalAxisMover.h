#pragma once
// An object that travels back and forth between two local positions, on game
// time, with optional pauses at each end: a lift, a sliding block. The move
// always runs between the two configured positions, wherever the object was.
#include <glm/vec3.hpp>

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace clackrun {

class LocalAxisMover final : public Component {
public:
    enum class MoverState { Stopped = 0, MovingToEnd = 1, PauseAtEnd = 2, MovingToStart = 3, PauseAtStart = 4 };

    static void Describe(Type<LocalAxisMover>& type);

    // Starts from the configured start (or end) state; does not snap.
    void Play();
    void Stop();
    void Snap(glm::vec3 localPosition);
    void SnapToStart();
    void SnapToEnd();
    void CaptureStart();
    void CaptureEnd();
    // Enters `next` once the state has lasted `duration` seconds.
    void Wait(float duration, MoverState next);
    void EnterState(MoverState next);

    MoverState State() const { return state; }
    bool IsPlaying() const { return isPlaying; }

    Ref<Transform> movingRoot;  // this object when unset
    glm::vec3 startLocalPosition{0, 0, 0};
    glm::vec3 endLocalPosition{0, 5, 0};
    bool playOnStart = true;
    bool startAtStartPosition = true;
    bool loop = true;
    float moveToEndDuration = 1.8f;  // seconds
    float moveToStartDuration = 1.8f;
    float pauseAtStart = 0;
    float pauseAtEnd = 0;
    Curve moveToEndCurve = Curve::Linear(0, 0, 1, 1);
    Curve moveToStartCurve = Curve::Linear(0, 0, 1, 1);
    bool drawGizmos = true;

    MoverState state = MoverState::Stopped;
    float stateTime = 0;  // game seconds in the state
    bool isPlaying = false;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Transform& Root() const;
    bool Move(glm::vec3 from, glm::vec3 to, float duration, const Curve& curve);
};

}  // namespace clackrun
