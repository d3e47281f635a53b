#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/host/Device.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TempDir.h"
#include "library/core/GameExtensions.h"
#include "publisher/publishing/AndroidManifest.h"
#include "publisher/publishing/StaticClass.h"

namespace clackrun {
namespace {

constexpr const char* kManifest = R"(<?xml version="1.0" encoding="utf-8"?>
<manifest xmlns:android="http://schemas.android.com/apk/res/android" package="com.clackrun.game">
    <application android:label="Clackrun">
        <activity android:name="com.clackrun.Settings" />
        <activity android:name="com.clackrun.Main">
            <intent-filter>
                <action android:name="android.intent.action.MAIN" />
                <category android:name="android.intent.category.LAUNCHER" />
            </intent-filter>
        </activity>
    </application>
</manifest>
)";

class PublishingTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderr(false); }
    void TearDown() override { Log::SetStderr(true); }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (dir.Path() / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    TempDir dir;
};

TEST_F(PublishingTest, ManifestEditsLandOnTheApplicationAndTheLauncherActivity) {
    AndroidManifest m(Write("AndroidManifest.xml", kManifest));
    ASSERT_TRUE(m.IsLoaded()) << m.LoadError();
    ASSERT_TRUE(m.ApplicationElement());
    EXPECT_EQ("com.clackrun.Main", m.GetActivityWithLaunchIntent().Attribute("android:name"));

    EXPECT_TRUE(m.SetApplicationTheme("@style/Game"));
    EXPECT_TRUE(m.SetStartingActivityName("com.clackrun.Start"));
    EXPECT_TRUE(m.SetHardwareAcceleration());
    EXPECT_TRUE(m.SetNetworkSecurityConfig());
    EXPECT_TRUE(m.SetGoogleAdsIdPermission());
    EXPECT_TRUE(m.SetAndroidExported());
    std::string out = (dir.Path() / "out.xml").string();
    EXPECT_EQ(out, m.SaveAs(out));

    std::string text = Read(out);
    EXPECT_NE(static_cast<unsigned char>(text[0]), 0xEF);  // no byte-order mark
    AndroidManifest back(out);
    ASSERT_TRUE(back.IsLoaded());
    XmlElement app = back.ApplicationElement();
    EXPECT_EQ("@style/Game", app.Attribute("android:theme"));
    EXPECT_EQ("@xml/network_security_config", app.Attribute("android:networkSecurityConfig"));
    XmlElement launcher = back.GetActivityWithLaunchIntent();
    EXPECT_EQ("com.clackrun.Start", launcher.Attribute("android:name"));
    EXPECT_EQ("true", launcher.Attribute("android:hardwareAccelerated"));
    // Exported goes on the first activity, which is not the launcher here.
    EXPECT_EQ("true", app.Children("activity")[0].Attribute("android:exported"));
    EXPECT_FALSE(launcher.HasAttribute("android:exported"));
    auto permissions = back.Document().Root().Children("uses-permission");
    ASSERT_EQ(1u, permissions.size());
    EXPECT_EQ("com.google.android.gms.permission.AD_ID", permissions[0].Attribute("android:name"));
    // The edited document is written back in place by Save.
    EXPECT_EQ(m.Path(), m.Save());
    EXPECT_EQ(text, Read(m.Path()));
}

TEST_F(PublishingTest, AManifestWithoutTheNeededElementGivesErrorsNotACrash) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"no-application.xml", R"(<manifest xmlns:android="http://schemas.android.com/apk/res/android"/>)"},
        {"no-launcher.xml", "<manifest><application><activity/></application></manifest>"},
        {"broken.xml", "<manifest><application>"},
    };
    for (const Case& c : cases) {
        std::string path = Write(c.name, c.text);
        AndroidManifest m(path);
        LogCapture log;
        EXPECT_FALSE(m.SetStartingActivityName("x")) << c.name;
        EXPECT_FALSE(m.SetHardwareAcceleration()) << c.name;
        EXPECT_GE(log.Count(LogLevel::Error), 2) << c.name;
        bool hasApplication = m.ApplicationElement() ? true : false;
        EXPECT_EQ(hasApplication, m.SetApplicationTheme("t")) << c.name;
        EXPECT_EQ(hasApplication, m.SetNetworkSecurityConfig()) << c.name;
    }
    AndroidManifest missing((dir.Path() / "absent.xml").string());
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_NE(std::string::npos, missing.LoadError().find("absent.xml"));
    EXPECT_FALSE(missing.SetGoogleAdsIdPermission());
    EXPECT_EQ("", missing.Save());

    // The android prefix is bound even where the file did not declare it.
    AndroidManifest bare(Write("bare.xml", "<manifest><application/></manifest>"));
    ASSERT_TRUE(bare.SetApplicationTheme("t"));
    EXPECT_EQ(AndroidXmlDocument::AndroidXmlNamespace, bare.Document().NamespaceOf("android"));
    EXPECT_EQ(AndroidXmlDocument::AndroidXmlNamespace, bare.Namespaces().at("android"));
}

TEST_F(PublishingTest, MoreGameRatesWithoutALinkAndOpensOnlyWebLinks) {
    PreferenceStore prefs;
    PreferenceStore::SetCurrent(&prefs);
    std::vector<std::string> opened;
    Device::SetLinkOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    StaticClass::MoreGame();
    EXPECT_EQ(1, prefs.GetInt(StaticClass::IsRate));
    EXPECT_TRUE(opened.empty());

    for (const char* link : {"https://example.org/more", "HTTP://example.org/x", "file:///etc/passwd",
                             "javascript:alert(1)", "market://details?id=1"}) {
        StaticClass::SetMoreGameLink(link);
        StaticClass::MoreGame();
    }
    EXPECT_EQ((std::vector<std::string>{"https://example.org/more", "HTTP://example.org/x"}), opened);
    EXPECT_EQ("market://details?id=1", StaticClass::MoreGameLink());
    Device::SetLinkOpener(nullptr);
    Device::Drain();
    PreferenceStore::SetCurrent(nullptr);
}

TEST_F(PublishingTest, ShareSendsTheStorePageAsPlainTextAndAspectsPickADeviceType) {
    std::vector<ShareRequest> shared;
    StaticClass::share = [&](const ShareRequest& r) { shared.push_back(r); };
    StaticClass::ShareApp();
    StaticClass::share = nullptr;
    ASSERT_EQ(1u, shared.size());
    EXPECT_EQ("android.intent.action.SEND", shared[0].action);
    EXPECT_EQ("text/plain", shared[0].type);
    EXPECT_EQ("", shared[0].chooserTitle);
    EXPECT_EQ(GameExtensions::storeAppDetailsAddress + GameExtensions::applicationId, shared[0].text);

    struct Case {
        float aspect;
        DeviceType type;
    } cases[] = {{4.0f / 3, DeviceType::Tablet}, {1.6f, DeviceType::Tablet}, {16.0f / 9, DeviceType::Normal},
                 {1.3f, DeviceType::Normal},     {2.0f, DeviceType::Long},   {21.0f / 9, DeviceType::Long}};
    for (const Case& c : cases) EXPECT_EQ(c.type, StaticClass::DeviceTypeForAspect(c.aspect)) << c.aspect;
}

}  // namespace
}  // namespace clackrun
