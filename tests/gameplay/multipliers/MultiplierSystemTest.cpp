/*
 * Runs one spawned MultiplierSystem through sets, removals and clears, checking the product of its
 * entries and the totals its event reports. Make attaches a recorder before an entry is set, so
 * the totals list holds one number per change, in order. A step that should be silent is proved by
 * the absence of a number.
 */
#include "gameplay/multipliers/MultiplierSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "../GameplayFixture.h"

namespace clackrun::testing {
namespace {

class MultiplierSystemTest : public GameplayTest {
protected:
    MultiplierSystem& Make() {
        SceneObject& o = Spawn<MultiplierSystem>("Services");
        MultiplierSystem& m = *o.GetComponent<MultiplierSystem>();
        m.MultiplierChanged.Add([this](float v) { totals.push_back(v); });
        return m;
    }
    std::vector<float> totals;
};

TEST_F(MultiplierSystemTest, ProductOfNamedEntriesWithOneEventPerChange) {
    MultiplierSystem& m = Make();
    EXPECT_EQ(m.TotalMultiplier(), 1);
    m.SetMultiplier("rebirth", 3);
    m.SetMultiplier("equipment_trail", 1.5f);
    EXPECT_FLOAT_EQ(m.TotalMultiplier(), 4.5f);

    // The same entry by another case and blanks: replaced, keeping its first id text.
    m.SetMultiplier(" Rebirth ", 2);
    ASSERT_EQ(m.entries.size(), 2u);
    EXPECT_EQ(m.entries[0].Id(), "rebirth");
    EXPECT_FLOAT_EQ(m.GetMultiplier("REBIRTH"), 2);
    m.SetMultiplier("rebirth", 2);  // unchanged total: no event
    // 3 from rebirth alone, 4.5 after 3 x 1.5, then 3 after the replacement by 2 x 1.5.
    EXPECT_EQ(totals, (std::vector<float>{3, 4.5f, 3}));

    m.SetMultiplier("absent", 0.5f);  // nothing to remove, no event
    // A factor of 1 drops the entry, which leaves 1.5 from equipment_trail.
    m.SetMultiplier("rebirth", 1);    // removes
    m.RemoveMultiplier("absent");
    EXPECT_FLOAT_EQ(m.TotalMultiplier(), 1.5f);
    EXPECT_EQ(m.GetMultiplier("rebirth"), 1);
    m.ClearAll();
    // The total is already 1 after the first clear, so this call adds no second 1 to the list.
    m.ClearAll();
    EXPECT_EQ(totals, (std::vector<float>{3, 4.5f, 3, 1.5f, 1}));
}

TEST_F(MultiplierSystemTest, BlankIdsAreRefused) {
    MultiplierSystem& m = Make();
    for (const char* id : {"", "   "}) {
        try {
            m.SetMultiplier(id, 2);
            FAIL() << "accepted '" << id << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("Multiplier id cannot be empty."), std::string::npos);
        }
        // Reading refuses a blank id just as writing does, instead of answering 1 as for an absent
        // entry.
        EXPECT_THROW(m.GetMultiplier(id), std::invalid_argument);
    }
    EXPECT_TRUE(m.entries.empty());
}

}  // namespace
}  // namespace clackrun::testing
