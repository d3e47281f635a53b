/*
 * Checks how remote values reach bound members and how they are cached between starts. A test
 * binds a small tunable object, steps until the fetch is over, then compares its members, the
 * preference store and the list of defaults. NewProcess stands for the next start of the game: the
 * store stays, so values cached by one start are there for the next. References to objects of the
 * earlier start are dead after that call.
 */
#include "publisher/remote_config/RemoteConfigManager.h"

#include <gtest/gtest.h>

#include "PublisherFixture.h"
#include "publisher/ads/AdManager.h"

namespace clackrun::testing {
namespace {

// A tunable object as the game's own would be.
class Tunables final : public Component, public RemoteBindable {
public:
    // There is one member for each kind of value: float, integer, bool and text. The names serve
    // both as remote keys and as the first part of the cache keys, such as level_remote_int.
    void ListRemoteMembers(RemoteMembers& m) override {
        m.Add("gift_delay", giftDelay).Add("level", level).Add("can_rate", canRate).Add("note", note);
    }
    float giftDelay = 30;
    int32_t level = 2;
    bool canRate = true;
    std::string note = "editor";
};

class RemoteConfigManagerTest : public PublisherTest {
protected:
    // The ad manager is created too and adds a binding of its own, which shows up in the binding
    // count and in the defaults as test_android.
    RemoteConfigManager& Make() {
        SceneObject& o = Spawn<RemoteConfigManager, AdManager>("Publisher");
        return *o.GetComponent<RemoteConfigManager>();
    }
    Tunables& Bound(RemoteConfigManager& remote) {
        Tunables& t = SceneObject::Create("Tunables").AddComponent<Tunables>();
        remote.Bind(t);
        return t;
    }
};

TEST_F(RemoteConfigManagerTest, FirstStartWithoutNetworkKeepsEditorValuesAndTheNextStartsFromTheCaches) {
    LocalServiceSettings offline;
    offline.remoteConfig.url = "http://127.0.0.1:9/config.json";
    NewProcess(offline);
    RemoteConfigManager& remote = Make();
    Tunables& t = Bound(remote);
    EXPECT_EQ(t.note, "") << "a text member with no cache starts empty";
    int completions = 0;
    RemoteConfigManager::OnFetchComplete.Add(remote, [&] { ++completions; });
    ASSERT_TRUE(StepUntil([&] { return remote.IsFetchedDatas(); }, 10));
    // A failed fetch still counts as complete and raises the event once, so listeners are not left
    // waiting when there is no network.
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(t.giftDelay, 30);
    EXPECT_EQ(t.level, 2);

    LocalServiceSettings online;
    online.remoteConfig.values = {{"gift_delay", "12.5"}, {"level", "7"}, {"can_rate", "false"}, {"note", "hello"}};
    NewProcess(online);
    RemoteConfigManager& second = Make();
    Tunables& u = Bound(second);
    ASSERT_TRUE(StepUntil([&] { return second.IsFetchedDatas(); }));
    EXPECT_FLOAT_EQ(u.giftDelay, 12.5f);
    EXPECT_EQ(u.level, 7);
    EXPECT_FALSE(u.canRate);
    EXPECT_EQ(u.note, "hello");

    NewProcess(offline);
    RemoteConfigManager& third = Make();
    Tunables& w = Bound(third);
    // No frame has run since the bind, and this start has no network, so these values can only
    // come from what the second start cached.
    EXPECT_FLOAT_EQ(w.giftDelay, 12.5f) << "bound members start from the caches";
    EXPECT_EQ(w.level, 7);
    EXPECT_FALSE(w.canRate);
    EXPECT_EQ(w.note, "hello");
}

TEST_F(RemoteConfigManagerTest, AValueThatDoesNotConvertIsCachedAsTextOnlyAndLeavesTheMember) {
    // The cached 4 replaces the member's own 2 at bind time. The fetched "abc" is not an integer,
    // so it is stored under the text key while the integer cache and the member stay at 4. The bad
    // key does not stop gift_delay from being applied.
    prefs->SetInt("level_remote_int", 4);
    services->Settings().remoteConfig.values = {{"level", "abc"}, {"gift_delay", "5"}};
    RemoteConfigManager& remote = Make();
    Tunables& t = Bound(remote);
    EXPECT_EQ(t.level, 4);
    LogCapture log;
    ASSERT_TRUE(StepUntil([&] { return remote.IsFetchedDatas(); }));
    EXPECT_EQ(t.level, 4);
    EXPECT_FLOAT_EQ(t.giftDelay, 5);
    EXPECT_EQ(prefs->GetString("level_remote_string"), "abc");
    EXPECT_EQ(prefs->GetInt("level_remote_int"), 4);
    EXPECT_FALSE(prefs->HasKey("level_remote_float"));
    EXPECT_TRUE(log.Contains("'level' = 'abc' is not a int", LogLevel::Warning));
}

TEST_F(RemoteConfigManagerTest, RepeatedBindsFetchOnceFirstDefaultWinsAndEveryTargetIsUpdated) {
    services->Settings().remoteConfig.values = {{"level", "9"}};
    RemoteConfigManager& remote = Make();
    Tunables& a = Bound(remote);
    Tunables& b = SceneObject::Create("B").AddComponent<Tunables>();
    // The second object offers 5 for a key that already has the default 2 from the first. The
    // stored default must stay 2, while the fetched 9 goes to both objects.
    b.level = 5;
    remote.Bind(b);
    remote.Bind(b);
    remote.Init();
    int completions = 0;
    RemoteConfigManager::OnFetchComplete.Add(remote, [&] { ++completions; });
    ASSERT_TRUE(StepUntil([&] { return remote.IsFetchedDatas(); }));
    // The extra second gives a second fetch, from the repeated binds or the Init call, time to
    // complete and be counted.
    StepSeconds(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(a.level, 9);
    EXPECT_EQ(b.level, 9);
    // The three are a, b and the ad manager; binding b twice adds nothing.
    EXPECT_EQ(remote.BindingCount(), 3u);
    auto& defaults = remote.Defaults();
    auto level = std::find_if(defaults.begin(), defaults.end(), [](auto& d) { return d.first == "level"; });
    ASSERT_NE(level, defaults.end());
    EXPECT_EQ(std::get<int32_t>(level->second), 2);
    EXPECT_TRUE(std::any_of(defaults.begin(), defaults.end(), [](auto& d) { return d.first == "test_android"; }));
}

TEST_F(RemoteConfigManagerTest, TheAdKeyDefaultIsTheStoredSettingsNotAnEarlierRemoteCache) {
    // Two stored texts compete for the same key. The default must be the Settings text, character
    // for character, and not the cached remote one.
    prefs->SetString("Settings", R"({"TimeBetweenShowFull":45})");
    prefs->SetString("test_android_remote_string", "stale");
    RemoteConfigManager& remote = Make();
    Bound(remote);
    ASSERT_TRUE(StepUntil([&] { return remote.IsFetchedDatas(); }));
    auto& defaults = remote.Defaults();
    auto ad = std::find_if(defaults.begin(), defaults.end(), [](auto& d) { return d.first == "test_android"; });
    ASSERT_NE(ad, defaults.end());
    EXPECT_EQ(std::get<std::string>(ad->second), R"({"TimeBetweenShowFull":45})");
}

TEST_F(RemoteConfigManagerTest, UnavailableServiceNeverCompletes) {
    // This differs from a fetch that fails: an unavailable service leaves IsFetchedDatas false for
    // good and logs one error. The capture starts before Make so that an error during creation is
    // counted.
    services->Settings().remoteConfig.available = false;
    LogCapture log;
    RemoteConfigManager& remote = Make();
    Bound(remote);
    StepSeconds(2);
    EXPECT_FALSE(remote.IsFetchedDatas());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace clackrun::testing
