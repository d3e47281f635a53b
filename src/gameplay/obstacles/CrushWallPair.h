#pragma once
// Two walls that close on each other and open again, on game time: a pause
// open, the close, a pause closed, the opening, and round again while `loop`
// is set. Positions are local to each wall's parent. Runs by itself once
// placed; the walls carry the colliders that hurt or push the player.
#include <glm/vec3.hpp>

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace clackrun {

class CrushWallPair final : public Component {
public:
    enum class State { Stopped = 0, OpenPause = 1, Closing = 2, ClosedPause = 3, Opening = 4 };

    static void Describe(Type<CrushWallPair>& type);

    // Logs an error and changes nothing without both walls.
    void Play();
    void Stop();
    // Place the walls at once; whether the pair plays is left alone.
    void OpenImmediately();
    void CloseImmediately();
    void BeginClosing();
    // Without `loop` this stops the pair instead.
    void BeginOpening();
    void EnterState(State next);
    void CaptureOpenPositions();
    void CaptureClosedPositions();

    State CurrentState() const { return state; }
    bool IsPlaying() const { return isPlaying; }

    Ref<Transform> leftWall;
    Ref<Transform> rightWall;
    glm::vec3 leftOpenLocalPosition{0, 0, 0};
    glm::vec3 rightOpenLocalPosition{0, 0, 0};
    glm::vec3 leftClosedLocalPosition{-1, 0, 0};
    glm::vec3 rightClosedLocalPosition{1, 0, 0};
    bool playOnStart = true;
    bool startOpen = true;
    bool loop = true;
    float closeDuration = 0.75f;  // seconds
    float closedPauseDuration = 0.2f;
    float openDuration = 1.25f;
    float openPauseDuration = 1;
    Curve closeCurve = Curve::EaseInOut(0, 0, 1, 1);  // no keys: linear
    Curve openCurve = Curve::EaseInOut(0, 0, 1, 1);
    bool drawGizmos = true;

    State state = State::Stopped;
    float stateTime = 0;  // game seconds in the state
    bool isPlaying = false;
    glm::vec3 leftFrom{0, 0, 0};  // where the walls stood when the current move began
    glm::vec3 rightFrom{0, 0, 0};

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool HasWalls() const { return leftWall && rightWall; }
    void PlaceAt(bool open);
    void RecordFrom();
    // Interpolates both walls; true once the move is done.
    bool MoveWalls(glm::vec3 leftTo, glm::vec3 rightTo, float duration, const Curve& curve);
};

}  // namespace clackrun
