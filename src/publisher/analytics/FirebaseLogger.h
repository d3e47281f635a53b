#pragma once
// The game's one door to analytics. Every event waits until remote
// configuration has completed, has its name cleaned and is then sent. The
// logger also starts the SDK, reports the login counters and the session's
// play-time milestones, and turns the ad manager's events into ad events.
// Lives for the process on a kept boot-scene object.
#include <string>
#include <string_view>
#include <vector>

#include "library/core/Singleton.h"
#include "services/analytics/AnalyticsService.h"

namespace clackrun {

struct AdInfo;

struct FirebaseAnaliticsExtension {
    // Each run of characters outside 0-9, a-z and A-Z becomes one "_"; then lower case.
    static std::string ToFireBaseEvent(std::string_view eventName);
};

class FirebaseLogger final : public Singleton<FirebaseLogger> {
public:
    static void Describe(Type<FirebaseLogger>& type);

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, AnalyticsParameter parameter);
    void LogEvent(const std::string& eventName, std::vector<AnalyticsParameter> parameters);
    // Runs finish once remote configuration has completed.
    void WaitForFirebaseInit(std::function<void()> finish);
    void TryLog(const std::string& eventName, int count, int compareCount);
    void EditorLog(std::string_view content) const;

    void OnFirstFrame() override;
    void OnFrame() override;

    bool showLog = true;
    std::vector<int> engagementTimes{3, 5, 8, 10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 90, 120, 150};  // minutes
    float timeOpen = 0;  // real time at set-up, seconds
    int interShowCount = 0;
    int rewardShowCount = 0;

protected:
    void SetUp() override;

private:
    Routine InitRoutine();
    Routine DeferredSend(std::string eventName, std::vector<AnalyticsParameter> parameters);
    Routine WaitRoutine(std::function<void()> finish);
    void OnCallShowAds(const std::string& adType, const std::string& placement, bool hasAds);
    void OnShowAdsSucess(const std::string& adType, const std::string& placement);
    void OnClickAds(const std::string& adType, const std::string& placement);
    void OnRevenuePaid(const AdInfo& info);
    void OnInterShowed();
    void OnVideoShowed();
};

}  // namespace clackrun
