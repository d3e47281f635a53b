/*
 * Drives two walls through a timed cycle with a small state machine. OnFrame adds the frame's time
 * to stateTime and either waits out a pause or moves both walls, and a state change goes through
 * EnterState, which restarts that clock. BeginClosing and BeginOpening record where the walls
 * stand before a move, and MoveWalls interpolates from there to the configured target. The machine
 * advances only while isPlaying is set, whatever the state says.
 */
#include "gameplay/obstacles/CrushWallPair.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "gameplay/obstacles/ObstacleMotion.h"

namespace clackrun {

void CrushWallPair::Describe(Type<CrushWallPair>& type) {
    type.Base<Component>()
        .Field("leftWall", &CrushWallPair::leftWall)
        .Field("rightWall", &CrushWallPair::rightWall)
        .Field("leftOpenLocalPosition", &CrushWallPair::leftOpenLocalPosition)
        .Field("rightOpenLocalPosition", &CrushWallPair::rightOpenLocalPosition)
        .Field("leftClosedLocalPosition", &CrushWallPair::leftClosedLocalPosition)
        .Field("rightClosedLocalPosition", &CrushWallPair::rightClosedLocalPosition)
        .Field("playOnStart", &CrushWallPair::playOnStart)
        .Field("startOpen", &CrushWallPair::startOpen)
        .Field("loop", &CrushWallPair::loop)
        .Field("closeDuration", &CrushWallPair::closeDuration)
        .Field("closedPauseDuration", &CrushWallPair::closedPauseDuration)
        .Field("openDuration", &CrushWallPair::openDuration)
        .Field("openPauseDuration", &CrushWallPair::openPauseDuration)
        .Field("closeCurve", &CrushWallPair::closeCurve)
        .Field("openCurve", &CrushWallPair::openCurve)
        .Field("drawGizmos", &CrushWallPair::drawGizmos)
        .Field("state", &CrushWallPair::state)
        .Field("stateTime", &CrushWallPair::stateTime)
        .Field("isPlaying", &CrushWallPair::isPlaying)
        .Action("Play", &CrushWallPair::Play)
        .Action("Stop", &CrushWallPair::Stop)
        .Action("OpenImmediately", &CrushWallPair::OpenImmediately)
        .Action("CloseImmediately", &CrushWallPair::CloseImmediately)
        .Action("BeginClosing", &CrushWallPair::BeginClosing)
        .Action("BeginOpening", &CrushWallPair::BeginOpening)
        .Action("CaptureOpenPositions", &CrushWallPair::CaptureOpenPositions)
        .Action("CaptureClosedPositions", &CrushWallPair::CaptureClosedPositions);
}

void CrushWallPair::OnFirstFrame() {
    // Placed first because Play sets only the state and leaves the walls where they are.
    PlaceAt(startOpen);
    if (playOnStart) Play();
}

void CrushWallPair::PlaceAt(bool open) {
    if (Transform* left = leftWall.Get())
        left->SetLocalPosition(open ? leftOpenLocalPosition : leftClosedLocalPosition);
    if (Transform* right = rightWall.Get())
        right->SetLocalPosition(open ? rightOpenLocalPosition : rightClosedLocalPosition);
    // The matching pause starts from zero, so a playing pair carries on its cycle from the new
    // position. A pair that is not playing shows the pause state but stays put.
    EnterState(open ? State::OpenPause : State::ClosedPause);
}

void CrushWallPair::OpenImmediately() {
    PlaceAt(true);
}

void CrushWallPair::CloseImmediately() {
    PlaceAt(false);
}

void CrushWallPair::Play() {
    if (!HasWalls()) {
        Log::Error("[CrushWallPair] Assign Left Wall and Right Wall.");
        return;
    }
    isPlaying = true;
    // The cycle begins with a pause, so with startOpen set the walls first wait openPauseDuration
    // and then close.
    EnterState(startOpen ? State::OpenPause : State::ClosedPause);
}

void CrushWallPair::Stop() {
    isPlaying = false;
    EnterState(State::Stopped);
}

void CrushWallPair::EnterState(State next) {
    state = next;
    stateTime = 0;
}

// A move starts from the walls' actual positions, so one begun halfway through another continues
// without a jump. It still takes its full duration, however short the remaining way.
void CrushWallPair::RecordFrom() {
    if (Transform* left = leftWall.Get()) leftFrom = left->LocalPosition();
    if (Transform* right = rightWall.Get()) rightFrom = right->LocalPosition();
}

void CrushWallPair::BeginClosing() {
    RecordFrom();
    EnterState(State::Closing);
}

// Also called when the closed pause runs out, so a pair without loop closes once and stays closed.
void CrushWallPair::BeginOpening() {
    if (!loop) {
        Stop();
        return;
    }
    RecordFrom();
    EnterState(State::Opening);
}

void CrushWallPair::CaptureOpenPositions() {
    if (Transform* left = leftWall.Get()) leftOpenLocalPosition = left->LocalPosition();
    if (Transform* right = rightWall.Get()) rightOpenLocalPosition = right->LocalPosition();
}

void CrushWallPair::CaptureClosedPositions() {
    if (Transform* left = leftWall.Get()) leftClosedLocalPosition = left->LocalPosition();
    if (Transform* right = rightWall.Get()) rightClosedLocalPosition = right->LocalPosition();
}

// Needs both walls and a RecordFrom call for the current move; OnFrame checks the walls before it
// gets here.
bool CrushWallPair::MoveWalls(glm::vec3 leftTo, glm::vec3 rightTo, float duration, const Curve& curve) {
    float p = obstacle_motion::Progress(stateTime, duration);
    float e = obstacle_motion::Eased(curve, p);
    // With e = 0.5, a left wall going from x = 0 to x = -1 stands at -0.5.
    leftWall->SetLocalPosition(leftFrom + e * (leftTo - leftFrom));
    rightWall->SetLocalPosition(rightFrom + e * (rightTo - rightFrom));
    // The end is judged by the progress p and not by the eased value, so the shape of the curve
    // cannot end a move early or keep it running.
    return p >= 1;
}

void CrushWallPair::OnFrame() {
    if (!isPlaying) return;
    // A wall destroyed while playing ends the motion rather than the frame.
    if (!HasWalls()) {
        Stop();
        return;
    }
    // Added before the switch, so the first frame after a state change already counts its own
    // time.
    stateTime += Time::Delta();
    switch (state) {
        case State::OpenPause:
            if (stateTime >= openPauseDuration) BeginClosing();
            break;
        case State::Closing:
            if (MoveWalls(leftClosedLocalPosition, rightClosedLocalPosition, closeDuration, closeCurve))
                EnterState(State::ClosedPause);
            break;
        case State::ClosedPause:
            if (stateTime >= closedPauseDuration) BeginOpening();
            break;
        case State::Opening:
            if (MoveWalls(leftOpenLocalPosition, rightOpenLocalPosition, openDuration, openCurve)) {
                // BeginOpening starts this state only with loop set, so the other branch serves a
                // pair whose loop was switched off during the opening, or one put into this state
                // directly.
                if (loop) {
                    EnterState(State::OpenPause);
                } else {
                    Stop();
                }
            }
            break;
        case State::Stopped:
            break;
    }
}

}  // namespace clackrun
