/*
 * Moves an object from point to point, one step per frame, using currentIndex as the point last
 * reached and nextIndex as the target. OnFrame either counts down a wait or moves and turns the
 * root. On arrival it raises the events, then waits or calls Advance, which picks the next segment
 * and applies the loop mode at the path's ends. Play derives nextIndex from currentIndex, so a
 * snap to a starting point has to come before it.
 */
#include "gameplay/obstacles/WaypointMover.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "gameplay/world_objects/TimedObjectDisplay.h"

namespace clackrun {

void WaypointMover::PathPoint::Describe(Type<PathPoint>& type) {
    type.Field("point", &PathPoint::point)
        .Field("speedToNext", &PathPoint::speedToNext)
        .Field("waitAtPoint", &PathPoint::waitAtPoint);
}

void WaypointMover::Describe(Type<WaypointMover>& type) {
    type.Base<Component>()
        .Field("movingRoot", &WaypointMover::movingRoot)
        .Field("timedDisplay", &WaypointMover::timedDisplay)
        .Field("points", &WaypointMover::points)
        .Field("loopMode", &WaypointMover::loopMode)
        .Field("fallbackSpeed", &WaypointMover::fallbackSpeed)
        .Field("reachDistance", &WaypointMover::reachDistance)
        .Field("rotationMode", &WaypointMover::rotationMode)
        .Field("faceTurnSpeed", &WaypointMover::faceTurnSpeed)
        .Field("rollUpAxis", &WaypointMover::rollUpAxis)
        .Field("rollRadius", &WaypointMover::rollRadius)
        .Field("invertRollDirection", &WaypointMover::invertRollDirection)
        .Field("drawGizmos", &WaypointMover::drawGizmos)
        .Field("pathColor", &WaypointMover::pathColor)
        .Field("pointColor", &WaypointMover::pointColor)
        .Field("pointRadius", &WaypointMover::pointRadius)
        .Field("onPathStarted", &WaypointMover::onPathStarted)
        .Field("onPointReached", &WaypointMover::onPointReached)
        .Field("onPathCompleted", &WaypointMover::onPathCompleted)
        .Field("isPlaying", &WaypointMover::isPlaying)
        .Field("forward", &WaypointMover::forward)
        .Field("currentIndex", &WaypointMover::currentIndex)
        .Field("nextIndex", &WaypointMover::nextIndex)
        .Field("waitTimer", &WaypointMover::waitTimer)
        .Action("Play", &WaypointMover::Play)
        .Action("Stop", &WaypointMover::Stop)
        .Action("Restart", &WaypointMover::Restart)
        .Action("SnapToPoint", &WaypointMover::SnapToPoint);
}

void WaypointMover::OnCreate() {
    if (!movingRoot) movingRoot = GetTransform();
}

// The snap comes first because Play starts from currentIndex; without it a re-enabled mover would
// resume from wherever it was last.
void WaypointMover::OnEnable() {
    SnapToPoint(0);
    Play();
}

void WaypointMover::OnDisable() {
    isPlaying = false;
    HideDisplay();
}

void WaypointMover::HideDisplay() {
    if (TimedObjectDisplay* display = timedDisplay.Get()) display->Hide();
}

Transform* WaypointMover::PointAt(int index) const {
    if (index < 0 || index >= PointCount()) return nullptr;
    return points[static_cast<size_t>(index)].point.Get();
}

// Only the first two points are checked here. A later point with an empty reference is noticed in
// OnFrame when it becomes the target.
bool WaypointMover::HasValidPath() const {
    return movingRoot && PointCount() >= 2 && PointAt(0) && PointAt(1);
}

// Out-of-range indexes are clamped: with 4 points, -1 snaps to 0 and 9 to 3. An empty point
// reference leaves both position and currentIndex unchanged. nextIndex is not updated here; Play
// and BeginSegment do that.
void WaypointMover::SnapToPoint(int index) {
    if (points.empty()) return;
    index = std::clamp(index, 0, PointCount() - 1);
    Transform* point = PointAt(index);
    if (!point) return;
    currentIndex = index;
    if (Transform* root = movingRoot.Get()) root->SetPosition(point->Position());
}

void WaypointMover::Play() {
    if (!HasValidPath()) {
        isPlaying = false;
        return;
    }
    isPlaying = true;
    forward = true;
    int last = PointCount() - 1;
    currentIndex = std::clamp(currentIndex, 0, last);
    // From the last point the only neighbour is the one before it. HasValidPath guarantees two
    // points, so currentIndex - 1 cannot fall below 0.
    nextIndex = currentIndex == last ? currentIndex - 1 : currentIndex + 1;
    // The starting point's own wait is served before the first move.
    waitTimer = std::max(0.0f, points[static_cast<size_t>(currentIndex)].waitAtPoint);
    onPathStarted.Invoke();
}

// Ends playback without raising onPathCompleted; Advance raises that itself where the loop mode
// calls for it.
void WaypointMover::Halt() {
    isPlaying = false;
    waitTimer = 0;
    HideDisplay();
}

void WaypointMover::Stop() {
    Halt();
}

void WaypointMover::Restart() {
    SnapToPoint(0);
    Play();
}

void WaypointMover::BeginSegment(int from, int to) {
    int last = PointCount() - 1;
    currentIndex = std::clamp(from, 0, last);
    nextIndex = std::clamp(to, 0, last);
}

// Jumps the root straight back instead of travelling there. The first point's wait applies again,
// but PointReached is not raised for it.
void WaypointMover::RestartFromFirst() {
    forward = true;
    SnapToPoint(0);
    waitTimer = std::max(0.0f, points[0].waitAtPoint);
    // Set either way, so the wait at the first point leads into the first segment.
    BeginSegment(0, 1);
}

// Called once the wait at currentIndex is over, so the last point's wait runs before the loop mode
// takes effect. The two early returns handle a point with another one ahead in the current
// direction; the switch handles only the path's ends.
void WaypointMover::Advance() {
    int last = PointCount() - 1;
    if (forward && currentIndex < last) {
        BeginSegment(currentIndex, currentIndex + 1);
        return;
    }
    if (!forward && currentIndex > 0) {
        BeginSegment(currentIndex, currentIndex - 1);
        return;
    }
    switch (loopMode) {
        case LoopMode::PingPong: {
            bool wasForward = forward;
            // With 3 points, reaching index 2 flips forward to false and targets 1. Reaching 0
            // flips it back and targets 1 again.
            forward = !forward;
            BeginSegment(currentIndex, wasForward ? currentIndex - 1 : currentIndex + 1);
            break;
        }
        case LoopMode::Loop:
            RestartFromFirst();
            break;
        // Differs from Loop only in raising onPathCompleted on each round.
        case LoopMode::ResetToStart:
            onPathCompleted.Invoke();
            RestartFromFirst();
            break;
        case LoopMode::Once:
            onPathCompleted.Invoke();
            Halt();
            break;
    }
}

void WaypointMover::OnFrame() {
    if (!isPlaying) return;
    // A path that lost its first points mid-way stops, as a lost next point does.
    if (!HasValidPath()) {
        Halt();
        return;
    }
    float dt = Time::Delta();
    // A waiting frame does not move the root, even the one that ends the wait; travel begins on
    // the next frame.
    if (waitTimer > 0) {
        waitTimer -= dt;
        if (TimedObjectDisplay* display = timedDisplay.Get()) display->ShowWaiting();
        if (waitTimer <= 0) Advance();
        return;
    }
    Transform* target = PointAt(nextIndex);
    if (!target) {
        Halt();
        return;
    }
    const PathPoint& from = points[static_cast<size_t>(currentIndex)];
    // The speed belongs to the point being left, in either direction: going back from point 2 to
    // point 1 uses point 2's speedToNext.
    float speed = from.speedToNext > 0 ? from.speedToNext : fallbackSpeed;
    Transform& root = *movingRoot;
    glm::vec3 before = root.Position();
    glm::vec3 goal = target->Position();
    glm::vec3 toGoal = goal - before;
    float distance = glm::length(toGoal);
    float step = std::max(0.0f, speed * dt);
    // Landing on the goal when it is within one step prevents overshoot, and also covers a
    // distance of 0, which would otherwise divide by zero. At speed 4 and dt 0.02 the step is
    // 0.08, so a goal 0.05 away is reached and one 1 unit away is approached by 0.08.
    glm::vec3 after = distance <= step ? goal : before + toGoal / distance * step;
    root.SetPosition(after);
    Turn(before, after, dt);
    float remaining = glm::length(goal - after);
    if (TimedObjectDisplay* display = timedDisplay.Get()) display->ShowCountdown(speed > 0 ? remaining / speed : 0);
    if (remaining > reachDistance) return;

    // Removes the last gap of up to reachDistance, so the small errors do not build up over many
    // rounds.
    root.SetPosition(goal);
    // Updated before the events so that listeners asking for CurrentIndex get the point just
    // reached.
    currentIndex = nextIndex;
    PointReached.Raise(currentIndex);
    onPointReached.Invoke(ActionArgument{int64_t{currentIndex}});
    float wait = std::max(0.0f, points[static_cast<size_t>(currentIndex)].waitAtPoint);
    if (wait > 0) {
        waitTimer = wait;
    } else {
        Advance();
    }
}

// Turns the root according to the distance actually moved this frame. Moves of about 0.001 units
// or less are ignored, since their direction is unreliable and dividing by a zero length would
// fail.
void WaypointMover::Turn(glm::vec3 before, glm::vec3 after, float deltaSeconds) {
    glm::vec3 move = after - before;
    float lengthSquared = glm::dot(move, move);
    if (rotationMode == RotationMode::None || lengthSquared <= 1e-6f) return;
    Transform& root = *movingRoot;
    float length = std::sqrt(lengthSquared);
    glm::vec3 direction = move / length;
    if (rotationMode == RotationMode::FaceMoveDirection) {
        glm::quat target = glm::quatLookAtLH(direction, glm::vec3(0, 1, 0));
        glm::quat current = root.Rotation();
        // The quaternions q and -q mean the same rotation, so the absolute value selects the
        // shorter way round. This dot is the cosine of half the angle between them, hence the
        // doubling below; the min stops rounding from pushing acos out of its domain.
        float dot = std::abs(glm::dot(current, target));
        if (dot > 0.999999f) {
            root.SetRotation(target);
            return;
        }
        float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, dot)));
        float maxStep = faceTurnSpeed * deltaSeconds;
        if (angle <= maxStep) {
            root.SetRotation(target);
        } else {
            // Turns by at most maxStep degrees. With 90 degrees to go, 720 degrees a second and dt
            // 0.02, maxStep is 14.4 and the slerp fraction 0.16.
            root.SetRotation(glm::slerp(current, target, maxStep / angle));
        }
        return;
    }
    glm::vec3 up = glm::length(rollUpAxis) < 1e-5f ? glm::vec3(0) : glm::normalize(rollUpAxis);
    // The roll axis lies across the travel direction: up (0,1,0) and direction (0,0,1) give
    // (1,0,0). A zero up vector, or travel along up, gives no axis and therefore no roll.
    glm::vec3 axis = glm::cross(up, direction);
    if (glm::dot(axis, axis) <= 1e-6f) return;
    // Rolling without slipping turns by distance over radius, in radians: 0.5 moved on a radius of
    // 0.5 is 1 radian, about 57.3 degrees.
    float degrees = length / std::max(rollRadius, 0.01f) * 57.29578f;
    if (invertRollDirection) degrees = -degrees;
    glm::quat spin = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Multiplying on the left applies the spin after the existing rotation, so the axis stays
    // fixed to the travel direction instead of turning with the object.
    root.SetRotation(spin * root.Rotation());
}

}  // namespace clackrun
