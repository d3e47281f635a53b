#pragma once
// Turns the input actions and the on-screen controls into one PlayerInputState
// a frame. The floating stick sends its vector through
// ControlPositionJoyStick::OnChangeMoveInput; an on-screen jump button calls
// PressExternalJump and ReleaseExternalJump.
#include <glm/vec2.hpp>
#include <string>

#include "engine/scene/Component.h"

namespace clackrun {

class InputAction;

struct PlayerInputState {
    PlayerInputState() = default;
    PlayerInputState(glm::vec2 move, bool jumpPressed, bool jumpHeld)
        : Move(move), JumpPressed(jumpPressed), JumpHeld(jumpHeld) {}
    static PlayerInputState Empty() { return {}; }

    glm::vec2 Move{0};         // length at most 1
    bool JumpPressed = false;  // pressed in this frame
    bool JumpHeld = false;
};

class PlayerInput final : public Component {
public:
    static void Describe(Type<PlayerInput>& type);

    void OnEnable() override;
    void OnDisable() override;

    void TickInput();
    void EnableActions();
    void DisableActions();
    void ResetState() { currentState = PlayerInputState::Empty(); }

    void SetExternalMoveInput(glm::vec2 move);
    void ClearExternalMoveInput();
    void PressExternalJump();
    void ReleaseExternalJump() { externalJumpHeld = false; }
    void ClearExternalJump();

    glm::vec2 ReadMove() const;
    bool ReadJumpPressed() const;
    bool ReadJumpHeld() const;

    const PlayerInputState& CurrentState() const { return currentState; }
    glm::vec2 MoveInput() const { return currentState.Move; }
    bool JumpPressed() const { return currentState.JumpPressed; }
    bool JumpHeld() const { return currentState.JumpHeld; }

    std::string moveAction = "Move";  // a 2D action of the game's input; empty for none
    std::string jumpAction = "Jump";  // a button action; empty for none
    PlayerInputState currentState;
    glm::vec2 externalMoveInput{0};
    bool useExternalMoveInput = false;
    bool externalJumpHeld = false;
    bool externalJumpPressedQueued = false;

private:
    InputAction* Resolve(const std::string& name) const;
};

}  // namespace clackrun
