/*
 * Translates the motor's state into animator parameters every frame until a death locks it. A
 * refresh hashes the names from the config and caches the animator's parameters by hash and type;
 * parameter writes go through that cache, and one without a match is dropped silently. A new
 * animator must therefore come in through SetAnimator, or be followed by RefreshAnimator.
 * PlayDeath sets the lock, which holds back frame updates and PlayJump until ClearDeathState lifts
 * it.
 */
#include "BotAnimationDriver.h"

#include <algorithm>

#include "bots/core/BotActor.h"
#include "bots/core/BotConfig.h"
#include "bots/movement/BotNavMotor.h"
#include "engine/animation/Animator.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"

namespace clackrun {

namespace {
constexpr auto kFloat = AnimatorParameterType::Float;
constexpr auto kBool = AnimatorParameterType::Bool;
constexpr auto kTrigger = AnimatorParameterType::Trigger;

int StateHash(const std::string& name) {
    // Zero stands for no state named, which makes PlayDeath fall back on its trigger.
    return Strings::Trim(name).empty() ? 0 : Animator::StringToHash(name);
}
}  // namespace

void BotAnimationDriver::Describe(Type<BotAnimationDriver>& type) {
    type.Base<Component>()
        .Field("animator", &BotAnimationDriver::animator)
        .Field("actor", &BotAnimationDriver::actor)
        .Field("motor", &BotAnimationDriver::motor)
        .Action("Refresh Animator", &BotAnimationDriver::RefreshAnimator);
}

void BotAnimationDriver::Initialize(BotActor* owner, BotNavMotor* navMotor) {
    actor = owner;
    motor = navMotor;
    RefreshAnimator();
}

void BotAnimationDriver::SetAnimator(Animator* targetAnimator) {
    animator = targetAnimator;
    RefreshAnimator();
}

// The order matters: the reset at the end writes through HasParameter, so it needs the hashes and
// the parameter table to be current.
void BotAnimationDriver::RefreshAnimator() {
    CacheHashes();
    CacheParameters();
    ConfigureAnimator();
    ResetAnimatorValues();
}

void BotAnimationDriver::CacheHashes() {
    const BotActor* owner = actor.Get();
    const BotConfig* config = owner ? owner->Config() : nullptr;
    // Without a config the earlier hashes stay. Before the first successful refresh they are 0,
    // which HasParameter refuses.
    if (!config) return;
    speedHash = Animator::StringToHash(config->SpeedParam);
    movePlaybackSpeedHash = Animator::StringToHash(config->MovePlaybackSpeedParam);
    groundedHash = Animator::StringToHash(config->GroundedParam);
    fallingHash = Animator::StringToHash(config->FallingParam);
    jumpHash = Animator::StringToHash(config->JumpTriggerParam);
    dieBackHash = Animator::StringToHash(config->DieBackTriggerParam);
    dieFrontHash = Animator::StringToHash(config->DieFrontTriggerParam);
    deathBackStateHash = StateHash(config->DeathBackStateName);
    deathFrontStateHash = StateHash(config->DeathFrontStateName);
}

void BotAnimationDriver::CacheParameters() {
    // Cleared before the null check, so that with no animator the table is empty and the setters
    // stop at HasParameter instead of dereferencing a null reference.
    parameters.clear();
    Animator* a = animator.Get();
    if (!a) return;
    for (const AnimatorParameterInfo& p : a->Parameters()) parameters[p.hash] = p.type;
}

void BotAnimationDriver::ConfigureAnimator() {
    Animator* a = animator.Get();
    if (!a) return;
    a->SetEnabled(true);
    a->updateMode = AnimatorUpdateMode::Normal;
    a->cullingMode = AnimatorCullingMode::AlwaysAnimate;
}

bool BotAnimationDriver::HasParameter(int hash, AnimatorParameterType type) const {
    if (hash == 0) return false;
    auto found = parameters.find(hash);
    // A parameter of the right name but another type counts as absent.
    return found != parameters.end() && found->second == type;
}

void BotAnimationDriver::SetFloat(int hash, AnimatorParameterType type, float value) {
    if (HasParameter(hash, type)) animator->SetFloat(hash, value);
}

void BotAnimationDriver::SetFloat(int hash, AnimatorParameterType type, float value, float dampTime, float deltaTime) {
    if (!HasParameter(hash, type)) return;
    if (dampTime > 0) {
        animator->SetFloat(hash, value, dampTime, deltaTime);
    } else {
        animator->SetFloat(hash, value);
    }
}

void BotAnimationDriver::SetBool(int hash, AnimatorParameterType type, bool value) {
    if (HasParameter(hash, type)) animator->SetBool(hash, value);
}

void BotAnimationDriver::SetTrigger(int hash, AnimatorParameterType type) {
    if (HasParameter(hash, type)) animator->SetTrigger(hash);
}

void BotAnimationDriver::ResetTrigger(int hash, AnimatorParameterType type) {
    if (HasParameter(hash, type)) animator->ResetTrigger(hash);
}

void BotAnimationDriver::ResetAnimatorValues() {
    SetFloat(speedHash, kFloat, 0);
    SetFloat(movePlaybackSpeedHash, kFloat, 1);
    SetBool(groundedHash, kBool, true);
    SetBool(fallingHash, kBool, false);
    ResetTrigger(jumpHash, kTrigger);
    ResetTrigger(dieBackHash, kTrigger);
    ResetTrigger(dieFrontHash, kTrigger);
    // Forgetting the last jump lets the next tick fire the trigger again if the motor is still in
    // the air.
    wasJumping = false;
}

void BotAnimationDriver::OnFrame() {
    TickAnimator(Time::Delta());
}

void BotAnimationDriver::TickAnimator(float deltaTime) {
    const BotNavMotor* m = motor.Get();
    const BotActor* owner = actor.Get();
    const BotConfig* config = owner ? owner->Config() : nullptr;
    // A tick after death would write movement values over the ones PlayDeath has reset.
    if (!animator || !m || !config || deathLocked) return;
    float speed = m->Speed();
    float s = 0, rate = 1;
    if (m->HasForcedAnimationSpeed()) {
        s = std::clamp(m->ForcedAnimationSpeed01(), 0.0f, 1.0f);
        // With a multiplier of 1.2, a forced speed of 0.5 gives a rate of 0.6. A forced speed of 0
        // keeps the normal rate of 1 instead of dropping to the 0.01 floor.
        rate = s <= 0 ? 1 : std::max(0.01f, s * config->PlaybackMultiplier);
    } else if (speed > config->MovingSpeedThreshold) {
        // The rate follows the unclamped ratio: a bot faster than its own speed runs faster.
        float r = speed / std::max(0.01f, owner->RuntimeMoveSpeed());
        // Moving at 6 with a runtime speed of 4 gives r = 1.5: the speed parameter stops at 1,
        // while the rate becomes 1.5 times the multiplier.
        s = std::clamp(r, 0.0f, 1.0f);
        rate = r <= 0 ? 1 : std::max(0.01f, config->PlaybackMultiplier * r);
    }
    SetFloat(speedHash, kFloat, s, config->SpeedDampTime, deltaTime);
    SetFloat(movePlaybackSpeedHash, kFloat, rate);
    bool jumping = m->IsJumping();
    SetBool(groundedHash, kBool, !jumping);
    // The small margin keeps a vertical velocity of zero, or just under it, from reading as a
    // fall.
    SetBool(fallingHash, kBool, m->VerticalVelocity() < -0.05f);
    // Fires only on the frame where the jump begins; setting it on each airborne frame could start
    // the animation over.
    if (jumping && !wasJumping) SetTrigger(jumpHash, kTrigger);
    wasJumping = jumping;
}

void BotAnimationDriver::PlayJump() {
    if (!deathLocked) SetTrigger(jumpHash, kTrigger);
}

void BotAnimationDriver::PlayDeath(bool faceUp) {
    Animator* a = animator.Get();
    const BotActor* owner = actor.Get();
    const BotConfig* config = owner ? owner->Config() : nullptr;
    if (!a || !config) return;
    deathLocked = true;
    ResetAnimatorValues();  // standing, grounded, no trigger pending
    int stateHash = faceUp ? deathFrontStateHash : deathBackStateHash;
    int triggerHash = faceUp ? dieFrontHash : dieBackHash;
    // The direct route needs a named state that exists on the configured layer. Otherwise the
    // trigger below plays the death, and it has to be set after the reset, which would clear it.
    if (config->UseDirectDeathState && stateHash != 0 && a->HasState(config->DeathStateLayer, stateHash)) {
        a->CrossFadeInFixedTime(stateHash, config->DeathCrossFadeDuration, config->DeathStateLayer, 0);
        return;
    }
    SetTrigger(triggerHash, kTrigger);
}

void BotAnimationDriver::ClearDeathState() {
    deathLocked = false;
    // Also clears a death trigger not yet used up, so it cannot fire once the bot is back in play.
    ResetAnimatorValues();
}

}  // namespace clackrun
