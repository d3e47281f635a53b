#pragma once
// The root of the player in a world scene (one a world). It wires its parts
// once at creation, ticks input, motor and animator in that order each frame
// while gameplay is on, and offers the steps by which the world binds, enables
// and relocates the player: PrepareForRelocation, Relocate, optionally
// PrepareRelocationReveal, then CompleteRelocation. The base run speed follows
// the persistent speed levels. A controller missing a required part logs it
// once at set-up and then ignores every call.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "library/core/Singleton.h"
#include "player/PlayerWorldLinks.h"

namespace clackrun {

class PlayerBody;
class PlayerInput;
class PlayerMotor;
class PlayerAnimator;
class SpeedSystem;
class PlayerSkinController;
class PlayerDamageReceiver;
class PlayerShield;
class PlayerMoveReporter;

class PlayerController final : public Singleton<PlayerController> {
public:
    static void Describe(Type<PlayerController>& type);

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

    bool BindWorldGameplay(IPlayerMoveListener* speedGainSystem);
    void UnbindWorldGameplay(IPlayerMoveListener* speedGainSystem);
    void SetGameplayEnabled(bool enabled);
    void RefreshStatus();
    void PrepareForRelocation();
    void Relocate(glm::vec3 position, glm::quat rotation);
    void PrepareRelocationReveal();
    void CompleteRelocation(bool alignToGround = true);
    void HandleBaseMoveSpeedChanged(float speed);

    PlayerBody* Body() const { return body.Get(); }
    PlayerInput* Input() const { return input.Get(); }
    PlayerMotor* Motor() const { return motor.Get(); }
    PlayerAnimator* Animator() const { return animator.Get(); }
    PlayerSkinController* SkinSystem() const { return skinSystem.Get(); }
    PlayerDamageReceiver* DamageReceiver() const { return damageReceiver.Get(); }
    PlayerShield* Shield() const { return shield.Get(); }
    PlayerMoveReporter* MoveReporter() const { return moveReporter.Get(); }
    bool IsGameplayEnabled() const { return gameplayEnabled; }
    bool IsActive() const { return gameplayEnabled; }
    // Between PrepareForRelocation and CompleteRelocation.
    bool IsRelocating() const { return relocating; }
    // Every required part was assigned at set-up (all but the skin system and the shield).
    bool IsWired() const { return wired_; }

    Ref<PlayerBody> body;
    Ref<PlayerInput> input;
    Ref<PlayerMotor> motor;
    Ref<PlayerAnimator> animator;
    Ref<PlayerSkinController> skinSystem;  // exposed only
    Ref<PlayerDamageReceiver> damageReceiver;
    Ref<PlayerShield> shield;
    Ref<PlayerMoveReporter> moveReporter;
    bool gameplayEnabled = true;
    bool relocating = false;

protected:
    void SetUp() override;

private:
    Ref<SpeedSystem> speedSystem_;
    bool wired_ = false;
};

}  // namespace clackrun
