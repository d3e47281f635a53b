#pragma once
// Tells the world's speed gain loop whether the player is moving for speed:
// alive, pushing the stick and really moving. Reports changes only; between
// worlds it keeps its value and hands it to the next loop bound.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "player/PlayerWorldLinks.h"

namespace clackrun {

class PlayerInput;
class PlayerMotor;
class PlayerDamageReceiver;

class PlayerMoveReporter final : public Component {
public:
    static void Describe(Type<PlayerMoveReporter>& type);

    void OnLateFrame() override;
    void OnDisable() override { SetMovingForSpeed(false); }

    void Initialize(PlayerInput* playerInput, PlayerMotor* playerMotor, PlayerDamageReceiver* receiver);
    bool BindSpeedGainSystem(IPlayerMoveListener* system);
    // With none given, drops whatever is bound.
    void UnbindSpeedGainSystem(IPlayerMoveListener* system = nullptr);
    void SetReportingEnabled(bool enabled);
    void Refresh();
    void SetMovingForSpeed(bool moving);
    bool EvaluateMovingForSpeed() const;

    bool IsMovingForSpeed() const { return isMovingForSpeed; }
    bool ReportingEnabled() const { return reportingEnabled; }

    float inputThreshold = 0.08f;            // stick length
    float horizontalSpeedThreshold = 0.05f;  // m/s, measured
    bool debugLog = false;
    Ref<PlayerInput> input;
    Ref<PlayerMotor> motor;
    Ref<PlayerDamageReceiver> damageReceiver;
    bool reportingEnabled = true;
    bool isMovingForSpeed = false;
    Ref<IPlayerMoveListener> speedGainSystem;
};

}  // namespace clackrun
