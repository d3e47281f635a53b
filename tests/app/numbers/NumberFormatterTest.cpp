/*
 * Checks the short texts NumberFormatter gives for doubles, BigNumbers and values of other kinds.
 * Doubles and BigNumbers have separate suffix tables, so the same amount can end in different
 * letters. For other types Short uses what the value offers, and three small structs below show
 * which member it prefers. Ratio formats its two sides independently.
 */
#include "app/numbers/NumberFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace clackrun {
namespace {

TEST(NumberFormatter, ShortDouble) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // NaN, infinities and negatives all read 0, and amounts below 1000 are cut, so 999.9 gives
    // 999. The unit is picked before rounding, which is why 999999 shows 1000K and not 1M. Past
    // the last suffix the number just grows, as in 1000No. Negative decimals count as 0.
    const Case cases[] = {
        {std::nan(""), 1, "0"}, {inf, 1, "0"},    {-inf, 1, "0"},   {-5, 1, "0"},        {0, 1, "0"},
        {999.9, 1, "999"},      {1000, 1, "1K"},  {1049, 1, "1K"},  {1234, 1, "1.2K"},   {1500, 1, "1.5K"},
        {1250, 2, "1.25K"},     {1250, 0, "1K"},  {1250, -3, "1K"}, {1050, 1, "1.1K"},   {999999, 1, "1000K"},
        {2.5e12, 1, "2.5T"},    {1e15, 1, "1Qa"}, {1e30, 1, "1No"}, {1e33, 1, "1000No"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormatter::Short(c.value, c.decimals), c.text) << c.value;
}

TEST(NumberFormatter, ShortBigNumberAndRatio) {
    EXPECT_EQ(NumberFormatter::Short(BigNumber(1250), 1), "1.2K");
    EXPECT_EQ(NumberFormatter::Short(BigNumber(999.5)), "1000");
    EXPECT_EQ(NumberFormatter::Short(BigNumber(12000)), "12K");
    EXPECT_EQ(NumberFormatter::Short(BigNumber(1, 5)), "1P");  // the big-number letters
    EXPECT_EQ(NumberFormatter::Short(BigNumber(1256), -2), "1K");
    EXPECT_EQ(NumberFormatter::Ratio(1500, 20000), "1.5K / 20K");
    EXPECT_EQ(NumberFormatter::Ratio(BigNumber(12500), BigNumber(20000)), "12.5K / 20K");
}

// Values of other kinds, as a designer's data might hand them over.
struct ShortTexted {
    // Puts the received decimals in the text, so the test can see that -4 arrived as 0.
    std::string ToShortString(int decimals) const { return "short" + std::to_string(decimals); }
    std::string ToString() const { return "texted"; }
};
// Offers both an amount and a text; the amount wins, so "doubled" should not appear.
struct Doubled {
    double amount = 0;
    double ToDouble() const { return amount; }
    std::string ToString() const { return "doubled"; }
};
// Its amount cannot be read, so Short has to catch the exception and fall back to ToString.
struct Failing {
    double ToDouble() const { throw std::runtime_error("no amount"); }
    std::string ToString() const { return "failing"; }
};

TEST(NumberFormatter, ShortOfAnyValue) {
    const BigNumber big(12500);
    const double* none = nullptr;
    EXPECT_EQ(NumberFormatter::Short(nullptr), "0");
    EXPECT_EQ(NumberFormatter::Short(none), "0");
    EXPECT_EQ(NumberFormatter::Short(std::optional<int>()), "0");
    // Pointers and optionals are looked through, and empty ones read 0.
    EXPECT_EQ(NumberFormatter::Short(&big), "12.5K");
    EXPECT_EQ(NumberFormatter::Short(std::optional<BigNumber>(BigNumber(1, 5))), "1P");  // its own letters
    EXPECT_EQ(NumberFormatter::Short(1500), "1.5K");
    EXPECT_EQ(NumberFormatter::Short(int64_t{2'500'000'000'000}), "2.5T");
    EXPECT_EQ(NumberFormatter::Short(1250.0f, 2), "1.25K");
    EXPECT_EQ(NumberFormatter::Short(ShortTexted{}, -4), "short0");
    EXPECT_EQ(NumberFormatter::Short(Doubled{1e15}), "1Qa");  // the double table, not the big-number one
    EXPECT_EQ(NumberFormatter::Short(Failing{}), "failing");
    EXPECT_EQ(NumberFormatter::Short(uint16_t{1500}), "1500");  // not an amount kind: its own text
    EXPECT_EQ(NumberFormatter::Ratio(1500, BigNumber(20000)), "1.5K / 20K");
    EXPECT_EQ(NumberFormatter::Ratio(none, Doubled{3000}), "0 / 3K");
}

}  // namespace
}  // namespace clackrun
