#include "app/numbers/NumberFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace clackrun {
namespace {

TEST(NumberFormatter, ShortDouble) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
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

}  // namespace
}  // namespace clackrun
