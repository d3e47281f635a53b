#include "services/LocalServiceSettings.h"

#include <gtest/gtest.h>

#include "services/ServiceQueue.h"

namespace clackrun {
namespace {

TEST(LocalServiceSettingsTest, MergeKeepsWhatIsLeftOutAndRemovesNullValues) {
    LocalServiceSettings s;
    std::string error;
    ASSERT_TRUE(
        s.Merge(R"({"ads": {"rewarded": {"fill": false}}, "remoteConfig": {"values": {"a": 1, "b": "x"}}})", error))
        << error;
    EXPECT_FALSE(s.ads.rewarded.fill);
    EXPECT_FLOAT_EQ(s.ads.rewarded.seconds, 3);
    EXPECT_TRUE(s.ads.interstitial.fill);
    EXPECT_EQ(s.remoteConfig.values["a"], "1");
    EXPECT_EQ(s.remoteConfig.values["b"], "x");
    ASSERT_TRUE(s.Merge(R"({"remoteConfig": {"values": {"a": null, "c": true}}})", error));
    EXPECT_EQ(s.remoteConfig.values.count("a"), 0u);
    EXPECT_EQ(s.remoteConfig.values["b"], "x");
    EXPECT_EQ(s.remoteConfig.values["c"], "true");
}

TEST(LocalServiceSettingsTest, AFaultNamesTheKeyAndChangesNothing) {
    struct Case {
        const char* json;
        const char* names;
    };
    for (const Case& c :
         {Case{R"({"ads": {"fill": true, "loadSeconds": 1}})", "ads.fill"},
          Case{R"({"ads": {"loadSeconds": 1, "rewarded": {"seconds": "long"}}})", "ads.rewarded.seconds"},
          Case{R"({"remoteConfig": {"url": 3}})", "remoteConfig.url"}, Case{"{oops", "not JSON"},
          Case{R"({"ads": {"loadSeconds": 1e300}})", "ads.loadSeconds"},
          Case{R"({"ads": {"rewarded": {"seconds": -1}}})", "ads.rewarded.seconds"}}) {
        LocalServiceSettings s;
        std::string error;
        EXPECT_FALSE(s.Merge(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
        EXPECT_FLOAT_EQ(s.ads.loadSeconds, 0.2f) << c.json;
    }
}

TEST(LocalServiceSettingsTest, ValuesNestedTooDeepAreRefusedBeforeTheyAreRead) {
    // A value is kept as its JSON text, and writing text that deep would overflow the stack.
    std::string deep =
        R"({"remoteConfig": {"values": {"k": )" + std::string(100000, '[') + std::string(100000, ']') + "}}}";
    LocalServiceSettings s;
    std::string error;
    EXPECT_FALSE(s.Merge(deep, error));
    EXPECT_NE(error.find("deeper"), std::string::npos) << error;
    EXPECT_TRUE(s.remoteConfig.values.empty());
    // Brackets inside strings are text, not depth.
    EXPECT_TRUE(s.Merge(R"({"remoteConfig": {"values": {"k": ")" + std::string(1000, '[') + R"("}}})", error)) << error;
}

TEST(ServiceQueueTest, AnswersWaitForALaterTickAndTheirDelay) {
    ServiceQueue q;
    std::vector<int> order;
    q.Post([&] {
        order.push_back(1);
        q.Post([&] { order.push_back(3); });
    });
    q.Post([&] { order.push_back(2); }, 0.5);
    q.Tick(0.1);
    EXPECT_EQ(order, (std::vector<int>{1}));
    q.Tick(0.1);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    q.Tick(0.3);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(q.Pending(), 0u);
}

}  // namespace
}  // namespace clackrun
