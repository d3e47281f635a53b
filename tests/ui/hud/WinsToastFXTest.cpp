/*
 * Plays the wins toast from its amount text through the icon burst to the flight into a counter,
 * and counts how often it reports completion. Tests start it directly or through the static calls,
 * which reach whichever toast is current; enabling makes it current and disabling clears that.
 * Each run has to complete exactly once, whether its icons land, are missing or are cut off
 * midway.
 */
#include "ui/hud/WinsToastFX.h"

#include <gtest/gtest.h>

#include "../UiFixture.h"

namespace clackrun::testing {
namespace {

// A toast with its text and icon, a Wins counter to fly to and a one-image icon template.
class WinsToastFXTest : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        RectTransform& counter = MakeRect("WinsCounter", {60, 60});
        counter.SetAnchoredPosition({-500, 300});
        target = &counter.Owner().AddComponent<Image>();
        RectTransform& root = MakeRect("Toast", {300, 80});
        // The toast stays inactive until its children and references are in place, so it is first
        // enabled as a complete object.
        root.Owner().SetActive(false);
        root.Owner().AddComponent<CanvasGroup>();
        toast = &root.Owner().AddComponent<WinsToastFX>();
        RectTransform& text = MakeRect("Amount", {200, 60}, &root.Owner());
        // The fixture does not assign amountText, so the toast has to find this child by itself.
        text.Owner().AddComponent<Text>();
        MakeRect("Icon", {60, 60}, &root.Owner()).Owner().AddComponent<Image>();
        icon = SceneObject::CreateDetached("WinsIcon");
        EnsureRect(*icon);
        auto& jump = icon->AddComponent<JumpIcon>();
        jump.iconImage = &icon->AddComponent<Image>();
        icon->MarkTemplate();
        toast->iconPrefab = jump;
        toast->targetImage = target;
        toast->scaleTarget = counter.GetTransform();
        root.Owner().SetActive(true);
        // The event is static and the handler captures this, so TearDown has to remove it before
        // the fixture goes away. The canvas object serves as the key for that.
        WinsToastFX::GlobalCompleted.Add(*canvasObject, [this] { ++completions; });
    }
    void TearDown() override {
        WinsToastFX::GlobalCompleted.RemoveAll(*canvasObject);
        GameUiTest::TearDown();
    }

    WinsToastFX* toast = nullptr;
    Image* target = nullptr;
    std::unique_ptr<SceneObject> icon;
    int completions = 0;
};

TEST_F(WinsToastFXTest, ShowsTheTrimmedAmountAndCompletesOnceWhenTheLastIconLands) {
    ASSERT_EQ(WinsToastFX::Current(), toast);
    WinsToastFX::ShowWinsGlobal("  150 ");
    EXPECT_EQ(toast->amountText->GetText(), "+150 Wins");
    EXPECT_TRUE(WinsToastFX::IsPlayingGlobal());
    RunFor(0.9f);  // past the burst
    // All 12 icons, the count used when iconCount is left alone, are out and none has landed, so
    // nothing is complete yet.
    EXPECT_EQ(toast->LiveIconCount(), 12);
    EXPECT_EQ(completions, 0);
    RunFor(2.0f);
    EXPECT_EQ(completions, 1);  // each landing bounces the counter, only the last completes
    EXPECT_EQ(toast->LiveIconCount(), 0);
    EXPECT_FALSE(WinsToastFX::IsPlayingGlobal());

    toast->ShowWins(" ");
    EXPECT_EQ(toast->amountText->GetText(), "+0 Wins");
}

TEST_F(WinsToastFXTest, IconCountIsClampedAndMissingIconReferencesCompleteAtOnce) {
    // The count is held between 1 and 20: 0 and -3 become 1, 50 becomes 20, and 7 passes
    // unchanged.
    for (auto [asked, shown] : {std::pair{0, 1}, {-3, 1}, {50, 20}, {7, 7}}) {
        toast->iconCount = asked;
        EXPECT_EQ(toast->ResolveIconCount(), shown) << asked;
    }
    toast->iconPrefab = nullptr;
    toast->ShowWins("5");
    RunFor(0.9f);
    // Without icons there is no landing to wait for, yet listeners still get their one call.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(toast->IsPlaying());
}

TEST_F(WinsToastFXTest, DisablingMidFlightRemovesItsIconsAndCompletes) {
    toast->ShowWins("5");
    RunFor(1.0f);
    ASSERT_GT(toast->LiveIconCount(), 0);
    toast->Owner().SetActive(false);
    Step();
    EXPECT_EQ(toast->LiveIconCount(), 0);
    int left = 0;
    for (auto& child : toast->Owner().Children()) left += child->Name() == "WinsIcon" && !child->IsDestroying();
    EXPECT_EQ(left, 0);
    // Cutting the flight short counts as completion, so code waiting for the event is not left
    // hanging.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(WinsToastFX::Current(), nullptr);
    // With no HUD on screen the Wins go unannounced, which is no error.
    std::vector<LogLine> lines;
    // The sink holds a reference to the local list, so it is removed before the test returns.
    int sink = Log::AddSink([&](const LogLine& line) { lines.push_back(line); });
    WinsToastFX::ShowWinsGlobal("3");
    Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(WinsToastFX::Current(), nullptr);
}

}  // namespace
}  // namespace clackrun::testing
