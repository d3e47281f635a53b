/*
 * Keeps the player's speed progression as a level plus the points held inside it, and turns added
 * points into level-ups. SetUp puts down a start state and OnFirstFrame replaces it with the saved
 * one, so a reader before the first frame sees the start level. Later changes follow one path:
 * update the state, write the save, then raise the events, so a handler finds the new state
 * already written. Move speed, gain interval and requirement are not stored but computed from the
 * config and the level on request.
 */
#include "SpeedSystem.h"

#include <algorithm>

#include "app/audio/AudioSystem.h"
#include "app/numbers/BigNumberUtility.h"
#include "app/numbers/NumberFormatter.h"
#include "app/save/SaveSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "gameplay/speed/SpeedConfig.h"
#include "gameplay/speed/SpeedLevelCalculator.h"
#include "publisher/analytics/FirebaseLogger.h"

namespace clackrun {

void SpeedSystem::Describe(Type<SpeedSystem>& type) {
    type.Base<Component>()
        .Field("config", &SpeedSystem::config)
        .Field("debugLog", &SpeedSystem::debugLog)
        .Field("debugAddSpeedPointAmount", &SpeedSystem::debugAddSpeedPointAmount)
        .Field("level", &SpeedSystem::level)
        .Field("highestLevel", &SpeedSystem::highestLevel)
        .Action("DebugAddSpeedPoint", &SpeedSystem::DebugAddSpeedPoint)
        .Action("ResetProgression", &SpeedSystem::ResetProgression)
        .Action("SetLevel", &SpeedSystem::SetLevel);
}

void SpeedSystem::SetUp() {
    ResetState();
}

void SpeedSystem::OnFirstFrame() {
    if (!config) {
        Log::Error("[SpeedSystem] Assign Speed Config.");
        SetEnabled(false);
        return;
    }
    LoadFromSave();
}

BigNumber SpeedSystem::RequiredSpeedPoint() const {
    return SpeedLevelCalculator::GetRequiredForLevel(Config(), level);
}
BigNumber SpeedSystem::HighestLevelRequiredSpeedPoint() const {
    return SpeedLevelCalculator::GetRequiredForLevel(Config(), highestLevel);
}
float SpeedSystem::Progress01() const {
    return BigNumberUtility::Progress01(currentSpeedPoint, RequiredSpeedPoint());
}
float SpeedSystem::BaseMoveSpeed() const {
    return SpeedLevelCalculator::GetBaseMoveSpeed(Config(), level);
}
float SpeedSystem::SecondsPerGain() const {
    return SpeedLevelCalculator::GetSecondsPerGain(Config(), level);
}

// Limits a requested level to the range from the config's start level, at least 1, up to
// kMaxLevel. The upper limit is applied last and so wins: with a start level of 5, a target of 2
// gives 5 and a target of 6000 gives 5080.
int SpeedSystem::ClampLevel(int target) const {
    int start = config ? config->startLevel : 1;
    return std::min(kMaxLevel, std::max(1, std::max(target, start)));
}

void SpeedSystem::ResetState() {
    level = config ? std::max(1, config->startLevel) : 1;
    // Raised if needed but never lowered, so a reset to start level 1 after a highest level of 12
    // leaves 12 here.
    highestLevel = std::max(highestLevel, level);
    currentSpeedPoint = BigNumber::Zero();
}

void SpeedSystem::LoadFromSave() {
    SaveSystem* save = SaveSystem::Ins();
    if (save) {
        save->EnsureLoaded();
        const SpeedProgressSaveDataQZL& saved = save->Data().speed;
        // The level is settled first because the next line uses it as the lower limit for the
        // highest level: with a start level of 1, a save with level 7 and highest level 4 loads as
        // 7 and 7.
        level = ClampLevel(saved.level);
        highestLevel = std::min(kMaxLevel, std::max(saved.highestLevel, level));
        currentSpeedPoint = BigNumberUtility::ClampMinZero(BigNumberUtility::ParseOrDefault(saved.currentSpeed, 0));
    }
    // The loaded points may already cover the requirement, for example after the config's costs
    // were lowered, so they are consumed before listeners see the state.
    ProcessLevelUps();
    UpdateHighestLevel();
    // A save that already holds this state is left as it is, so a start alone writes nothing.
    if (save) {
        const SpeedProgressSaveDataQZL& saved = save->Data().speed;
        if (saved.level != level || saved.highestLevel != std::max(level, highestLevel) ||
            saved.currentSpeed != BigNumberUtility::ToSaveString(currentSpeedPoint)) {
            WriteSave();
        }
    }
    SpeedChanged.Raise();
    LevelChanged.Raise(level);
    BaseMoveSpeedChanged.Raise(BaseMoveSpeed());
}

// Spends points level by level, so one large gain can pass several levels. With requirements of 10
// and then 12, 25 points at level 1 become 15 at level 2 and 3 at level 3, where the loop stops if
// 3 is too few. At kMaxLevel nothing is consumed and further points pile up.
void SpeedSystem::ProcessLevelUps() {
    while (level < kMaxLevel) {
        BigNumber required = SpeedLevelCalculator::GetRequiredForLevel(Config(), level);
        // A requirement of zero or less would use up no points and let the loop run on to
        // kMaxLevel, so it ends the process instead.
        if (required <= BigNumber::Zero() || currentSpeedPoint < required) return;
        currentSpeedPoint = currentSpeedPoint - required;
        ++level;
        // Logged after the increment, so the event carries the level just reached, once for each
        // level passed.
        LogReachLevelEvent();
    }
}

void SpeedSystem::UpdateHighestLevel() {
    highestLevel = std::max(highestLevel, level);
}

void SpeedSystem::LogReachLevelEvent() {
    if (FirebaseLogger* logger = FirebaseLogger::Ins()) {
        logger->LogEvent("reach_level", AnalyticsParameter{"level_id", std::to_string(level)});
    }
}

void SpeedSystem::PlayLevelUpFeedback() {
    if (AudioSystem* audio = AudioSystem::Ins()) audio->Play(AudioCue::LevelUp);
}

void SpeedSystem::WriteSave() {
    SaveSystem* save = SaveSystem::Ins();
    if (!save) return;
    SpeedProgressSaveDataQZL& out = save->GetDataForWrite().speed;
    out.level = level;
    out.highestLevel = std::max(level, highestLevel);
    out.currentSpeed = BigNumberUtility::ToSaveString(currentSpeedPoint);
    save->SaveIfDirty();
}

void SpeedSystem::AddSpeedPoint(const BigNumber& amount) {
    if (amount <= BigNumber::Zero()) return;
    int previousLevel = level;
    float previousMoveSpeed = SpeedLevelCalculator::GetBaseMoveSpeed(Config(), level);
    currentSpeedPoint = currentSpeedPoint + amount;
    ProcessLevelUps();
    UpdateHighestLevel();
    WriteSave();
    SpeedGained.Raise(amount);
    SpeedChanged.Raise();
    if (level != previousLevel) {
        PlayLevelUpFeedback();
        LevelChanged.Raise(level);
        OnChangeLevel.Raise();
    }
    float speed = SpeedLevelCalculator::GetBaseMoveSpeed(Config(), level);
    // A level-up may leave the speed the same, so this event depends on the speed itself and not
    // on the level.
    if (!Math::Approximately(speed, previousMoveSpeed)) BaseMoveSpeedChanged.Raise(speed);
    if (debugLog) {
        Log::Info("{}", Format::Composite(
                            "[SpeedSystem] +{0} SpeedPoint -> L{1} {2}/{3} | move speed {4:0.###} | every {5:0.###}s",
                            NumberFormatter::Short(amount, 1), level, NumberFormatter::Short(currentSpeedPoint, 1),
                            NumberFormatter::Short(RequiredSpeedPoint(), 1), speed, SecondsPerGain()));
    }
}

void SpeedSystem::AddSpeedPoint(std::string_view amount) {
    AddSpeedPoint(BigNumberUtility::ParseOrDefault(amount, 0));
}

void SpeedSystem::DebugAddSpeedPoint() {
    AddSpeedPoint(std::string_view(debugAddSpeedPointAmount));
}

// Raises the events shared by ResetProgression and SetLevel, which pass in the values from before
// their change. Unlike AddSpeedPoint, it plays no level-up sound and raises no SpeedGained.
void SpeedSystem::NotifyProgressionChanged(int previousLevel, float previousMoveSpeed) {
    SpeedChanged.Raise();
    if (level != previousLevel) {
        LevelChanged.Raise(level);
        OnChangeLevel.Raise();
    }
    float speed = BaseMoveSpeed();
    if (!Math::Approximately(speed, previousMoveSpeed)) BaseMoveSpeedChanged.Raise(speed);
}

void SpeedSystem::ResetProgression() {
    int previousLevel = level;
    float previousMoveSpeed = BaseMoveSpeed();
    ResetState();
    WriteSave();
    NotifyProgressionChanged(previousLevel, previousMoveSpeed);
}

void SpeedSystem::SetLevel(int targetLevel) {
    int previousLevel = level;
    float previousMoveSpeed = BaseMoveSpeed();
    level = ClampLevel(targetLevel);
    highestLevel = std::max(highestLevel, level);
    // Points belong to the level they were collected in, so they are dropped, even when the
    // clamped target equals the present level.
    currentSpeedPoint = BigNumber::Zero();
    WriteSave();
    NotifyProgressionChanged(previousLevel, previousMoveSpeed);
}

bool SpeedSystem::EnsureMinimumLevel(int targetLevel) {
    if (!config) {
        Log::Error("[SpeedSystem] SpeedConfig is required before applying a minimum-level reward.");
        return false;
    }
    int target = ClampLevel(targetLevel);
    // SetLevel clears the collected points, so it is called only for a real raise; a player
    // already at or above the target keeps them.
    if (level < target) {
        SetLevel(target);
        if (debugLog) Log::Info("[SpeedSystem] Current Level increased to {} by a minimum-level reward.", level);
    }
    return true;
}

bool SpeedSystem::EnsureHighestLevel(int targetLevel) {
    if (!config) {
        Log::Error("[SpeedSystem] SpeedConfig is required before applying a highest-level reward.");
        return false;
    }
    int target = ClampLevel(targetLevel);
    // Raises the record alone: level and points stay, so no level event is raised. SpeedChanged
    // tells listeners, as HighestLevelRequiredSpeedPoint may now differ.
    if (highestLevel < target) {
        highestLevel = target;
        WriteSave();
        SpeedChanged.Raise();
        if (debugLog) {
            Log::Info("[SpeedSystem] Highest Level increased to {} without changing current Level {}.", highestLevel,
                      level);
        }
    }
    return true;
}

}  // namespace clackrun
