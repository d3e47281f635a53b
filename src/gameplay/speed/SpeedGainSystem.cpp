/*
 * Counts game time while the player is active and pays Speed Points each time the interval is
 * reached. The movement and treadmill calls only set state; OnFrame does the counting and hands a
 * full interval to GainSpeedPoint. That method multiplies the amount together, gives it to
 * SpeedSystem, raises the event and adds the interval to the training time. Initialize must have
 * succeeded before any of this runs.
 */
#include "SpeedGainSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/numbers/NumberFormatter.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/multipliers/MultiplierSystem.h"
#include "gameplay/speed/BonusSpeedPointSystem.h"
#include "gameplay/speed/SpeedLevelCalculator.h"
#include "gameplay/speed/SpeedSystem.h"
#include "gameplay/world_objects/Treadmill.h"
#include "publisher/analytics/FirebaseLogger.h"

namespace clackrun {

void SpeedGainSystem::Describe(Type<SpeedGainSystem>& type) {
    type.Base<Component>()
        .Field("debugLog", &SpeedGainSystem::debugLog)
        .Field("isMoving", &SpeedGainSystem::isMoving)
        .Field("isGainActive", &SpeedGainSystem::isGainActive)
        .Field("trainingSeconds", &SpeedGainSystem::trainingSeconds);
}

bool SpeedGainSystem::Initialize(BonusSpeedPointSystem* worldBonusSpeedPointSystem, SpeedSystem* sharedSpeedSystem,
                                 MultiplierSystem* sharedMultiplierSystem) {
    if (!worldBonusSpeedPointSystem || !sharedSpeedSystem || !sharedMultiplierSystem) {
        Log::Error("[SpeedGainSystem] BonusSpeedPointSystem, SpeedSystem and MultiplierSystem are required.");
        SetEnabled(false);
        return false;
    }
    bonusSpeedPointSystem = worldBonusSpeedPointSystem;
    speedSystem = sharedSpeedSystem;
    multiplierSystem = sharedMultiplierSystem;
    initialized = true;
    SetEnabled(true);
    // Movement and treadmill are forgotten here, so they must be reported again after Initialize.
    // The training time and its last milestone are not reset.
    ResetRuntimeGainState();
    return true;
}

void SpeedGainSystem::Shutdown() {
    ResetRuntimeGainState();
    bonusSpeedPointSystem.Reset();
    speedSystem.Reset();
    multiplierSystem.Reset();
    initialized = false;
}

// A disabled clock keeps no activity, so enabling it again pays nothing until movement or a
// treadmill is reported.
void SpeedGainSystem::OnDisable() {
    ResetRuntimeGainState();
}

void SpeedGainSystem::SetMovingActive(bool active) {
    isMoving = active;
    RefreshActiveState();
}

void SpeedGainSystem::EnterTreadmill(Treadmill* treadmill) {
    activeTreadmill = treadmill;
    // Time gathered toward the previous interval does not count toward the treadmill's own, which
    // may be much shorter.
    secondCounter = 0;
    RefreshActiveState();
}

void SpeedGainSystem::ExitTreadmill(Treadmill* treadmill) {
    // If the player enters treadmill B before the exit from A arrives, the late exit from A must
    // not end the stay on B.
    if (!treadmill || activeTreadmill.Get() != treadmill) return;
    ClearTreadmill();
}

void SpeedGainSystem::ClearTreadmill() {
    activeTreadmill.Reset();
    secondCounter = 0;
    RefreshActiveState();
}

void SpeedGainSystem::ResetRuntimeGainState() {
    activeTreadmill.Reset();
    isMoving = false;
    isGainActive = false;
    secondCounter = 0;
}

void SpeedGainSystem::RefreshActiveState() {
    isGainActive = isMoving || activeTreadmill.Get() != nullptr;
}

// A treadmill interval of zero or less means it has none of its own, and the level's interval
// applies. The floor of 0.01 covers both sources: a treadmill value of 0.004 is read as 0.01.
float SpeedGainSystem::ResolveSecondsPerGain() const {
    if (Treadmill* treadmill = activeTreadmill.Get(); treadmill && treadmill->SecondsPerGain() > 0) {
        return std::max(0.01f, treadmill->SecondsPerGain());
    }
    SpeedSystem* speed = speedSystem.Get();
    if (!speed) return 0.01f;
    return std::max(0.01f, SpeedLevelCalculator::GetSecondsPerGain(speed->Config(), speed->Level()));
}

float SpeedGainSystem::ResolveContextMultiplier() const {
    Treadmill* treadmill = activeTreadmill.Get();
    return treadmill ? std::max(1.0f, treadmill->SpeedPointMultiplier()) : 1.0f;
}

void SpeedGainSystem::OnFrame() {
    if (!initialized) return;
    // Checked again each frame because the treadmill reference can become null without an exit
    // call.
    RefreshActiveState();
    if (!isGainActive) {
        secondCounter = 0;
        return;
    }
    float interval = ResolveSecondsPerGain();
    secondCounter += Time::Delta();
    if (secondCounter < interval) return;
    // The excess is dropped, not carried over: with an interval of 0.5 and frames of 0.2 seconds,
    // the counter reaches 0.6 on the third frame, one gain is paid and 0.1 is lost.
    secondCounter = 0;
    GainSpeedPoint(interval);
}

// A base of 2, a total multiplier of 1.5 and a treadmill factor of 3 pay 9 points. Each early
// return also skips the training time, so only gains that were paid count toward it.
void SpeedGainSystem::GainSpeedPoint(float elapsedSeconds) {
    BonusSpeedPointSystem* bonus = bonusSpeedPointSystem.Get();
    SpeedSystem* speed = speedSystem.Get();
    MultiplierSystem* multipliers = multiplierSystem.Get();
    if (!bonus || !speed || !multipliers) return;
    BigNumber base = bonus->CurrentBaseSpeedPoint();
    if (base <= BigNumber::Zero()) return;
    float global = multipliers->TotalMultiplier();
    float context = ResolveContextMultiplier();
    BigNumber amount = (base * global) * context;
    if (amount <= BigNumber::Zero()) return;
    // The points are handed over before the event, so SpeedPointGained follows the payment. The
    // tier, multiplier and treadmill factor are read afresh for each gain.
    speed->AddSpeedPoint(amount);
    SpeedPointGained.Raise(amount);
    TrackTrainingTime(elapsedSeconds);
    if (debugLog) {
        Treadmill* treadmill = activeTreadmill.Get();
        // The interval is resolved again for the log, so after a level gained from this payment it
        // can differ from the one just waited.
        Log::Info("[SpeedGainSystem] +{} SpeedPoint | {}{}", NumberFormatter::Short(amount, 1),
                  Format::Composite("base {0} | global x{1:0.###} | ", NumberFormatter::Short(base, 1), global),
                  Format::Composite("context x{0:0.###} | every {1:0.###}s | {2}", context, ResolveSecondsPerGain(),
                                    treadmill ? treadmill->Owner().Name() : std::string("Movement")));
    }
}

// After 10 comes 15, after 95 comes 100, after 100 comes 110. At 200 it returns 200 again, which
// TrackTrainingTime takes as the end.
int SpeedGainSystem::GetNextTrainingMinute(int lastMinute) {
    if (lastMinute < 10) return lastMinute + 1;
    if (lastMinute < 100) return std::min(lastMinute + 5, 100);
    return std::min(lastMinute + 10, 200);
}

void SpeedGainSystem::TrackTrainingTime(float elapsedSeconds) {
    if (elapsedSeconds <= 0) return;
    trainingSeconds += elapsedSeconds;
    int m = static_cast<int>(std::floor(trainingSeconds / 60.0f));
    if (m <= lastTrainingMinuteLogged) return;
    int next = GetNextTrainingMinute(lastTrainingMinuteLogged);
    // Stops at the last milestone or while the next is still ahead: with 10 logged and 12 minutes
    // trained, the next is 15 and nothing happens. At most one milestone is passed per call.
    if (next <= lastTrainingMinuteLogged || m < next) return;
    // Marked as passed even when there is no logger, so the milestone is not sent later.
    lastTrainingMinuteLogged = next;
    if (FirebaseLogger* logger = FirebaseLogger::Ins()) {
        logger->LogEvent("training_time", AnalyticsParameter{"minute", std::to_string(next)});
    }
}

}  // namespace clackrun
