#pragma once
// An object that travels along waypoints on game time: a rolling boulder, a
// patrolling saw, a ferry. Each point may set the speed toward the next and a
// wait on arrival; at the path's end it turns back, loops, restarts or stops.
// It may face its direction of travel or roll like a ball on the floor, and
// show the remaining travel time on a world label. Enabling it snaps it to the
// first point and plays.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/DesignerEvent.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace clackrun {

class TimedObjectDisplay;

class WaypointMover final : public Component {
public:
    enum class LoopMode { PingPong = 0, Loop = 1, Once = 2, ResetToStart = 3 };
    enum class RotationMode { None = 0, FaceMoveDirection = 1, RollByDistance = 2 };

    struct PathPoint {
        static void Describe(Type<PathPoint>& type);
        Ref<Transform> point;   // its world position is the waypoint
        float speedToNext = 0;  // units a second toward the next point; 0 or less: fallbackSpeed
        float waitAtPoint = 0;  // seconds on arrival; negative counts as 0
    };

    static void Describe(Type<WaypointMover>& type);

    // Does nothing with fewer than two usable points.
    void Play();
    void Stop();
    void Restart();
    void SnapToPoint(int index);

    bool IsPlaying() const { return isPlaying; }
    int CurrentIndex() const { return currentIndex; }
    int NextIndex() const { return nextIndex; }
    int PointCount() const { return static_cast<int>(points.size()); }
    bool HasValidPath() const;

    Event<int> PointReached;  // the reached index

    Ref<Transform> movingRoot;             // this object when unset
    Ref<TimedObjectDisplay> timedDisplay;  // optional
    std::vector<PathPoint> points;
    LoopMode loopMode = LoopMode::PingPong;
    float fallbackSpeed = 4;      // units a second
    float reachDistance = 0.03f;  // metres
    RotationMode rotationMode = RotationMode::None;
    float faceTurnSpeed = 720;  // degrees a second
    glm::vec3 rollUpAxis{0, 1, 0};
    float rollRadius = 0.5f;  // metres
    bool invertRollDirection = false;
    bool drawGizmos = true;
    glm::vec4 pathColor{1, 0.55f, 0, 1};
    glm::vec4 pointColor{1, 0.92156863f, 0.015686275f, 1};
    float pointRadius = 0.15f;
    DesignerEvent onPathStarted;
    DesignerEvent onPointReached;  // listeners get the reached index
    DesignerEvent onPathCompleted;

    bool isPlaying = false;
    bool forward = true;
    int currentIndex = 0;
    int nextIndex = 1;
    float waitTimer = 0;  // game seconds left at the current point

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    Transform* PointAt(int index) const;
    void Advance();
    void BeginSegment(int from, int to);
    void RestartFromFirst();
    void Halt();
    void HideDisplay();
    void Turn(glm::vec3 before, glm::vec3 after, float deltaSeconds);
};

}  // namespace clackrun
