/*
 * Turns stick input and measured speed into one moving flag and passes it to the bound listener.
 * Each late frame the flag is evaluated afresh and goes through SetMovingForSpeed, which drops
 * repeats, so the listener hears changes only. Binding and unbinding speak to the listener
 * directly and leave the flag alone.
 */
#include "player/PlayerMoveReporter.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "player/PlayerDamageReceiver.h"
#include "player/PlayerInput.h"
#include "player/PlayerMotor.h"

namespace clackrun {

void PlayerMoveReporter::Describe(Type<PlayerMoveReporter>& type) {
    type.Base<Component>()
        .Field("inputThreshold", &PlayerMoveReporter::inputThreshold)
        .Field("horizontalSpeedThreshold", &PlayerMoveReporter::horizontalSpeedThreshold)
        .Field("debugLog", &PlayerMoveReporter::debugLog)
        .Field("reportingEnabled", &PlayerMoveReporter::reportingEnabled)
        .Field("isMovingForSpeed", &PlayerMoveReporter::isMovingForSpeed);
}

void PlayerMoveReporter::OnLateFrame() {
    if (reportingEnabled) SetMovingForSpeed(EvaluateMovingForSpeed());
}

void PlayerMoveReporter::Initialize(PlayerInput* playerInput, PlayerMotor* playerMotor,
                                    PlayerDamageReceiver* receiver) {
    input = playerInput;
    motor = playerMotor;
    damageReceiver = receiver;
}

bool PlayerMoveReporter::BindSpeedGainSystem(IPlayerMoveListener* system) {
    if (!system) {
        Log::Error("[PlayerMoveReporter] SpeedGainSystem is required for World binding.");
        return false;
    }
    // The old listener is told false before it is dropped. The new one needs the current value at
    // once: SetMovingForSpeed skips repeats, so a player already running would otherwise go
    // unnoticed.
    UnbindSpeedGainSystem();
    speedGainSystem = system;
    system->SetMovingActive(isMovingForSpeed);
    return true;
}

void PlayerMoveReporter::UnbindSpeedGainSystem(IPlayerMoveListener* system) {
    IPlayerMoveListener* bound = speedGainSystem.Get();
    // A listener that is no longer the bound one is ignored, so a late unbind from it cannot cut
    // off its successor.
    if (!bound || (system && system != bound)) return;
    bound->SetMovingActive(false);
    speedGainSystem.Reset();
}

void PlayerMoveReporter::SetReportingEnabled(bool enabled) {
    reportingEnabled = enabled;
    // Switching off clears the flag here because OnLateFrame stops evaluating; switching on waits
    // for the next late frame or Refresh.
    if (!enabled) SetMovingForSpeed(false);
}

void PlayerMoveReporter::Refresh() {
    SetMovingForSpeed(reportingEnabled && EvaluateMovingForSpeed());
}

void PlayerMoveReporter::SetMovingForSpeed(bool moving) {
    if (moving == isMovingForSpeed) return;
    isMovingForSpeed = moving;
    if (IPlayerMoveListener* system = speedGainSystem.Get()) system->SetMovingActive(moving);
    if (debugLog) Log::Info("[PlayerMoveReporter] Moving for Speed: {}", moving ? "True" : "False");
}

bool PlayerMoveReporter::EvaluateMovingForSpeed() const {
    if (PlayerDamageReceiver* receiver = damageReceiver.Get(); receiver && receiver->IsKilled()) return false;
    PlayerInput* in = input.Get();
    PlayerMotor* m = motor.Get();
    if (!in || !m) return false;
    // Both comparisons are strict. A full stick against a wall, with 0.02 m/s measured against a
    // threshold of 0.05, does not count.
    return glm::length(in->MoveInput()) > inputThreshold && m->HorizontalSpeed() > horizontalSpeedThreshold;
}

}  // namespace clackrun
