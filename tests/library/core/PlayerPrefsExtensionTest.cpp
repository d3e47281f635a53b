#include "library/core/PlayerPrefsExtension.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "LibraryFixture.h"
#include "library/core/ColorExtension.h"
#include "library/core/DateTimeExtension.h"
#include "library/core/PlayerDatas.h"

namespace clackrun::testing {
namespace {

// Sets the process's zone for one test and puts the old one back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        if (had_) {
            setenv("TZ", old_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    void Switch(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::string old_;
    bool had_ = false;
};

struct Settings {
    static void Describe(Type<Settings>& type) {
        type.Field("interval", &Settings::interval).Field("names", &Settings::names).Field("big", &Settings::big);
    }
    float interval = 30;
    std::vector<std::string> names;
    int64_t big = 0;
};

using PlayerPrefsTest = LibraryTest;

TEST_F(PlayerPrefsTest, BoolsReadTrueOnlyForAStoredOne) {
    EXPECT_TRUE(PlayerPrefsExtension::GetBool("missing", true));
    EXPECT_FALSE(PlayerPrefsExtension::GetBool("missing", false));
    prefs.SetInt("two", 2);
    EXPECT_FALSE(PlayerPrefsExtension::GetBool("two", true));
    PlayerPrefsExtension::SetBool("flag", true);
    EXPECT_EQ(prefs.GetInt("flag"), 1);
    EXPECT_TRUE(PlayerPrefsExtension::GetBool("flag"));
    EXPECT_TRUE(PlayerDatas::CanVibrate());  // a fresh install
}

TEST_F(PlayerPrefsTest, ALocalDateComesBackAsTheSameInstantInAnotherZone) {
    ZoneScope zone("UTC");
    DateTime utc = DateTime::FromParts(2024, 3, 10, 12, 0, 0, DateTimeKind::Utc);
    PlayerPrefsExtension::SetDateTime("when", utc.ToLocal());
    EXPECT_NE(prefs.GetString("when").find("\"value\":-"), std::string::npos);  // the local-kind bit is the sign
    zone.Switch("JST-9");
    DateTime read = PlayerPrefsExtension::GetDateTime("when");
    EXPECT_EQ(read.kind, DateTimeKind::Local);
    EXPECT_EQ(read.Hour(), 21);
    EXPECT_EQ(read.ToUtc(), utc);
}

TEST_F(PlayerPrefsTest, UnreadableDatesGiveTheDefault) {
    DateTime fallback = DateTime::FromParts(2020, 5, 1);
    for (const char* text : {"", "{not json", "[1,2]", "{\"value\":\"x\"}", "{\"value\":4611686018427387903}"}) {
        prefs.SetString("when", text);
        EXPECT_EQ(PlayerPrefsExtension::GetDateTime("when", fallback), fallback) << text;
    }
}

TEST_F(PlayerPrefsTest, VectorsColoursAndRecordsRoundTrip) {
    prefs.SetFloat("pos_y", 4);
    EXPECT_EQ(PlayerPrefsExtension::GetVector3("pos", {1, 2, 3}), Vec3(1, 4, 3));

    PlayerPrefsExtension::SetColor("tint", Color::Red());
    EXPECT_EQ(prefs.GetString("tint"), "#FF0000FF");
    EXPECT_EQ(PlayerPrefsExtension::GetColor("tint", Color::Black()), Color::Red());
    prefs.SetString("tint", "purple");
    EXPECT_EQ(PlayerPrefsExtension::GetColor("tint", Color::Black()), Color::Black());

    Settings saved;
    saved.interval = 12.5f;
    saved.names = {"a", "b"};
    saved.big = 9007199254740993;  // not exact as a double
    PlayerPrefsExtension::SetValue("settings", saved);
    Settings read = PlayerPrefsExtension::GetValue<Settings>("settings");
    EXPECT_EQ(read.interval, 12.5f);
    EXPECT_EQ(read.names, saved.names);
    EXPECT_EQ(read.big, saved.big);

    prefs.SetString("settings", "{broken");
    Settings fallback;
    fallback.interval = 7;
    EXPECT_EQ(PlayerPrefsExtension::GetValue("settings", fallback).interval, 7);
}

TEST_F(PlayerPrefsTest, VibrateSwitchRaisesTheStoredValue) {
    std::vector<bool> seen;
    auto id = PlayerDatas::OnChangeVibrateSettingCallback.Add([&](bool on) { seen.push_back(on); });
    PlayerDatas::SetCanVibrate(false);
    PlayerDatas::OnChangeVibrateSettingCallback.Remove(id);
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_EQ(prefs.GetInt("can_vibrate", -1), 0);
}

TEST(DateTimeExtensionTest, DayComparisonIgnoresTimeOfDay) {
    auto d = [](int y, int m, int day, int h = 0, int min = 0) { return DateTime::FromParts(y, m, day, h, min); };
    EXPECT_TRUE(DateTimeExtension::IsDayAfter(d(2024, 1, 1), d(2023, 12, 31)));
    EXPECT_FALSE(DateTimeExtension::IsDayAfter(d(2023, 12, 31), d(2024, 1, 1)));
    EXPECT_FALSE(DateTimeExtension::IsDayAfter(d(2024, 5, 2, 0, 0), d(2024, 5, 2, 23, 59)));
    EXPECT_TRUE(DateTimeExtension::IsDayAfter(d(2024, 5, 2), d(1, 1, 1)));
}

TEST(DateTimeExtensionTest, DurationTexts) {
    EXPECT_EQ(DateTimeExtension::ToMinuteFormat(754), "12:34");
    EXPECT_EQ(DateTimeExtension::ToMinuteFormat(6000), "100:00");
    EXPECT_EQ(DateTimeExtension::ToMinuteFormat(59.9f), "00:59");
    EXPECT_EQ(DateTimeExtension::GetHourFormat(3725), "01:02:05");
    EXPECT_EQ(DateTimeExtension::GetHourFormat(0), "00:00:00");
    EXPECT_EQ(DateTimeExtension::ToMilisecondFormat(75.5f), "75:50");
}

TEST(ColorExtensionTest, HexAndOpposite) {
    EXPECT_EQ(ColorExtension::ToHexaCode(Color::Red()), "#FF0000FF");
    EXPECT_EQ(ColorExtension::ToColor("#00FF00", Color::Black()), Color::Green());
    EXPECT_EQ(ColorExtension::ToColor("", Color::Blue()), Color::Blue());
    EXPECT_TRUE(ColorExtension::SameHexaCode({0.5f, 0, 0, 1}, {0.5001f, 0, 0, 1}));
    Color opposite = ColorExtension::GetOppositeColor({1, 0, 0, 0.25f});
    EXPECT_NEAR(opposite.r, 0, 1e-5);
    EXPECT_NEAR(opposite.g, 1, 1e-5);
    EXPECT_NEAR(opposite.b, 1, 1e-5);
    EXPECT_EQ(opposite.a, 0.25f);
}

}  // namespace
}  // namespace clackrun::testing

namespace clackrun {
namespace {

TEST(PlayerPrefsBigNumber, ReadsOnlyWellFormedSaveText) {
    PreferenceStore store;
    PreferenceStore::SetCurrent(&store);
    BigNumber fallback(7.0);
    PlayerPrefsExtension::SetBigNumber("wins", BigNumber(1.5, 2));
    EXPECT_EQ(store.GetString("wins"), "1.5|2");
    EXPECT_EQ(PlayerPrefsExtension::GetBigNumber("wins", fallback).ValueString(), "1.5|2");
    store.SetString("wins", "1500|0");
    EXPECT_EQ(PlayerPrefsExtension::GetBigNumber("wins", fallback).ValueString(), "1.5|1");
    for (const char* bad : {"1.5|3|x", "abc|2", "1.5", "inf|0", "1.5|99999999999"}) {
        store.SetString("wins", bad);
        EXPECT_EQ(PlayerPrefsExtension::GetBigNumber("wins", fallback).ValueString(), "7|0") << bad;
    }
    EXPECT_EQ(PlayerPrefsExtension::GetBigNumber("missing", fallback).ValueString(), "7|0");
    PreferenceStore::SetCurrent(nullptr);
}

}  // namespace
}  // namespace clackrun
