#pragma once
// The game's classes over an in-memory store, with the persistent services of
// the speed economy on one kept object and, on request, the analytics logger
// whose sent events are collected.
#include <string>
#include <vector>

#include "app/save/SaveSystem.h"
#include "publisher/PublisherFixture.h"
#include "publisher/analytics/FirebaseLogger.h"
#include "publisher/remote_config/RemoteConfigManager.h"
#include "services/analytics/LocalAnalyticsService.h"

namespace clackrun::testing {

class GameplayTest : public PublisherTest {
protected:
    void SetUp() override {
        PublisherTest::SetUp();
        services->Analytics().sent.Add([this](const AnalyticsEventRecord& e) { sent.push_back(e); });
    }
    // The logger, stepped until its configuration is in so that events go out at once.
    void StartAnalytics() {
        Spawn<RemoteConfigManager, FirebaseLogger>("Publisher");
        ASSERT_TRUE(StepUntil([&] { return !sent.empty(); }, 10));
        Step(2);
        sent.clear();
    }
    // Sent events of that name: the first parameter's text of each, in order.
    std::vector<std::string> Sent(const std::string& name) {
        Step(2);
        std::vector<std::string> values;
        for (const AnalyticsEventRecord& e : sent) {
            if (e.name != name) continue;
            values.push_back(e.parameters.empty() ? "" : std::get<std::string>(e.parameters[0].value));
        }
        return values;
    }
    SaveData Stored() {
        SaveData out;
        std::string error;
        EXPECT_TRUE(SaveData::FromJson(prefs->GetString("QZL.Save.Primary"), out, error)) << error;
        return out;
    }
    // Writes a save document before any service loads it.
    void StoreSave(const SaveData& data) { prefs->SetString("QZL.Save.Primary", data.ToJson()); }

    std::vector<AnalyticsEventRecord> sent;
};

}  // namespace clackrun::testing
