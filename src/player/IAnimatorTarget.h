#pragma once
// The animator of a skin model as the player's animation driver sees it:
// typed parameters by hash, states on layers, cross-fades and a zero-time
// update that applies the pose at once. An animator component implements it.
#include <string>
#include <string_view>
#include <vector>

namespace clackrun {

class Asset;

enum class AnimatorParamKind { Float, Int, Bool, Trigger };

struct AnimatorParam {
    int hash = 0;
    AnimatorParamKind kind = AnimatorParamKind::Float;
};

class IAnimatorTarget {
public:
    virtual ~IAnimatorTarget() = default;

    virtual int StringToHash(std::string_view name) const = 0;
    // Parameters of the current controller; empty without one.
    virtual std::vector<AnimatorParam> ParameterList() const = 0;
    virtual void SetFloat(int hash, float value) = 0;
    // Moves toward value, settling in about dampTime seconds.
    virtual void SetFloat(int hash, float value, float dampTime, float deltaTime) = 0;
    virtual void SetInteger(int hash, int value) = 0;
    virtual void SetBool(int hash, bool value) = 0;
    virtual void SetTrigger(int hash) = 0;
    virtual void ResetTrigger(int hash) = 0;
    virtual bool HasState(int layer, int stateHash) const = 0;
    virtual void CrossFadeInFixedTime(int stateHash, float seconds, int layer) = 0;
    // Advances by seconds; 0 applies the current pose at once.
    virtual void UpdatePose(float seconds) = 0;
    // Back to the model's authored pose and the controller's defaults.
    virtual void Rebind() = 0;
    virtual void SetSpeed(float speed) = 0;
    // Enabled, no root motion, game time, animated even off screen.
    virtual void ConfigureForPlayer() = 0;
    virtual void SetControllerAsset(Asset* controller) = 0;
    virtual std::string DebugName() const = 0;
};

}  // namespace clackrun
