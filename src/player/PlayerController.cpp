/*
 * Runs the player's parts in a fixed order. SetUp checks and initializes them once and sets
 * wired_, which the frame tick and the calls from the world test first. gameplayEnabled gates the
 * tick, and move reporting is switched along with it. A relocation turns off gameplay and then the
 * capsule, moves the transform, and brings the capsule back before gameplay, unless the player is
 * dead, in which case control returns with the revival.
 */
#include "player/PlayerController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "gameplay/speed/SpeedSystem.h"
#include "gameplay/stage/StageArea.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerBody.h"
#include "player/PlayerDamageReceiver.h"
#include "player/PlayerInput.h"
#include "player/PlayerMotor.h"
#include "player/PlayerMoveReporter.h"
#include "player/PlayerShield.h"
#include "player/PlayerSkinController.h"

namespace clackrun {

void PlayerController::Describe(Type<PlayerController>& type) {
    using P = PlayerController;
    type.Base<Component>()
        .Field("body", &P::body)
        .Field("input", &P::input)
        .Field("motor", &P::motor)
        .Field("animator", &P::animator)
        .Field("skinSystem", &P::skinSystem)
        .Field("damageReceiver", &P::damageReceiver)
        .Field("shield", &P::shield)
        .Field("moveReporter", &P::moveReporter)
        .Field("gameplayEnabled", &P::gameplayEnabled)
        .Action("RefreshStatus", &P::RefreshStatus);
}

void PlayerController::SetUp() {
    // Required wiring. Without it the controller stays inert: every step below does nothing, and
    // the world's binding fails instead of the process.
    wired_ = body && input && motor && animator && damageReceiver && moveReporter;
    if (!wired_) {
        Log::Error(
            "[PlayerController] Body, Input, Motor, Animator, Damage Receiver and Move Reporter must be "
            "assigned.");
        SetEnabled(false);
        return;
    }
    motor->Initialize(body.Get());
    animator->Initialize(body.Get(), motor.Get(), input.Get());
    moveReporter->Initialize(input.Get(), motor.Get(), damageReceiver.Get());
    damageReceiver->Initialize(this, animator.Get());
    // Stage areas tell the player's colliders from the bots' by this root.
    StageArea::SetPlayerRoot(&GetTransform());
}

void PlayerController::OnFirstFrame() {
    SpeedSystem* speed = SpeedSystem::Ins();
    // Kept so that OnDestroy unsubscribes from the very system used here, and skips that if the
    // system is already gone.
    speedSystem_ = speed;
    if (!speed) {
        Log::Warning("[PlayerController] No SpeedSystem: the run speed stays at {}.",
                     motor ? motor->CurrentMoveSpeed() : 0.0f);
        return;
    }
    speed->BaseMoveSpeedChanged.Add(*this, [this](float value) { HandleBaseMoveSpeedChanged(value); });
    // The event reports only later changes, so the current speed is applied once by hand.
    HandleBaseMoveSpeedChanged(speed->BaseMoveSpeed());
}

void PlayerController::OnDestroy() {
    if (SpeedSystem* speed = speedSystem_.Get()) speed->BaseMoveSpeedChanged.RemoveAll(*this);
    speedSystem_.Reset();
    Singleton<PlayerController>::OnDestroy();
}

// Input goes first so the motor moves on this frame's state, and the animator last so it shows the
// speed and ground contact the motor has just worked out.
void PlayerController::OnFrame() {
    if (!wired_ || !gameplayEnabled) return;
    input->TickInput();
    motor->TickMotor(input->CurrentState(), Time::Delta());
    animator->TickAnimator(Time::Delta());
}

void PlayerController::HandleBaseMoveSpeedChanged(float speed) {
    if (motor) motor->SetMoveSpeed(speed);
}

// False means the player did not join: either a required part is missing or the reporter refused
// the listener.
bool PlayerController::BindWorldGameplay(IPlayerMoveListener* speedGainSystem) {
    if (!wired_) {
        Log::Error("[PlayerController] Not wired: the player cannot join the World.");
        return false;
    }
    return moveReporter->BindSpeedGainSystem(speedGainSystem);
}

void PlayerController::UnbindWorldGameplay(IPlayerMoveListener* speedGainSystem) {
    if (!wired_) return;
    moveReporter->UnbindSpeedGainSystem(speedGainSystem);
}

// Enabling clears input and motion left from before, so the player starts at rest, and doing it
// twice repeats those resets. Disabling leaves the capsule on but stops the motor's tick, so the
// motor no longer moves the player.
void PlayerController::SetGameplayEnabled(bool enabled) {
    if (!wired_) return;
    gameplayEnabled = enabled;
    moveReporter->SetReportingEnabled(enabled);
    if (enabled) {
        input->EnableActions();
        body->SetCharacterControllerEnabled(true);
        input->ResetState();
        motor->ResetMovement();
        moveReporter->Refresh();
    } else {
        input->ResetState();
        input->DisableActions();
    }
}

// Leaves gameplayEnabled as it is, so it can be called with the player active or stopped. The
// animator part does nothing while the death lock holds.
void PlayerController::RefreshStatus() {
    if (!wired_) return;
    input->ResetState();
    motor->ResetMovement();
    animator->ResetRuntimeState();
    moveReporter->Refresh();
}

// The relocating flag is set first: from here until CompleteRelocation the damage receiver refuses
// both damage and kills. Input is not cleared here, but it is no longer ticked.
void PlayerController::PrepareForRelocation() {
    if (!wired_) return;
    relocating = true;
    gameplayEnabled = false;
    moveReporter->SetReportingEnabled(false);
    animator->ResetRuntimeState();
    motor->PrepareForRelocation();
    body->SetCharacterControllerEnabled(false);
}

// Writes the transform directly instead of moving the capsule, which PrepareForRelocation has
// switched off.
void PlayerController::Relocate(glm::vec3 position, glm::quat rotation) {
    if (!wired_) return;
    GetTransform().SetPositionAndRotation(position, rotation);
    Physics::SyncTransforms();  // casts see the new place in this frame
}

void PlayerController::PrepareRelocationReveal() {
    if (!wired_) return;
    motor->PrepareRelocationReveal();
    animator->ResetRuntimeState();
}

// The motor aligns the player while the capsule is still off, and gravity resumes only once the
// capsule is on again, so the player does not start to fall without it.
void PlayerController::CompleteRelocation(bool alignToGround) {
    if (!wired_) return;
    motor->CompleteRelocationAlignment(alignToGround);
    body->SetCharacterControllerEnabled(true);
    if (CharacterController* cc = body->GetCharacterController()) cc->Move(glm::vec3(0));
    motor->ResumeGravityAfterRelocation();
    animator->ResetRuntimeState();
    // Cleared ahead of the check for death, so a dead player leaves the relocating state too. For
    // them Revive later turns reporting and gameplay on through SetGameplayEnabled.
    relocating = false;
    // A dead player stays without control until the recovery revives them.
    if (damageReceiver && damageReceiver->IsKilled()) return;
    moveReporter->SetReportingEnabled(true);
    moveReporter->Refresh();
    gameplayEnabled = true;
}

}  // namespace clackrun
