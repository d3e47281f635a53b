#pragma once
// The player's speed level: the points collected inside the current level, the
// level, and the highest level ever reached. Points that reach the level's
// requirement are consumed and raise the level. A persistent service in the
// boot scene; every change is written to the save at once, and the events
// follow the write. Levels stop at kMaxLevel, past which no requirement has an
// amount; a save beyond it loads there.
#include <string>
#include <string_view>

#include "app/numbers/BigNumber.h"
#include "engine/core/Event.h"
#include "library/core/Singleton.h"

namespace clackrun {

class SpeedConfig;

class SpeedSystem final : public Singleton<SpeedSystem> {
public:
    static void Describe(Type<SpeedSystem>& type);

    // With the default growth of 1.15 the requirement leaves the double range here.
    static constexpr int kMaxLevel = 5080;

    SpeedConfig* Config() const { return config.Get(); }
    int Level() const { return level; }
    int HighestLevel() const { return highestLevel; }
    const BigNumber& CurrentSpeedPoint() const { return currentSpeedPoint; }
    BigNumber RequiredSpeedPoint() const;
    BigNumber HighestLevelRequiredSpeedPoint() const;
    float Progress01() const;
    float BaseMoveSpeed() const;   // metres per second
    float SecondsPerGain() const;  // seconds

    // Amounts of zero or less are ignored.
    void AddSpeedPoint(const BigNumber& amount);
    void AddSpeedPoint(std::string_view amount);
    // Back to the start level with no points; the highest level stays.
    void ResetProgression();
    void SetLevel(int targetLevel);
    // False, with an error, without a config; true also when nothing changed.
    bool EnsureMinimumLevel(int targetLevel);
    bool EnsureHighestLevel(int targetLevel);
    void DebugAddSpeedPoint();

    Event<> SpeedChanged;
    Event<int> LevelChanged;
    Event<float> BaseMoveSpeedChanged;
    Event<BigNumber> SpeedGained;
    static inline Event<> OnChangeLevel;

    Ref<SpeedConfig> config;
    bool debugLog = false;
    std::string debugAddSpeedPointAmount = "10";  // big-number text
    int level = 1;
    int highestLevel = 1;
    BigNumber currentSpeedPoint;

    void OnFirstFrame() override;

protected:
    void SetUp() override;

private:
    int ClampLevel(int target) const;
    void ResetState();
    void LoadFromSave();
    void ProcessLevelUps();
    void UpdateHighestLevel();
    void WriteSave();
    void PlayLevelUpFeedback();
    void NotifyProgressionChanged(int previousLevel, float previousMoveSpeed);
    void LogReachLevelEvent();
};

}  // namespace clackrun
