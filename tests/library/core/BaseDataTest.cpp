/*
 * Covers lookups by id in a data list and the owning and unlocking of features that pull further
 * features along. Feature state is kept in the preference store, while the owned and unlocked
 * events are static and shared, so the fixture adds its handlers in SetUp and clears them in
 * TearDown.
 */
#include "library/core/BaseData.h"

#include <gtest/gtest.h>

#include "LibraryFixture.h"
#include "library/core/ListBaseData.h"
#include "library/core/LockedFeatureData.h"

namespace clackrun::testing {
namespace {

class Item : public BaseData {};

TEST(ListBaseDataTest, LookupsAreExactAndTheFirstMatchWins) {
    Item upper, padded, first, duplicate, stranger;
    upper.ID = "ABC";
    padded.ID = "abc ";
    first.ID = "x";
    duplicate.ID = "x";
    stranger.ID = "x";
    ListBaseData<Item> catalog;
    // The empty entry is skipped in lookups but keeps its place, so first has index 3.
    catalog.Datas = {Ref<Item>(upper), Ref<Item>(), Ref<Item>(padded), Ref<Item>(first), Ref<Item>(duplicate)};

    EXPECT_EQ(catalog.GetData("abc"), nullptr);
    EXPECT_FALSE(catalog.Has("abc"));
    EXPECT_EQ(catalog.GetData("x"), &first);
    EXPECT_EQ(catalog.GetIndex(&stranger), 3);  // not listed, but shares an id
    EXPECT_EQ(catalog.GetIndex(nullptr), -1);
    EXPECT_FALSE(first.HasSameID(static_cast<const BaseData*>(nullptr)));
}

class LockedFeatureTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        x.ID = "X";
        y.ID = "Y";
        z.ID = "Z";
        x.FeaturesToOwn = {Ref<LockedFeatureData>(y)};
        y.FeaturesToUnlock = {Ref<LockedFeatureData>(z)};
        // The handlers capture this, so leaving them registered after the test would call into a
        // destroyed fixture.
        LockedFeatureData::OnOwned.Add([this](const std::string& id) { events.push_back("owned " + id); });
        LockedFeatureData::OnUnlocked.Add([this](const std::string& id) { events.push_back("unlocked " + id); });
    }
    void TearDown() override {
        LockedFeatureData::OnOwned.Clear();
        LockedFeatureData::OnUnlocked.Clear();
        LibraryTest::TearDown();
    }
    LockedFeatureData x, y, z;
    std::vector<std::string> events;
};

TEST_F(LockedFeatureTest, OwningReportsTheChainBeforeItself) {
    // X is unlocked first, then its list is owned: Y is unlocked, Y unlocks Z, Y is reported
    // owned, and X comes last. Z is merely unlocked by the chain.
    x.Own("shop");
    EXPECT_EQ(events, (std::vector<std::string>{"unlocked X", "unlocked Y", "unlocked Z", "owned Y", "owned X"}));
    EXPECT_TRUE(x.IsOwned() && x.IsUnlocked() && y.IsOwned() && y.IsUnlocked() && z.IsUnlocked());
    EXPECT_FALSE(z.IsOwned());
}

TEST_F(LockedFeatureTest, LockAndResetFallBackToTheDefaults) {
    z.DefaultUnlocked = true;
    z.Lock();
    EXPECT_TRUE(z.IsUnlocked());
    y.ResetData();
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(prefs.GetInt("FEATURE_OWNED_Y", -1), 0);
    EXPECT_EQ(prefs.GetInt("FEATURE_UNLOCKED_Y", -1), 0);
}

TEST_F(LockedFeatureTest, ACycleInTheChainEnds) {
    // X now owns Y and Y owns X; without a stop at features already being owned this would recurse
    // forever.
    y.FeaturesToOwn = {Ref<LockedFeatureData>(x)};
    x.Own("");
    EXPECT_TRUE(x.IsOwned() && y.IsOwned());
}

}  // namespace
}  // namespace clackrun::testing
