/*
 * Passes one finger's press and release on to the current player's input and ignores other fingers
 * until that one lifts.
 */
#include "player/PlayerJumpButton.h"

#include "player/PlayerController.h"
#include "player/PlayerInput.h"

namespace clackrun {

namespace {

PlayerInput* CurrentInput() {
    PlayerController* player = PlayerController::Ins();
    return player ? player->Input() : nullptr;
}

}  // namespace

void PlayerJumpButton::Describe(Type<PlayerJumpButton>& type) {
    type.Base<Component>();
}

void PlayerJumpButton::OnPointerDown(PointerEventData& data) {
    if (pointer >= 0) return;
    pointer = data.pointerId;
    if (PlayerInput* input = CurrentInput()) input->PressExternalJump();
}

void PlayerJumpButton::OnPointerUp(PointerEventData& data) {
    if (data.pointerId == pointer) Release();
}

void PlayerJumpButton::Release() {
    if (pointer < 0) return;
    // Cleared before the player is looked up, so the button is free again even when there is no
    // player, and a repeated Release returns early.
    pointer = -1;
    if (PlayerInput* input = CurrentInput()) input->ReleaseExternalJump();
}

}  // namespace clackrun
