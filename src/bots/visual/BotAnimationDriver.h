#pragma once
// Feeds a bot's animator from its motor each frame: normalized speed, the move
// animation's playback rate, grounded and falling flags and a jump trigger, and
// plays the front or back death. It writes only parameters the current
// controller has with the expected type, so a controller lacking some still
// works. The skin randomizer hands it a new animator whenever the model changes.
#include <unordered_map>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"

namespace clackrun {

class Animator;
class BotActor;
class BotNavMotor;

class BotAnimationDriver final : public Component {
public:
    static void Describe(Type<BotAnimationDriver>& type);

    void OnFrame() override;

    void Initialize(BotActor* owner, BotNavMotor* navMotor);
    void RefreshAnimator();
    void SetAnimator(Animator* targetAnimator);
    void TickAnimator(float deltaTime);
    void PlayJump();
    void PlayDeath(bool faceUp);
    void ClearDeathState();
    void ResetAnimatorValues();

    void SetFloat(int hash, AnimatorParameterType type, float value);
    void SetFloat(int hash, AnimatorParameterType type, float value, float dampTime, float deltaTime);
    void SetBool(int hash, AnimatorParameterType type, bool value);
    void SetTrigger(int hash, AnimatorParameterType type);
    void ResetTrigger(int hash, AnimatorParameterType type);
    bool HasParameter(int hash, AnimatorParameterType type) const;

    bool IsDeathLocked() const { return deathLocked; }

    Ref<Animator> animator;
    Ref<BotActor> actor;
    Ref<BotNavMotor> motor;
    bool wasJumping = false;
    bool deathLocked = false;

private:
    void CacheHashes();
    void CacheParameters();
    void ConfigureAnimator();

    std::unordered_map<int, AnimatorParameterType> parameters;
    int speedHash = 0, movePlaybackSpeedHash = 0, groundedHash = 0, fallingHash = 0, jumpHash = 0, dieBackHash = 0,
        dieFrontHash = 0;
    int deathBackStateHash = 0, deathFrontStateHash = 0;
};

}  // namespace clackrun
