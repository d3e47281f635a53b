/*
 * Adds the real time between timer ticks to a stored total, then writes it, checks the next
 * milestone and tells listeners.
 */
#include "GameplayTime.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/storage/PreferenceStore.h"
#include "publisher/analytics/FirebaseLogger.h"

namespace clackrun {

void GameplayTime::Describe(Type<GameplayTime>& type) {
    type.Base<Component>()
        .Field("updateTimer", &GameplayTime::updateTimer)
        .Field("engagementTimes", &GameplayTime::engagementTimes)
        .Field("playTime", &GameplayTime::playTime);
}

double GameplayTime::time() {
    return Time::RealTime();
}

void GameplayTime::OnFirstFrame() {
    float stored = PreferenceStore::Current().GetFloat(play_time_key, 0);
    // A damaged value would hold back or drop every milestone for good.
    playTime = std::isfinite(stored) && stored > 0 ? stored : 0;
    lastTime = time();
    // Milestones passed in earlier sessions are dropped without a report: a stored 650 s removes
    // minute 10 (600 s) and keeps minute 15 (900 s).
    std::erase_if(engagementTimes, [&](int minute) { return !(playTime < minute * 60.0f); });
}

void GameplayTime::OnFrame() {
    if (!updateTimer.Call()) return;
    // The subtraction is done in double; only the small difference is narrowed to float.
    SetPlayTime(playTime + static_cast<float>(time() - lastTime));
    lastTime = time();
}

void GameplayTime::SetPlayTime(float seconds) {
    playTime = seconds;
    PreferenceStore::Current().SetFloat(play_time_key, playTime);
    CheckMilestone(playTime);
    OnUpdatePlayTime.Raise(playTime);
}

void GameplayTime::CheckMilestone(float seconds) {
    if (engagementTimes.empty()) return;
    // Only the front entry is checked per call: with {5, 10}, a jump to 700 s reports 5 now and 10
    // on the next update.
    int minute = engagementTimes.front();
    if (!(seconds > minute * 60.0f)) return;
    engagementTimes.erase(engagementTimes.begin());
    if (FirebaseLogger* logger = FirebaseLogger::Ins()) {
        logger->LogEvent("player_engagement_time", AnalyticsParameter{"minute", std::to_string(minute)});
    }
}

}  // namespace clackrun
