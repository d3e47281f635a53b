/*
 * Runs the shield and go-back offers against a local ad provider and records in a journal the
 * order in which they close, confirm and cancel. An offer ends in one of two ways: its ad is
 * watched and it confirms, or it closes without that and cancels. The shield confirms while still
 * open, the go-back after it has closed. Start must get the ad manager past its opening ad before
 * an offer is used, and Make builds the offer by hand.
 */
#include "ui/offers/RecoveryOfferGUI.h"

#include <gtest/gtest.h>

#include "../../publisher/PublisherFixture.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "library/gui/GraphicFade.h"
#include "publisher/ads/AdManager.h"
#include "publisher/remote_config/RemoteConfigManager.h"

namespace clackrun::testing {
namespace {

class RecoveryOfferTest : public PublisherTest {
protected:
    void SetUp() override {
        PublisherTest::SetUp();
        // Default services suit most of the tests; one that needs a failing ad calls Start again,
        // which replaces the process.
        Start({});
    }
    // The ad manager past its start-up app-open ad, under which no game frame runs.
    void Start(LocalServiceSettings settings) {
        NewProcess(std::move(settings));
        TweenRunner::Install(*runtime);
        SceneObject& publisher = Spawn<RemoteConfigManager, AdManager>("Publisher", [](SceneObject&) {});
        ads = publisher.GetComponent<AdManager>();
        // A rewarded ad must also be loaded, since a press on the ad button would otherwise have
        // nothing to show.
        ASSERT_TRUE(
            StepUntil([&] { return ads->IsAOAShowed() && !services->Ads().FullScreen() && ads->IsRewardedReady(); }));
    }
    // An offer of class T on a canvas, with its ad button, countdown fill and description.
    template <class T>
    T& Make(bool fades = false) {
        SceneObject& root = SceneObject::Create("Offer");
        // Built inactive and returned that way; the test's own opening call brings the offer up
        // with all its references set.
        root.SetActive(false);
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        if (fades) {  // a 0.3 s hide
            root.AddComponent<CanvasGroup>();
            GraphicFade& fade = root.AddComponent<GraphicFade>();
            fade.visibleConfigs.Alpha = 1;
            fade.hiddenConfigs.TimeDo = 0.3f;
            root.AddComponent<GUIAnim>();
        }
        SceneObject& button = SceneObject::Create("Watch", &root.GetTransform());
        button.AddComponent<RectTransform>();
        button.AddComponent<Image>();
        Button& ad = button.AddComponent<Button>();
        SceneObject& fillObject = SceneObject::Create("Fill", &button.GetTransform());
        fillObject.AddComponent<RectTransform>();
        Image& fillImage = fillObject.AddComponent<Image>();
        ButtonFillEffectQZL& fill = button.AddComponent<ButtonFillEffectQZL>();
        fill.fillImage = Ref<Image>(fillImage);
        SceneObject& message = SceneObject::Create("Message", &root.GetTransform());
        message.AddComponent<RectTransform>();
        description = &message.AddComponent<Text>();
        description->text = "Back with a shield for {0} s!";
        T& offer = root.AddComponent<T>();
        offer.adsButton = Ref<Button>(ad);
        offer.buttonFillEffect = Ref<ButtonFillEffectQZL>(fill);
        // With a plain if, this assignment would also be compiled for GoBackGUI.
        if constexpr (std::is_same_v<T, ShieldGUI>) offer.descriptionText = Ref<Text>(*description);
        offer.OnClose([this] { journal.push_back("close"); });
        return offer;
    }
    // Keeps the pointer and not a copy, which works because the callers pass string literals.
    std::function<void()> Note(const char* what) {
        return [this, what] { journal.push_back(what); };
    }
    bool Open(const BaseGUI& gui) const { return gui.Owner().ActiveSelf(); }

    AdManager* ads = nullptr;
    Text* description = nullptr;
    std::vector<std::string> journal;
};

TEST_F(RecoveryOfferTest, TheShieldDescriptionShowsTheSecondsInItsAuthoredText) {
    ShieldGUI& shield = Make<ShieldGUI>();
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{10, "Back with a shield for 10 s!"},
                 {2.5f, "Back with a shield for 2.5 s!"},
                 {-3, "Back with a shield for 0 s!"}};
    for (const Case& c : cases) {
        // Every call writes over the same Text, so the offer has to remember the authored wording;
        // otherwise the second pass would find no {0} to fill. Whole seconds print without
        // decimals, 2.5 keeps one, and -3 is shown as 0.
        shield.OpenShield(3, c.seconds, {}, {});
        EXPECT_EQ(description->text, c.text);
    }
}

TEST_F(RecoveryOfferTest, ACountdownThatRunsOutCancelsOnceAndNeverConfirms) {
    for (bool shieldOffer : {true, false}) {
        journal.clear();
        RecoveryOfferGUI* offer = nullptr;
        if (shieldOffer) {
            ShieldGUI& shield = Make<ShieldGUI>();
            shield.Open();  // the controller's open, then the opener's
            // The 10 is the length of the shield, not of the countdown, which is the same for both
            // offers. Opening twice must not start two countdowns.
            shield.OpenShield(2, 10, Note("confirmed"), Note("canceled"));
            offer = &shield;
        } else {
            GoBackGUI& goBack = Make<GoBackGUI>();
            goBack.Open();
            goBack.OpenGoBack(Note("confirmed"), Note("canceled"));
            offer = &goBack;
        }
        // The countdown lasts 5 seconds: the offer is still open at 4.5 and gone at 5.5.
        StepSeconds(4.5);
        EXPECT_TRUE(Open(*offer));
        StepSeconds(1);
        EXPECT_FALSE(Open(*offer));
        EXPECT_EQ(journal, (std::vector<std::string>{"close", "canceled"}));
        EXPECT_EQ(offer->DebugLastResult(), "Closed");
        // Longer than another full countdown, so a timer left running would show up as a third
        // journal entry.
        StepSeconds(6);
        EXPECT_EQ(journal.size(), 2u);
    }
}

TEST_F(RecoveryOfferTest, AWatchedAdConfirmsTheShieldBeforeClosingAndTheGoBackAfter) {
    ads->IsCheating = true;  // every rewarded ad answers "watched" at once
    ShieldGUI& shield = Make<ShieldGUI>();
    shield.OpenShield(2, 10, Note("confirmed"), Note("canceled"));
    shield.adsButton->Press();
    // The shield is granted before the offer closes. Going back, below, is the reverse: the offer
    // is out of the way before its callback runs. Neither order may be swapped without changing
    // what the callbacks find on screen.
    EXPECT_EQ(journal, (std::vector<std::string>{"confirmed", "close"}));
    EXPECT_FALSE(Open(shield));

    journal.clear();
    GoBackGUI& goBack = Make<GoBackGUI>();
    goBack.OpenGoBack(Note("confirmed"), Note("canceled"));
    goBack.adsButton->Press();
    EXPECT_EQ(journal, (std::vector<std::string>{"close", "confirmed"}));
    EXPECT_EQ(goBack.DebugLastResult(), "Confirmed");
}

TEST_F(RecoveryOfferTest, AnAdNotWatchedKeepsTheOfferOpenWithAFreshCountdown) {
    LocalServiceSettings failing;
    failing.ads.rewarded.displayFails = true;
    Start(failing);
    GoBackGUI& goBack = Make<GoBackGUI>();
    goBack.OpenGoBack(Note("confirmed"), Note("canceled"));
    // Uses up 4 of the 5 seconds. Had the old countdown gone on after the failed ad, the next 4
    // seconds would close the offer; a fresh one lasts through them and ends during the 1.5 that
    // follow.
    StepSeconds(4);
    goBack.adsButton->Press();
    Step(2);  // the failure comes a frame later
    EXPECT_EQ(goBack.DebugLastResult(), "Rewarded ad canceled or failed");
    EXPECT_TRUE(goBack.adsButton->IsInteractable());
    StepSeconds(4);
    EXPECT_TRUE(Open(goBack));  // counting from empty again
    StepSeconds(1.5);
    EXPECT_FALSE(Open(goBack));
    EXPECT_EQ(journal, (std::vector<std::string>{"close", "canceled"}));
}

TEST_F(RecoveryOfferTest, WhileItsAdRunsTheOfferIgnoresClosesAndFurtherTaps) {
    ShieldGUI& shield = Make<ShieldGUI>();
    shield.OpenShield(2, 10, Note("confirmed"), Note("canceled"));
    shield.adsButton->Press();
    ASSERT_TRUE(shield.IsShowingAd());
    // If this close went through, the journal would start with "close" and "canceled", and the
    // reward of the running ad would be lost.
    shield.Close();
    shield.adsButton->Press();
    EXPECT_TRUE(Open(shield));
    ASSERT_TRUE(StepUntil([&] { return !journal.empty(); }));
    EXPECT_EQ(journal, (std::vector<std::string>{"confirmed", "close"}));
    // Either is enough: the offer has closed or its button no longer reacts.
    EXPECT_FALSE(shield.adsButton->IsInteractable() && Open(shield));
}

TEST_F(RecoveryOfferTest, OnceClosingTheAdButtonDoesNothing) {
    // Fading keeps the offer on screen for 0.3 seconds after Close, which leaves time for a press
    // in between. Without it the offer would be gone at once.
    GoBackGUI& goBack = Make<GoBackGUI>(true);
    goBack.OpenGoBack(Note("confirmed"), Note("canceled"));
    StepSeconds(0.5);
    goBack.Close();
    goBack.adsButton->Press();
    EXPECT_FALSE(goBack.IsShowingAd());
    // Asks the manager as well, so an ad started without the offer's knowledge would be noticed.
    EXPECT_FALSE(ads->IsRewardedBusy());
    StepSeconds(0.5);
    EXPECT_EQ(journal, (std::vector<std::string>{"close", "canceled"}));
}

}  // namespace
}  // namespace clackrun::testing
