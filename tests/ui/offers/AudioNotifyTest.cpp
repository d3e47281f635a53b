/*
 * Checks when the audio notice appears and who hears about its closing. The system opens it
 * through GUIController on the first HUD of a run and marks the run only if that worked; the popup
 * reports its close through a callback that is used once. Tests that need the popup write its
 * template first.
 */
#include "ui/offers/AudioNotifyGUI.h"

#include <gtest/gtest.h>

#include "../UiFixture.h"
#include "app/AppTypes.h"
#include "app/audio/AudioNotifySystemQZL.h"
#include "library/gui/GUIController.h"

namespace clackrun::testing {
namespace {

const char* kNotice = R"({"name": "AudioNotifyGUI", "components": [{"type": "RectTransform"}, {"type": "GUIAnim"},
    {"type": "AudioNotifyGUI", "closeButtons": ["Ok:Button"]}],
  "children": [{"name": "Ok", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]})";

class AudioNotifyTest : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // The template names its components as text, so the types have to be registered before it
        // can be loaded.
        RegisterAppTypes(TypeRegistry::Global());
        system = &SceneObject::Create("Notify").AddComponent<AudioNotifySystemQZL>();
    }
    AudioNotifyGUI* Notice() { return GUIController::Ins()->GetGUI<AudioNotifyGUI>(); }
    bool Shown() { return Notice()->Owner().ActiveSelf(); }

    AudioNotifySystemQZL* system = nullptr;
};

TEST_F(AudioNotifyTest, TheNoticeShowsOncePerRunAfterTheHUDAndLearnsWhenItCloses) {
    Write("GUI/AudioNotifyGUI", kNotice);
    system->NotifyHUDOpened();
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(system->IsPopupOpening());
    Notice()->Close();
    Step();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(system->IsPopupOpening());

    system->NotifyHUDOpened();  // a later world's HUD
    EXPECT_FALSE(Shown());
    // ShowNow disregards the mark that held back the second HUD's notice.
    system->ShowNow();
    EXPECT_TRUE(Shown());
}

TEST_F(AudioNotifyTest, TheCallbackRunsOnceForADoubleOpenAndNotForALaterClose) {
    Write("GUI/AudioNotifyGUI", kNotice);
    int closed = 0;
    GUIController::Ins()->Open<AudioNotifyGUI>();
    // The popup is already open here, so Show has to attach the callback without a second opening.
    // The first close uses it up, and the count stays at 1 after the next one.
    Notice()->Show([&] { ++closed; });
    Notice()->Close();
    Step();
    EXPECT_EQ(closed, 1);
    Notice()->Open();
    Notice()->Close();
    Step();
    EXPECT_EQ(closed, 1);
}

TEST_F(AudioNotifyTest, WithoutItsTemplateNothingShowsAndTheRunStaysUnmarked) {
    LogCapture log;
    system->NotifyHUDOpened();
    // Since the run stays unmarked, a failed attempt does not use up the notice.
    EXPECT_FALSE(system->ShownThisSession());
    ASSERT_FALSE(log.Lines().empty());
    // Searching backwards from position 0 can match just at the start, so 0 means the line begins
    // with this text.
    EXPECT_EQ(log.Lines().back().text.rfind("[AudioNotifySystemQZL] Cannot open AudioNotifyGUI.", 0), 0u);
}

}  // namespace
}  // namespace clackrun::testing
