/*
 * Exercises the speed-gain popups on a real spawn area, from the text they show to their place on
 * a ring and their removal. SetUp wires the effect to a detached template and the area, and the
 * tests drive it through Play, HandleSpeedPointGained or the event of a bound source. Results are
 * read from two sides, the area's children and the effect's own active lists, which have to agree.
 * Destroyed objects linger until the frame ends, so a test steps after a removal before it goes
 * on.
 */
#include "ui/hud/SpeedPointFX.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../UiFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace clackrun::testing {
namespace {

// Stands in for a world's speed-gain system.
class GainSource : public Component {
public:
    // BindWorld subscribes the effect to this event; the tests raise it by hand to play a gain.
    Event<const BigNumber&> SpeedPointGained;
};

// Owns the template through templ for the length of a test, while the effect just refers to it.
// The area and the effect belong to the scene, hence the plain pointers.
class SpeedPointFXTest : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        TypeRegistry::Global().Add<GainSource>("GainSource");
        // Detached, so the template itself is not among the area's children and does not distort
        // the popup counts.
        templ = SceneObject::CreateDetached("Popup");
        EnsureRect(*templ);
        templ->AddComponent<CanvasGroup>();
        templ->AddComponent<Image>();
        SceneObject& label = SceneObject::Create("Label", &templ->GetTransform());
        EnsureRect(label);
        label.AddComponent<Text>();
        templ->MarkTemplate();

        area = &MakeRect("SpawnArea", {400, 300});
        // Popups are expected to take over the layer of their spawn area; a later test reads this
        // 5 back from one.
        area->Owner().SetLayer(5);
        fx = &area->Owner().AddComponent<SpeedPointFX>();
        fx->popupPrefab = templ.get();
    }
    // Skips children already marked for destruction, which stay in the list until the frame ends.
    // The order is that of the children, and tests rely on it to find the newer popup at index 1.
    std::vector<SceneObject*> Popups() const {
        std::vector<SceneObject*> out;
        for (auto& child : area->Owner().Children()) {
            if (!child->IsDestroying()) out.push_back(child.get());
        }
        return out;
    }
    std::string LabelOf(SceneObject& popup) { return popup.GetComponentInChildren<Text>(true)->GetText(); }

    std::unique_ptr<SceneObject> templ;
    RectTransform* area = nullptr;
    SpeedPointFX* fx = nullptr;
};

TEST_F(SpeedPointFXTest, PopupCountIsBoundedPerCall) {
    struct Case {
        int maxPerGain;
        int asked;
        size_t spawned;
    };
    // The count is held between 1 and the maximum, and the maximum itself counts as at least 1.
    // Asking for 10 with a maximum of 6 gives 6, asking for -2 gives 1, and a maximum of 0 still
    // lets one popup through.
    for (Case c : {Case{6, 10, 6}, Case{6, 3, 3}, Case{6, 0, 1}, Case{6, -2, 1}, Case{0, 10, 1}}) {
        fx->maxPopupsPerGain = c.maxPerGain;
        fx->Play("5", c.asked);
        EXPECT_EQ(Popups().size(), c.spawned) << c.maxPerGain << " " << c.asked;
        EXPECT_EQ(fx->ActiveAngles().size(), c.spawned);
        area->Owner().SetActive(false);  // clears them
        area->Owner().SetActive(true);
        Step();
    }
}

TEST_F(SpeedPointFXTest, GainsShowTheAmountRoundedToWholeUnitsOfItsSuffix) {
    struct Case {
        double amount;
        const char* text;
    };
    // Ties round to the even number: 1500 is 1.5K and becomes 2K, while 2500 is 2.5K and also
    // becomes 2K. Below a thousand there is no suffix.
    for (Case c : {Case{1500, "+2K"}, Case{2500, "+2K"}, Case{999, "+999"}, Case{1234567, "+1M"}}) {
        fx->HandleSpeedPointGained(BigNumber(c.amount));
        ASSERT_EQ(Popups().size(), 1u);
        EXPECT_EQ(LabelOf(*Popups()[0]), c.text) << c.amount;
        area->Owner().SetActive(false);
        area->Owner().SetActive(true);
        Step();
    }
    // Blank text counts as zero, and the default format puts the plus sign in front.
    fx->Play("   ", 1);
    EXPECT_EQ(LabelOf(*Popups()[0]), "+0");
    // The format is applied when a popup is made, so the change shows on the next one, at index 1.
    // The spaces around 12 are trimmed first.
    fx->textFormat = "{0} pts";
    fx->Play(" 12 ", 1);
    EXPECT_EQ(LabelOf(*Popups()[1]), "12 pts");
}

TEST_F(SpeedPointFXTest, APopupRisesFadesAndGoesAwayInRealTime) {
    Time::SetScale(0);  // popups play on while the game is paused
    fx->Play("7", 2);
    std::vector<SceneObject*> popups = Popups();
    ASSERT_EQ(popups.size(), 2u);
    SceneObject& first = *popups[0];
    EXPECT_EQ(first.Layer(), 5);
    EXPECT_EQ(first.GetTransform().LocalScale().x, SpeedPointFX::StartScale);
    EXPECT_EQ(first.GetComponent<CanvasGroup>()->alpha, 1);
    glm::vec2 start = first.GetComponent<RectTransform>()->AnchoredPosition();

    // Far enough in for the fade to have begun but short of its end, so alpha must lie strictly
    // between 0 and 1.
    RunFor(0.45f);
    ASSERT_EQ(Popups().size(), 2u);
    float alpha = first.GetComponent<CanvasGroup>()->alpha;
    EXPECT_GT(alpha, 0);
    EXPECT_LT(alpha, 1);
    // The label's own colour carries the same alpha as the group.
    EXPECT_EQ(first.GetComponentInChildren<Text>(true)->Color().a, alpha);
    glm::vec2 moved = first.GetComponent<RectTransform>()->AnchoredPosition() - start;
    // The popup is still moving at this moment, so 80% of the smallest outward distance is enough.
    EXPECT_GT(glm::length(moved), SpeedPointFX::OutwardPopMin * 0.8f);
    // Outward: away from the middle of the ring.
    EXPECT_GT(glm::dot(moved, start), 0);

    RunFor(0.3f);
    Step();  // destruction lands at the frame's end
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(fx->ActiveAngles().empty());
    EXPECT_EQ(fx->ActiveCount(), 0u);
    // The time scale is static state, so it goes back to 1 for whatever runs next.
    Time::SetScale(1);
}

TEST_F(SpeedPointFXTest, TheAnimationCurvesHitTheirMarks) {
    EXPECT_FLOAT_EQ(SpeedPointFX::EaseOutBackSoft(0), 0);
    EXPECT_FLOAT_EQ(SpeedPointFX::EaseOutBackSoft(1), 1);
    // The curve overshoots its end value by about 4% before it settles on 1.
    EXPECT_NEAR(SpeedPointFX::EaseOutBackSoft(0.66f), 1.04f, 0.005f);
    EXPECT_FLOAT_EQ(SpeedPointFX::ScaleAt(0), 0.18f);
    EXPECT_FLOAT_EQ(SpeedPointFX::ScaleAt(0.22f), 1.24f);
    EXPECT_FLOAT_EQ(SpeedPointFX::ScaleAt(1), 1);
    EXPECT_FLOAT_EQ(SpeedPointFX::AlphaAt(0.32f), 1);
    // The fade starts at 0.32 and ends at 1; 0.66 is midway, as (0.66 - 0.32) / 0.68 = 0.5, so
    // half the alpha is left.
    EXPECT_FLOAT_EQ(SpeedPointFX::AlphaAt(0.66f), 0.5f);
    EXPECT_FLOAT_EQ(SpeedPointFX::AlphaAt(1), 0);
}

TEST_F(SpeedPointFXTest, DisablingRemovesThePopupsOnScreen) {
    fx->Play("3", 4);
    RunFor(0.2f);
    ASSERT_EQ(Popups().size(), 4u);
    // This turns off the component while its object stays active, so the popups would remain
    // visible if the effect did not remove them itself.
    fx->SetEnabled(false);
    Step();
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(fx->ActiveAngles().empty());
    EXPECT_EQ(fx->ActiveCount(), 0u);
}

TEST_F(SpeedPointFXTest, APopupDestroyedByOthersLeavesTheLists) {
    fx->Play("3", 2);
    SceneObject::Destroy(*Popups()[0]);
    Step(2);  // gone at the frame's end; its animation notices on the next
    EXPECT_EQ(fx->ActiveAngles().size(), 1u);
    EXPECT_EQ(fx->ActiveCount(), 1u);
}

TEST_F(SpeedPointFXTest, TheRingKeepsAMinimumRadius) {
    area->SetSizeDelta({40, 40});
    for (float offset : {-16.0f, 0.0f, 16.0f}) {
        float radius = glm::length(fx->GetRingPosition(90, offset));
        // The base radius is half the shorter side less 18, here 20 - 18 = 2, plus the offset, and
        // never under 8. Offsets -16 and 0 therefore both end at 8, and 16 gives 18. The larger
        // area below gives 150 - 18 = 132.
        EXPECT_NEAR(radius, std::max(8.0f, 2 + offset), 1e-4) << offset;
    }
    area->SetSizeDelta({400, 300});
    EXPECT_NEAR(glm::length(fx->GetRingPosition(0, 0)), 132, 1e-4);
}

TEST_F(SpeedPointFXTest, AnglesScoreByTheNearestLivePopupAcrossTheWrap) {
    // With no live popup the score is 180, the widest two directions can be apart.
    EXPECT_EQ(fx->ScoreAngle(42), 180);
    Random::Seed(3);
    fx->Play("1", 1);
    float first = fx->ActiveAngles()[0];
    EXPECT_NEAR(fx->ScoreAngle(first + 10), 10, 1e-3);
    // Turning back 350 degrees points the same way as turning on 10, so the distance is again 10.
    EXPECT_NEAR(fx->ScoreAngle(first - 350), 10, 1e-3);
    // New popups keep well away from the live ones.
    for (int i = 0; i < 3; ++i) {
        float picked = fx->PickAngle();
        EXPECT_GT(fx->ScoreAngle(picked), 60) << picked;
    }
}

TEST_F(SpeedPointFXTest, FollowsTheBoundSourceOnly) {
    SceneObject& world = SceneObject::Create("World");
    GainSource& first = world.AddComponent<GainSource>();
    GainSource& second = world.AddComponent<GainSource>();
    fx->BindWorld(&first);
    fx->BindWorld(&first);  // no second subscription
    first.SpeedPointGained.Raise(BigNumber(10));
    EXPECT_EQ(Popups().size(), 1u);
    fx->BindWorld(&second);
    // Binding the second source has to drop the first subscription, or this gain would add a
    // popup.
    first.SpeedPointGained.Raise(BigNumber(10));
    EXPECT_EQ(Popups().size(), 1u);
    second.SpeedPointGained.Raise(BigNumber(10));
    EXPECT_EQ(Popups().size(), 2u);
    // A bare nullptr gives the compiler no source type to deduce, so it is spelled out. Binding
    // null unsubscribes.
    fx->BindWorld<GainSource>(nullptr);
    second.SpeedPointGained.Raise(BigNumber(10));
    EXPECT_EQ(Popups().size(), 2u);
    EXPECT_FALSE(fx->IsBound());
}

TEST_F(SpeedPointFXTest, MissingTemplateIsAnErrorOnEveryPlay) {
    LogCapture log;
    fx->popupPrefab = nullptr;
    fx->Play("1", 1);
    fx->Play("1", 1);
    // One error for each call: the message is not held back after the first.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("[SpeedPointFX] Missing Popup Prefab or Spawn Area."));
    EXPECT_TRUE(Popups().empty());
}

}  // namespace
}  // namespace clackrun::testing
