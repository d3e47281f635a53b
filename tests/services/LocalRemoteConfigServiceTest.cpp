#include "services/remote_config/LocalRemoteConfigService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <map>
#include <thread>

#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "services/LocalServiceSettings.h"
#include "services/ServiceQueue.h"

namespace clackrun {
namespace {

TEST(RemoteValueTest, ReadsAsTheKindsItConvertsTo) {
    struct Case {
        const char* text;
        std::optional<bool> b;
        std::optional<int64_t> l;
        std::optional<double> d;
    };
    for (const Case& c :
         {Case{"12", std::nullopt, 12, 12.0}, Case{"1", true, 1, 1.0}, Case{"2.5", std::nullopt, std::nullopt, 2.5},
          Case{"TRUE", true, std::nullopt, std::nullopt}, Case{"abc", std::nullopt, std::nullopt, std::nullopt},
          Case{"", false, std::nullopt, std::nullopt}}) {
        RemoteValue v{c.text, RemoteValue::Source::Remote};
        EXPECT_EQ(v.AsBool(), c.b) << c.text;
        EXPECT_EQ(v.AsLong(), c.l) << c.text;
        EXPECT_EQ(v.AsDouble(), c.d) << c.text;
    }
}

TEST(RemoteValueTest, NarrowReadsRefuseWhatTheSmallerKindCannotHold) {
    EXPECT_EQ(RemoteValue{"-2147483648"}.AsInt(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(RemoteValue{"3000000000"}.AsLong(), 3000000000);
    EXPECT_EQ(RemoteValue{"3000000000"}.AsInt(), std::nullopt);
    EXPECT_EQ(RemoteValue{"1e300"}.AsDouble(), 1e300);
    EXPECT_EQ(RemoteValue{"1e300"}.AsFloat(), std::nullopt);
    EXPECT_EQ(RemoteValue{"2.5"}.AsFloat(), 2.5f);
}

TEST(RemoteValueTest, AFetchedAnswerIsAnObjectNotNestedTooDeep) {
    std::map<std::string, std::string> values;
    ASSERT_TRUE(LocalRemoteConfigService::ReadValues(R"({"a": "x", "b": 2, "c": [1]})", values));
    EXPECT_EQ(values, (std::map<std::string, std::string>{{"a", "x"}, {"b", "2"}, {"c", "[1]"}}));
    std::string deep = R"({"a": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_FALSE(LocalRemoteConfigService::ReadValues(deep, values));
    EXPECT_TRUE(values.empty());
    EXPECT_FALSE(LocalRemoteConfigService::ReadValues("[1]", values));
}

class LocalRemoteConfigServiceTest : public ::testing::Test {
protected:
    void Fetch() {
        bool done = false;
        remote.Fetch([&] { done = true; });
        for (int i = 0; i < 600 && !done; ++i) {
            Time::BeginFrame(0.01);  // an HTTP answer waits for a later frame
            HttpClient::Current().Poll();
            queue.Tick(0.01);
            if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(done);
        remote.Activate({});
    }
    LocalServiceSettings settings;
    ServiceQueue queue;
    LocalRemoteConfigService remote{settings, queue};
};

TEST_F(LocalRemoteConfigServiceTest, FetchYieldsTheValuesOverTheDefaults) {
    settings.remoteConfig.values = {{"a", "remote"}};
    remote.SetDefaults({{"a", std::string("default")}, {"b", 7}}, {});
    EXPECT_EQ(remote.GetValue("a").text, "default");
    Fetch();
    EXPECT_EQ(remote.LastFetchStatus(), FetchStatus::Success);
    queue.Tick(0.01);
    EXPECT_EQ(remote.GetValue("a").text, "remote");
    EXPECT_EQ(remote.GetValue("b").text, "7");
    EXPECT_EQ(remote.GetValue("b").source, RemoteValue::Source::Default);
    EXPECT_EQ(remote.GetValue("none").source, RemoteValue::Source::Static);
    EXPECT_EQ(remote.AllValues().size(), 2u);
}

TEST_F(LocalRemoteConfigServiceTest, AnUnreachableUrlFailsTheFetchAndKeepsTheDefaults) {
    settings.remoteConfig.url = "http://127.0.0.1:9/config.json";  // the discard port: nothing listens
    remote.SetDefaults({{"a", std::string("default")}}, {});
    Fetch();
    EXPECT_EQ(remote.LastFetchStatus(), FetchStatus::Failure);
    EXPECT_EQ(remote.GetValue("a").text, "default");
}

TEST_F(LocalRemoteConfigServiceTest, UnavailableDependenciesAreReportedLater) {
    settings.remoteConfig.available = false;
    std::optional<DependencyStatus> status;
    remote.CheckDependencies([&](DependencyStatus s) { status = s; });
    EXPECT_FALSE(status);
    queue.Tick(0.01);
    EXPECT_EQ(status, DependencyStatus::Unavailable);
}

}  // namespace
}  // namespace clackrun
