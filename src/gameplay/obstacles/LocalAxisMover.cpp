/*
 * Moves one transform between two configured local positions with a state machine of two moves and
 * two pauses. OnFrame advances stateTime and then calls Move or Wait, which report or make the
 * change to the next state, and EnterState restarts the clock each time. The moves use the stored
 * end points and not the current position, so Snap and the capture calls never alter the state.
 */
#include "gameplay/obstacles/LocalAxisMover.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "gameplay/obstacles/ObstacleMotion.h"

namespace clackrun {

void LocalAxisMover::Describe(Type<LocalAxisMover>& type) {
    type.Base<Component>()
        .Field("movingRoot", &LocalAxisMover::movingRoot)
        .Field("startLocalPosition", &LocalAxisMover::startLocalPosition)
        .Field("endLocalPosition", &LocalAxisMover::endLocalPosition)
        .Field("playOnStart", &LocalAxisMover::playOnStart)
        .Field("startAtStartPosition", &LocalAxisMover::startAtStartPosition)
        .Field("loop", &LocalAxisMover::loop)
        .Field("moveToEndDuration", &LocalAxisMover::moveToEndDuration)
        .Field("moveToStartDuration", &LocalAxisMover::moveToStartDuration)
        .Field("pauseAtStart", &LocalAxisMover::pauseAtStart)
        .Field("pauseAtEnd", &LocalAxisMover::pauseAtEnd)
        .Field("moveToEndCurve", &LocalAxisMover::moveToEndCurve)
        .Field("moveToStartCurve", &LocalAxisMover::moveToStartCurve)
        .Field("drawGizmos", &LocalAxisMover::drawGizmos)
        .Field("state", &LocalAxisMover::state)
        .Field("stateTime", &LocalAxisMover::stateTime)
        .Field("isPlaying", &LocalAxisMover::isPlaying)
        .Action("Play", &LocalAxisMover::Play)
        .Action("Stop", &LocalAxisMover::Stop)
        .Action("SnapToStart", &LocalAxisMover::SnapToStart)
        .Action("SnapToEnd", &LocalAxisMover::SnapToEnd)
        .Action("CaptureStart", &LocalAxisMover::CaptureStart)
        .Action("CaptureEnd", &LocalAxisMover::CaptureEnd);
}

void LocalAxisMover::OnCreate() {
    if (!movingRoot) movingRoot = GetTransform();
}

// Falls back to this object's own transform if the one in movingRoot is gone.
Transform& LocalAxisMover::Root() const {
    Transform* root = movingRoot.Get();
    return root ? *root : GetTransform();
}

// The object is put at the end it will leave from, since Play itself does not place it.
void LocalAxisMover::OnFirstFrame() {
    if (startAtStartPosition) {
        SnapToStart();
    } else {
        SnapToEnd();
    }
    if (playOnStart) Play();
}

// Calling this during a move restarts the first leg, and the object jumps back to that leg's
// origin on the next frame.
void LocalAxisMover::Play() {
    isPlaying = true;
    EnterState(startAtStartPosition ? MoverState::MovingToEnd : MoverState::MovingToStart);
}

void LocalAxisMover::Stop() {
    isPlaying = false;
    EnterState(MoverState::Stopped);
}

void LocalAxisMover::Snap(glm::vec3 localPosition) {
    Root().SetLocalPosition(localPosition);
}

void LocalAxisMover::SnapToStart() {
    Snap(startLocalPosition);
}

void LocalAxisMover::SnapToEnd() {
    Snap(endLocalPosition);
}

// Takes the object's present position as the new start point; a move under way uses it from the
// next frame.
void LocalAxisMover::CaptureStart() {
    startLocalPosition = Root().LocalPosition();
}

void LocalAxisMover::CaptureEnd() {
    endLocalPosition = Root().LocalPosition();
}

// The clock restarts at zero, so time beyond the duration is not carried over. A duration of 0
// still spends one frame in the pause state.
void LocalAxisMover::Wait(float duration, MoverState next) {
    if (stateTime >= duration) EnterState(next);
}

void LocalAxisMover::EnterState(MoverState next) {
    state = next;
    stateTime = 0;
}

// The position is computed afresh from both end points each frame, so errors do not build up. From
// y = 0 to y = 5 with an eased value of 0.4, the object stands at y = 2.
bool LocalAxisMover::Move(glm::vec3 from, glm::vec3 to, float duration, const Curve& curve) {
    float p = obstacle_motion::Progress(stateTime, duration);
    Root().SetLocalPosition(from + obstacle_motion::Eased(curve, p) * (to - from));
    return p >= 1;
}

void LocalAxisMover::OnFrame() {
    if (!isPlaying) return;
    stateTime += Time::Delta();
    switch (state) {
        case MoverState::MovingToEnd:
            if (Move(startLocalPosition, endLocalPosition, moveToEndDuration, moveToEndCurve))
                EnterState(MoverState::PauseAtEnd);
            break;
        case MoverState::PauseAtEnd:
            Wait(pauseAtEnd, MoverState::MovingToStart);
            break;
        case MoverState::MovingToStart:
            if (Move(endLocalPosition, startLocalPosition, moveToStartDuration, moveToStartCurve))
                EnterState(MoverState::PauseAtStart);
            break;
        case MoverState::PauseAtStart:
            // Without loop the mover ends here, skipping pauseAtStart. Begun at the start position
            // it has made a full round trip; begun at the end, a single leg.
            if (!loop) {
                Stop();
            } else {
                Wait(pauseAtStart, MoverState::MovingToEnd);
            }
            break;
        case MoverState::Stopped:
            break;
    }
}

}  // namespace clackrun
