#pragma once
// The speed economy's clock in a world: while the player moves or stands on a
// treadmill it pays Speed Points at the level's interval (or the treadmill's),
// base points of the tier in force times the total multiplier times the
// treadmill's factor. One per world scene, bound by the world binding after
// the tier service and shut down when the world is left. Runs on game time,
// so a paused game gains nothing; at most one gain a frame, and time past the
// interval is dropped.
#include "app/numbers/BigNumber.h"
#include "engine/core/Event.h"
#include "library/core/Singleton.h"
#include "player/PlayerWorldLinks.h"

namespace clackrun {

class BonusSpeedPointSystem;
class MultiplierSystem;
class SpeedSystem;
class Treadmill;

class SpeedGainSystem final : public Singleton<SpeedGainSystem>, public IPlayerMoveListener {
public:
    static void Describe(Type<SpeedGainSystem>& type);

    bool Initialize(BonusSpeedPointSystem* worldBonusSpeedPointSystem, SpeedSystem* sharedSpeedSystem,
                    MultiplierSystem* sharedMultiplierSystem);
    void Shutdown();

    // The player's move report.
    void SetMovingActive(bool active) override;
    void EnterTreadmill(Treadmill* treadmill);
    // Only the active treadmill leaves.
    void ExitTreadmill(Treadmill* treadmill);
    void ClearTreadmill();
    void ResetRuntimeGainState();

    bool IsMoving() const { return isMoving; }
    bool IsGainActive() const { return isGainActive; }
    bool IsInitialized() const { return initialized; }
    bool IsUsingTreadmill() const { return activeTreadmill.Get() != nullptr; }
    float CurrentSecondsPerGain() const { return ResolveSecondsPerGain(); }
    float TrainingSeconds() const { return trainingSeconds; }
    // The "training_time" milestone after `lastMinute`: 1..10, then every 5 to 100, every 10 to 200.
    static int GetNextTrainingMinute(int lastMinute);

    Event<BigNumber> SpeedPointGained;

    bool debugLog = false;

    void OnFrame() override;
    void OnDisable() override;

private:
    void RefreshActiveState();
    float ResolveSecondsPerGain() const;
    float ResolveContextMultiplier() const;
    void GainSpeedPoint(float elapsedSeconds);
    void TrackTrainingTime(float elapsedSeconds);

    bool isMoving = false;
    bool isGainActive = false;
    float secondCounter = 0;  // game seconds toward the next gain
    Ref<Treadmill> activeTreadmill;
    float trainingSeconds = 0;  // intervals of the gains made in this world visit
    int lastTrainingMinuteLogged = 0;
    Ref<BonusSpeedPointSystem> bonusSpeedPointSystem;
    Ref<SpeedSystem> speedSystem;
    Ref<MultiplierSystem> multiplierSystem;
    bool initialized = false;
};

}  // namespace clackrun
