#pragma once
// Total real time the game has been played, across starts, kept in the
// preference "play_time" (seconds), with one analytics milestone reported per
// update as it is passed. A persistent service in the boot scene. Real time
// counts, so a paused game still adds to it.
#include <vector>

#include "engine/core/Event.h"
#include "library/core/CooldownTimer.h"
#include "library/core/Singleton.h"

namespace clackrun {

class GameplayTime final : public Singleton<GameplayTime> {
public:
    static void Describe(Type<GameplayTime>& type);
    static constexpr const char* play_time_key = "play_time";

    float PlayTime() const { return playTime; }
    // Stores and writes the value, then checks the next milestone.
    void SetPlayTime(float seconds);
    static double time();

    static inline Event<float> OnUpdatePlayTime;

    FixedCooldownTimer updateTimer{1};
    std::vector<int> engagementTimes;  // minutes, in report order

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void CheckMilestone(float seconds);

    float playTime = 0;   // seconds
    double lastTime = 0;  // real time of the last update, seconds
};

}  // namespace clackrun
