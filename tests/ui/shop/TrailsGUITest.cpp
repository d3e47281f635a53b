/*
 * Runs the trail shop's screen against live trail, Wins, ad-credit and save services with a small
 * catalog of edge cases. Start spawns the services, and Open then brings up the screen and records
 * each action its cards complete as a type and a success flag. The tests tap a card's Wins, ads or
 * main button and compare that record with the Wins left, the credit pool and the trail worn. The
 * pool belongs to AdsSystem and is shared by all cards, so one trail's purchase changes what the
 * others show. It is set before opening or followed by RefreshCards, so that the cards show it.
 */
#include "ui/shop/TrailsGUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../ShippedScreenFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "gameplay/ads/AdsSystem.h"
#include "gameplay/currency/WinsSystem.h"
#include "gameplay/multipliers/MultiplierSystem.h"
#include "gameplay/trail/TrailSystem.h"
#include "library/gui/GUIController.h"
#include "publisher/ads/AdManager.h"
#include "ui/shop/TrailCard.h"

namespace clackrun::testing {
namespace {

// The shipped trail shop over the real trail, Wins and ad-credit services and
// a catalog of its own: one free trail, then trails for Wins and for ads.
class TrailsGUITest : public ShippedScreenTest {
protected:
    void SetUp() override {
        ShippedScreenTest::SetUp();
        Add(breeze, "breeze", "0", 0);
        // Mint is the one trail with two real prices, 10 Wins or 3 ad credits, so the tests of
        // paying and of falling short use it.
        Add(mint, "mint", "10", 3);
        Add(hidden, "hidden", "5", 0);
        hidden.showInShop = false;
        list.Datas.emplace_back();  // a missing entry gets no card either
        Add(lava, "lava", "0", 0);
        lava.requiredAds = 2;            // sold for ads only: its Wins price reads "Free"
        Add(frost, "frost", "1.5K", 0);  // does not parse: free too
        frost.requiredAds = 1;
    }
    // The catalog gets a pointer to the fixture's own member. That is why SetUp can still change
    // requiredAds after adding a trail, and why a test can edit a trail and see the change at the
    // next refresh.
    void Add(TrailData& trail, const char* id, const char* wins, int ads) {
        trail.ID = id;
        trail.Name = id;
        trail.winsCost = wins;
        trail.requiredAds = ads;
        trail.multiplierBonus = 1.5f;
        list.Datas.emplace_back(&trail);
    }
    // With fill false no rewarded ad loads, so the wait for a ready ad is skipped: it could not
    // succeed. The ad settings are written before AdManager is spawned, so it starts with them.
    void Start(bool fill = true) {
        services->Settings().ads.rewarded.fill = fill;
        services->Settings().ads.rewarded.seconds = 0.5;
        Spawn<RemoteConfigManager, AdManager, AdsSystem>("Publisher");
        // The catalog is handed over in Spawn's callback, while the services object is being set
        // up, and not after Spawn has returned.
        Spawn<SaveSystem, WinsSystem, MultiplierSystem, TrailSystem>(
            "Services", [&](SceneObject& root) { root.GetComponent<TrailSystem>()->trailList = &list; });
        if (fill) {
            EXPECT_TRUE(StepUntil([] { return AdManager::Ins()->IsRewardedReady(); }));
        }
        StepSeconds(1);
    }
    TrailsGUI& Open() {
        TrailsGUI* gui = GUIController::Ins()->Open<TrailsGUI>();
        EXPECT_NE(gui, nullptr);
        Step(30);
        // Listens to the cards that exist now. Cards made later, by RebuildCards or by a refresh
        // that changes the count, report nothing to results, so a test that remakes them must look
        // at the services instead.
        for (const Ref<TrailCard>& card : gui->Cards()) {
            card->ActionCompleted.Add([this](TrailCard&, const TrailCard::ActionResult& r) {
                results.push_back(r.Type());
                successes.push_back(r.Success());
            });
        }
        return *gui;
    }
    // Finds the card by the trail it is bound to, afresh on each call, because a rebuild replaces
    // the cards. It throws when there is none, which fails the test with the trail's id instead of
    // going on with a null card.
    TrailCard& Card(TrailsGUI& gui, const TrailData& trail) {
        for (const Ref<TrailCard>& card : gui.Cards()) {
            if (card && card->BoundItem() == &trail) return *card;
        }
        throw std::runtime_error("no card for " + trail.ID);
    }
    // A missing button counts as not shown. A button that is active itself but sits under a hidden
    // parent is not shown either.
    static bool Shown(const Ref<Button>& b) { return b && b->Owner().ActiveInHierarchy(); }
    bool WaitForAd() {
        return StepUntil([] { return !AdsSystem::Ins()->IsWaitingForAd(); }, 10);
    }

    TrailData breeze, mint, hidden, lava, frost;
    TrailList list;
    std::vector<TrailCard::ActionType> results;
    std::vector<bool> successes;
};

TEST_F(TrailsGUITest, OneCardPerShopTrailInCatalogOrderShowingItsState) {
    Start();
    // Set before Open so that the cards are first drawn with a pool of 2, the number the table
    // below counts on.
    AdsSystem::SetWatchCountSilently(2);
    TrailsGUI& gui = Open();
    // Six catalog entries less the hidden trail and the empty one make four cards.
    ASSERT_EQ(gui.Cards().size(), 4u);
    EXPECT_EQ(gui.Cards()[0]->BoundItem(), &breeze);
    EXPECT_EQ(gui.Cards()[1]->BoundItem(), &mint);
    EXPECT_EQ(gui.Cards()[2]->BoundItem(), &lava);
    EXPECT_EQ(gui.Cards()[3]->BoundItem(), &frost);

    TrailCard& worn = Card(gui, breeze);
    EXPECT_EQ(worn.mainButtonText->GetText(), "Equipped");
    EXPECT_FALSE(worn.mainButton->IsInteractable());
    EXPECT_FALSE(Shown(worn.winsButton));
    EXPECT_FALSE(Shown(worn.adsButton));

    struct Row {
        const TrailData* trail;
        const char* price;
        const char* ads;
        bool winsIcon, adIcon;
    };
    // With a pool of 2, mint at 3 is short and keeps its ad icon, while lava at 2 and frost at 1
    // are covered and lose theirs. "2/1" shows that the pool is not cut down to the price. The
    // Wins icon goes when the price reads "Free".
    for (Row row : {Row{&mint, "10", "2/3", true, true}, Row{&lava, "Free", "2/2", false, false},
                    Row{&frost, "Free", "2/1", false, false}}) {
        TrailCard& card = Card(gui, *row.trail);
        SCOPED_TRACE(row.trail->ID);
        EXPECT_EQ(card.nameText->GetText(), row.trail->ID);
        EXPECT_EQ(card.multiplierText->GetText(), "x1.5 Speed Boost");
        EXPECT_EQ(card.winsCostText->GetText(), row.price);
        EXPECT_EQ(card.adsCostText->GetText(), row.ads);
        EXPECT_EQ(card.winsIconRoot->ActiveSelf(), row.winsIcon);
        EXPECT_EQ(card.adsIconRoot->ActiveSelf(), row.adIcon);
        EXPECT_FALSE(Shown(card.mainButton));
        EXPECT_TRUE(card.winsButton->IsInteractable()) << "also when the player cannot pay";
        EXPECT_TRUE(card.adsButton->IsInteractable());
    }

    // A trail no longer listed changes the count: the next refresh makes the cards again.
    mint.showInShop = false;
    // The count drops from four to three, so the cards are remade. The card references taken above
    // must not be used after this line.
    gui.RefreshCards();
    ASSERT_EQ(gui.Cards().size(), 3u);
    EXPECT_EQ(gui.Cards()[1]->BoundItem(), &lava);
}

TEST_F(TrailsGUITest, WinsBuyOnlyWithEnoughAndAFreePriceOwnsWithoutSpending) {
    Start();
    TrailsGUI& gui = Open();
    WinsSystem& wins = *WinsSystem::Ins();
    // One short of mint's 10, so the tap has to fail and leave the 9 untouched.
    wins.SetWins(BigNumber(9));
    Card(gui, mint).winsButton->onClick.Invoke();
    EXPECT_EQ(results.back(), TrailCard::ActionType::BuyWithWins);
    EXPECT_FALSE(successes.back());
    EXPECT_EQ(wins.CurrentWins().ToDouble(), 9);
    EXPECT_FALSE(TrailSystem::Ins()->IsOwned("mint"));

    Card(gui, frost).winsButton->onClick.Invoke();  // unparsable price: free
    EXPECT_TRUE(successes.back());
    EXPECT_TRUE(TrailSystem::Ins()->IsEquipped("frost"));
    EXPECT_EQ(wins.CurrentWins().ToDouble(), 9);

    // 12 less the price of 10 leaves 2. Buying also puts the trail on, which is why frost's button
    // changes to "Equip".
    wins.SetWins(BigNumber(12));
    Card(gui, mint).winsButton->onClick.Invoke();
    EXPECT_TRUE(successes.back());
    EXPECT_EQ(wins.CurrentWins().ToDouble(), 2);
    EXPECT_EQ(Card(gui, mint).mainButtonText->GetText(), "Equipped");
    EXPECT_EQ(Card(gui, frost).mainButtonText->GetText(), "Equip");
    EXPECT_TRUE(Card(gui, frost).mainButton->IsInteractable());

    // Frost is owned by now, so the main button just wears it. The result is of type Equip, and
    // the choice reaches the stored save.
    Card(gui, frost).mainButton->onClick.Invoke();
    EXPECT_EQ(results.back(), TrailCard::ActionType::Equip);
    EXPECT_TRUE(TrailSystem::Ins()->IsEquipped("frost"));
    EXPECT_EQ(Stored().trails.equippedTrailId, "frost");
}

TEST_F(TrailsGUITest, EachTapShowsAtMostOneAdAndTheLastCreditBuysTheTrail) {
    Start();
    // One credit short of mint's 3, so a single ad completes the price. The pool goes 2, 3, and
    // then 0 once the trail is paid for.
    AdsSystem::SetWatchCountSilently(2);
    TrailsGUI& gui = Open();
    TrailCard& card = Card(gui, mint);
    card.adsButton->onClick.Invoke();
    EXPECT_TRUE(card.IsBusy());
    EXPECT_FALSE(card.adsButton->IsInteractable());
    EXPECT_FALSE(card.winsButton->IsInteractable());
    // Had this second tap counted, results would hold more than the one entry checked below.
    card.adsButton->onClick.Invoke();  // busy: nothing more
    ASSERT_TRUE(WaitForAd());
    Step(2);
    EXPECT_EQ(results, (std::vector<TrailCard::ActionType>{TrailCard::ActionType::BuyWithAds}));
    EXPECT_TRUE(successes.back());
    EXPECT_EQ(AdsSystem::WatchCount(), 0);
    EXPECT_TRUE(TrailSystem::Ins()->IsEquipped("mint"));
    EXPECT_FALSE(Card(gui, mint).IsBusy());

    // A pool that covers the price pays at once, with no ad.
    AdsSystem::SetWatchCountSilently(5);
    gui.RefreshCards();
    EXPECT_FALSE(Card(gui, lava).adsIconRoot->ActiveSelf());
    Card(gui, lava).adsButton->onClick.Invoke();
    EXPECT_EQ(results.back(), TrailCard::ActionType::BuyWithAds);
    EXPECT_EQ(AdsSystem::WatchCount(), 3);
    EXPECT_TRUE(TrailSystem::Ins()->IsEquipped("lava"));

    // A watched ad that leaves the pool short is progress, one step further.
    AdsSystem::SetWatchCountSilently(0);
    gui.RefreshCards();
    EXPECT_EQ(Card(gui, frost).adsCostText->GetText(), "0/1");
    // Set on the card itself, so the card has to survive the next refresh. It does, because the
    // number of listed trails stays the same.
    Card(gui, frost).defaultRequiredAds = 1;
    frost.requiredAds = 0;  // an ad price of 0 still needs one credit
    gui.RefreshCards();
    EXPECT_EQ(Card(gui, frost).adsCostText->GetText(), "0/1");
}

TEST_F(TrailsGUITest, AnAdThatIsNotShownLeavesThePoolAndTheCardUsable) {
    Start(false);
    AdsSystem::SetWatchCountSilently(1);
    TrailsGUI& gui = Open();
    Card(gui, mint).adsButton->onClick.Invoke();
    Step(2);
    // The type tells how far the tap got: the ad was the step that failed, so it is WatchAd and
    // not BuyWithAds.
    EXPECT_EQ(results.back(), TrailCard::ActionType::WatchAd);
    EXPECT_FALSE(successes.back());
    EXPECT_EQ(AdsSystem::WatchCount(), 1);
    EXPECT_FALSE(Card(gui, mint).IsBusy());
    EXPECT_TRUE(Card(gui, mint).adsButton->IsInteractable());
}

TEST_F(TrailsGUITest, AnAdThatEndsAfterItsCardIsGoneStillBuysTheTrail) {
    Start();
    AdsSystem::SetWatchCountSilently(2);
    TrailsGUI& gui = Open();
    // A Ref and not a plain reference, because the card is about to be destroyed and the Ref can
    // be asked afterwards whether it still exists.
    Ref<TrailCard> asked(Card(gui, mint));
    asked->adsButton->onClick.Invoke();
    // The list is made anew while the ad runs, as when the catalog's count changes.
    gui.RebuildCards();
    // Destruction is deferred until the flush. Without it the old card could still be there when
    // the ad ends, and the test would not cover its case.
    runtime->FlushDestroys();
    ASSERT_FALSE(asked);
    ASSERT_TRUE(WaitForAd());
    Step(2);
    EXPECT_EQ(AdsSystem::WatchCount(), 0) << "the credits were taken";
    EXPECT_TRUE(TrailSystem::Ins()->IsOwned("mint"));
    EXPECT_TRUE(TrailSystem::Ins()->IsEquipped("mint"));
    EXPECT_EQ(Card(gui, mint).mainButtonText->GetText(), "Equipped");
}

TEST_F(TrailsGUITest, OpeningBringsTheWornTrailsCardToTheTopWithoutScrollingPastTheEnd) {
    Start();
    TrailsGUI& gui = Open();
    // Taken once and used again after the screen is closed and reopened, so the test relies on the
    // same screen object coming back.
    RectTransform& content = *gui.scrollRect->content;
    EXPECT_NEAR(content.AnchoredPosition().y, 6, 0.01f) << "the worn first card's top, past the list's padding";

    TrailSystem::Ins()->GrantAndEquipTrail("lava");
    GUIController::Ins()->Close<TrailsGUI>();
    Step(30);
    GUIController::Ins()->Open<TrailsGUI>();
    Step(30);
    RectTransform* card = Card(gui, lava).Owner().GetComponent<RectTransform>();
    float maxScroll = content.Size().y - gui.scrollRect->Viewport()->Size().y;
    // If the list fitted its viewport there would be nothing to scroll, and the checks below would
    // prove nothing.
    ASSERT_GT(maxScroll, 0);
    // The distance from the content's top edge to the card's, divided by the scale to get the
    // content's own units. With tops at 900 and 500 and a scale of 2 that is 200. If the list can
    // scroll by only 150, 150 is expected.
    float expected =
        std::min((content.CanvasRect().Max().y - card->CanvasRect().Max().y) / content.Placement().scale.y, maxScroll);
    EXPECT_GT(content.AnchoredPosition().y, 0);
    EXPECT_NEAR(content.AnchoredPosition().y, expected, 0.5f);
    EXPECT_LE(content.AnchoredPosition().y, maxScroll + 0.01f);
}

}  // namespace
}  // namespace clackrun::testing
