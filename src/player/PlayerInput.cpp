/*
 * Builds the player's input state from two sources: named actions, looked up again on each read,
 * and values pushed in by event or direct call. An active pushed move replaces the action's move,
 * while a jump counts when either source reports it. TickInput reads everything and stores the
 * result that the getters return until the next tick or reset.
 */
#include "player/PlayerInput.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "player/ControlPositionJoyStick.h"

namespace clackrun {

void PlayerInput::Describe(Type<PlayerInput>& type) {
    type.Base<Component>()
        .Field("moveAction", &PlayerInput::moveAction)
        .Field("jumpAction", &PlayerInput::jumpAction)
        .Field("externalMoveInput", &PlayerInput::externalMoveInput)
        .Field("useExternalMoveInput", &PlayerInput::useExternalMoveInput)
        .Field("externalJumpHeld", &PlayerInput::externalJumpHeld)
        .Field("externalJumpPressedQueued", &PlayerInput::externalJumpPressedQueued)
        .Action("PressExternalJump", &PlayerInput::PressExternalJump)
        .Action("ReleaseExternalJump", &PlayerInput::ReleaseExternalJump);
}

void PlayerInput::OnEnable() {
    EnableActions();
    ControlPositionJoyStick::OnChangeMoveInput.AddOnce(*this, &PlayerInput::SetExternalMoveInput);
}

// The pushed move and held jump are latches that no tick clears, so without these resets a control
// held at this moment would still count after the next enable.
void PlayerInput::OnDisable() {
    ControlPositionJoyStick::OnChangeMoveInput.Remove(*this, &PlayerInput::SetExternalMoveInput);
    DisableActions();
    ClearExternalMoveInput();
    ClearExternalJump();
    ResetState();
}

InputAction* PlayerInput::Resolve(const std::string& name) const {
    return name.empty() ? nullptr : Input::Current().FindAction(name);
}

void PlayerInput::EnableActions() {
    if (InputAction* a = Resolve(moveAction)) a->Enable();
    if (InputAction* a = Resolve(jumpAction)) a->Enable();
}

void PlayerInput::DisableActions() {
    if (InputAction* a = Resolve(moveAction)) a->Disable();
    if (InputAction* a = Resolve(jumpAction)) a->Disable();
}

void PlayerInput::SetExternalMoveInput(glm::vec2 move) {
    externalMoveInput = move;
    // The dot product is a squared length, so the limit is a length of 0.01: a stick at (0.005, 0)
    // counts as released and the action takes over again.
    useExternalMoveInput = glm::dot(move, move) > 1e-4f;
}

void PlayerInput::ClearExternalMoveInput() {
    externalMoveInput = glm::vec2(0);
    useExternalMoveInput = false;
}

void PlayerInput::PressExternalJump() {
    externalJumpHeld = true;
    // Kept apart from the held flag, so a tap that goes down and up between two ticks still gives
    // one JumpPressed, with JumpHeld false.
    externalJumpPressedQueued = true;
}

void PlayerInput::ClearExternalJump() {
    externalJumpHeld = false;
    externalJumpPressedQueued = false;
}

glm::vec2 PlayerInput::ReadMove() const {
    if (useExternalMoveInput) return externalMoveInput;
    if (InputAction* a = Resolve(moveAction)) return a->ReadVector2();
    return glm::vec2(0);
}

bool PlayerInput::ReadJumpPressed() const {
    InputAction* a = Resolve(jumpAction);
    return (a && a->WasPressedThisFrame()) || externalJumpPressedQueued;
}

bool PlayerInput::ReadJumpHeld() const {
    InputAction* a = Resolve(jumpAction);
    return (a && a->IsPressed()) || externalJumpHeld;
}

void PlayerInput::TickInput() {
    glm::vec2 move = ReadMove();
    bool pressed = ReadJumpPressed();
    bool held = ReadJumpHeld();
    externalJumpPressedQueued = false;  // an on-screen press is consumed by one tick
    float sq = glm::dot(move, move);
    // Only vectors longer than 1 are shortened: (1, 1) becomes about (0.71, 0.71), while (0.5, 0)
    // keeps its length.
    if (sq > 1.0f) {
        float len = std::sqrt(sq);
        move = len > 1e-5f ? move / len : glm::vec2(0);
    }
    currentState = PlayerInputState(move, pressed, held);
}

}  // namespace clackrun
