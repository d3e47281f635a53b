/*
 * Checks the wins balance from load to save: how amounts are read, when a change is announced, and
 * that the save is written before the announcement. Start stores a save document first and then
 * spawns SaveSystem and WinsSystem over it. The handler records both the new balance and the text
 * in the store at that moment, so each test can compare the two.
 */
#include "gameplay/currency/WinsSystem.h"

#include <gtest/gtest.h>

#include "../GameplayFixture.h"
#include "app/numbers/BigNumberUtility.h"

namespace clackrun::testing {
namespace {

class WinsSystemTest : public GameplayTest {
protected:
    WinsSystem& Start(const char* savedWins = "0|0") {
        SaveData data;
        data.economy.wins = savedWins;
        StoreSave(data);
        // The handler is added while the objects are being set up, because the load itself sends
        // an event that a later subscription would miss.
        SceneObject& o = Spawn<SaveSystem, WinsSystem>("Services", [&](SceneObject& root) {
            root.GetComponent<WinsSystem>()->WinsChanged.Add([this](BigNumber v) {
                changes.push_back(v.ToDouble());
                // The save is already written when the event arrives.
                savedAtEvent.push_back(Stored().economy.wins);
            });
        });
        Step();
        return *o.GetComponent<WinsSystem>();
    }
    std::vector<double> changes;
    std::vector<std::string> savedAtEvent;
};

TEST_F(WinsSystemTest, LoadsOnceWithAnEventEvenAtZeroAndTreatsBadSaveTextAsZero) {
    WinsSystem& wins = Start("not a number");
    EXPECT_TRUE(wins.CurrentWins().IsZero());
    EXPECT_EQ(changes, std::vector<double>{0});
    Step(3);
    // Three more frames bring no second load event.
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(WinsSystemTest, ChangesSaveBeforeTheirEventAndNonChangesDoNothing) {
    WinsSystem& wins = Start("5|0");
    changes.clear();
    savedAtEvent.clear();
    wins.AddWins(BigNumber(10.0));
    EXPECT_EQ(savedAtEvent, std::vector<std::string>{"15|0"});

    // Zero, negative and unparsable amounts; the same value; spending zero.
    wins.AddWins(0.0);
    wins.AddWins(-4.0);
    // Text with a suffix does not parse here, so it adds nothing rather than 1.5 or 1500.
    wins.AddWins(std::string_view("1.5K"));
    wins.SetWins(BigNumber(15.0));
    EXPECT_TRUE(wins.TrySpend(BigNumber::Zero()));
    EXPECT_TRUE(wins.CanSpend(std::string_view("")));
    EXPECT_EQ(changes, std::vector<double>{15});

    // A refused spend leaves the balance at 15 and sends no event.
    EXPECT_FALSE(wins.TrySpend(BigNumber(16.0)));
    EXPECT_EQ(wins.CurrentWins().ToDouble(), 15);
    EXPECT_TRUE(wins.TrySpend(std::string_view("15")));
    EXPECT_TRUE(wins.CurrentWins().IsZero());
    wins.SetWins(std::string_view("-3"));  // already zero: no event
    wins.AddWins(std::string_view("2"));
    wins.SetWins(BigNumber(0.0) - BigNumber(5.0));  // a negative value stores zero
    // The 15 is from the first add; then come the full spend, the add of 2 and the negative set.
    EXPECT_EQ(changes, (std::vector<double>{15, 0, 2, 0}));
    EXPECT_EQ(Stored().economy.wins, "0|0");
}

TEST_F(WinsSystemTest, WholeBalancesStayWholeAcrossThousands) {
    WinsSystem& wins = Start("1015|0");
    ASSERT_TRUE(wins.TrySpend(BigNumber(1000.0)));
    // 1015 less 1000 must leave a full 15. A remainder even slightly below it would make the spend
    // of 15 fail.
    EXPECT_TRUE(BigNumberUtility::AreEqual(wins.CurrentWins(), BigNumber(15.0)));
    EXPECT_EQ(wins.CurrentWinsText(), "15");
    EXPECT_TRUE(wins.CanSpend(BigNumber(15.0)));
    EXPECT_TRUE(wins.TrySpend(BigNumber(15.0)));
    EXPECT_TRUE(wins.CurrentWins().IsZero());

    for (int i = 0; i < 1000; ++i) wins.AddWins(BigNumber(1.1));
    wins.AddWins(BigNumber(0.4));  // fractional balances are left alone
    // 1000 adds of 1.1 make 1100, and 0.4 more makes 1100.4. Rounding the balance to whole wins
    // would lose the fraction.
    EXPECT_NEAR(wins.CurrentWins().ToDouble(), 1100.4, 1e-6);
}

}  // namespace
}  // namespace clackrun::testing
