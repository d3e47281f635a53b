/*
 * Pins down BigNumber, an amount held as a mantissa times 1000 to the power of an exponent, and
 * the helpers in BigNumberUtility. Results normally go back to a normal form with the mantissa
 * below 1000, and many checks look at that stored pair and not just at the amount. The tests go
 * from construction and saturation through arithmetic and comparison to display, save and
 * scientific text. Parsing, rounding and progress close the file, with the answers expected for
 * negative, zero and non-finite input.
 */
#include "app/numbers/BigNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/numbers/BigNumberUtility.h"

namespace clackrun {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Compares the stored pair, not the amount: 1500 with exponent 0 and 1.5 with exponent 1 are equal
// amounts, but only one of them is in normal form.
void ExpectParts(const BigNumber& n, double base, int32_t exponent) {
    EXPECT_DOUBLE_EQ(n.baseValue, base);
    EXPECT_EQ(n.exponent, exponent);
}

TEST(BigNumber, NormalFormAndSignCheck) {
    ExpectParts(BigNumber(1500), 1.5, 1);
    // A mantissa below 1 moves up by 1000 only while the exponent is above 0, so this becomes 500
    // with exponent 0, but the 0.5 with exponent 0 or -2 stays as it is.
    ExpectParts(BigNumber(0.5, 1), 500, 0);
    ExpectParts(BigNumber(0.5, 0), 0.5, 0);
    ExpectParts(BigNumber(0, 5), 0, 0);
    ExpectParts(BigNumber(-1500, 0), -1500, 0);  // a negative mantissa is left alone
    ExpectParts(BigNumber(0.5, -2), 0.5, -2);
    // The one-argument constructor refuses a negative amount, while the mantissa and exponent form
    // above accepts one. Multiplying by a negative factor throws too.
    EXPECT_THROW(BigNumber(-1), std::invalid_argument);
    EXPECT_THROW(BigNumber(3) * -2.0, std::invalid_argument);
}

TEST(BigNumber, NonFiniteAndOverflowSaturate) {
    // An infinite mantissa used to divide by 1000 for ever.
    BigNumber inf(kInf);
    // Infinity saturates at the largest exponent with a mantissa still in range; NaN becomes zero.
    EXPECT_EQ(inf.exponent, BigNumber::Max().exponent);
    EXPECT_LT(inf.baseValue, 1000);
    EXPECT_TRUE(BigNumber(std::nan("")).IsZero());

    BigNumber max = BigNumber::Max();
    EXPECT_TRUE(BigNumberUtility::AreEqual(max + max, max));
    EXPECT_TRUE(BigNumberUtility::AreEqual(max * max, max));
    EXPECT_TRUE((BigNumber(1, -2147483000) / max).IsZero());  // below the smallest exponent
    EXPECT_EQ(max.ToString().substr(0, 6), "1000.0");
    // The suffix is the decimal exponent, 3 x 2147483647 = 6442450941, which does not fit in 32
    // bits.
    EXPECT_NE(max.ToString().find("e6442450941"), std::string::npos);
}

TEST(BigNumber, Arithmetic) {
    ExpectParts(BigNumber(5) - BigNumber(10), -5, 0);
    ExpectParts(BigNumber(1500) + BigNumber(700), 2.2, 1);
    // 5 is brought to exponent 2 before adding: 5 / 1000000 = 0.000005.
    ExpectParts(BigNumber(2, 2) + BigNumber(5), 2.000005, 2);
    // At exponent 1 this is 1 - 0.9995 = 0.0005, which has to move back up to 0.5 with exponent 0.
    // The subtraction loses some digits, hence the tolerance.
    BigNumber small = BigNumber(1000) - BigNumber(999.5);
    EXPECT_NEAR(small.baseValue, 0.5, 1e-9);
    EXPECT_EQ(small.exponent, 0);
    // 2 x 600 = 1200 at exponent 2, which normalises to 1.2 at exponent 3.
    ExpectParts(BigNumber(2, 1) * BigNumber(600, 1), 1.2, 3);
    ExpectParts(BigNumber(5) / BigNumber(5000), 1, -1);
    // Dividing by zero gives zero, neither an exception nor infinity.
    EXPECT_TRUE((BigNumber(1234) / BigNumber::Zero()).IsZero());
    ExpectParts(BigNumber(1500) * 2.0, 3, 1);
    ExpectParts(BigNumber(1500) / 3.0f, 500, 0);
}

TEST(BigNumber, ComparisonsLookAtTheSignFirst) {
    // 1000 against 999: the mantissas alone, 1 and 999, would give the wrong order.
    BigNumber a(1, 1), b(999);
    EXPECT_TRUE(a > b);
    // RoundToInt can leave 1000 with exponent 0; CompareTo does not normalise, the operators do.
    BigNumber raw = BigNumber(999.7);
    raw.RoundToInt();
    ExpectParts(raw, 1000, 0);
    // Compared as stored, exponent 0 loses to exponent 1 although both amounts are 1000.
    EXPECT_EQ(raw.CompareTo(a), -1);
    EXPECT_TRUE(raw >= a && raw <= a);

    // A difference with a high exponent is still below zero.
    BigNumber negative = BigNumber(5000) - BigNumber(10000);
    // The exponent of 1 is above zero's 0, so comparing exponents before signs would put this debt
    // above zero.
    ExpectParts(negative, -5, 1);
    EXPECT_TRUE(negative < BigNumber::Zero());
    EXPECT_EQ(negative.CompareTo(BigNumber::Zero()), -1);
    EXPECT_TRUE(BigNumberUtility::ClampMinZero(negative).IsZero());
    EXPECT_TRUE(BigNumberUtility::ClampMinZero(BigNumber(5) - BigNumber(10)).IsZero());
    // Between two negatives the larger magnitude is the smaller amount, in normal form or not.
    EXPECT_TRUE(BigNumber(-5000, 0) < BigNumber(-2, 1));
    EXPECT_TRUE(BigNumber(-3, 1) < BigNumber(-2, 1));

    ExpectParts(BigNumber::Clamp(BigNumber(5), BigNumber(10), BigNumber(20)), 10, 0);
    ExpectParts(BigNumber::Clamp(BigNumber(5, 1), BigNumber(10), BigNumber(20)), 20, 0);
}

TEST(BigNumber, DisplayText) {
    struct Case {
        BigNumber value;
        const char* text;
    };
    // Whole mantissas drop their decimals, so 12000 is 12K but 1500 is 1.50K. Without a suffix,
    // halves go to the even number: 3.5 gives 4 and 2.5 gives 2. The letters end at exponent 11,
    // and from 12 on the suffix is three times the exponent, e36.
    const Case cases[] = {
        {BigNumber(1500), "1.50K"}, {BigNumber(12000), "12K"},  {BigNumber(999.5), "1000"},
        {BigNumber(3.5), "4"},      {BigNumber(2.5), "2"},      {BigNumber(1.125, 1), "1.13K"},
        {BigNumber(1, 7), "1aa"},   {BigNumber(1, 8), "1bb"},   {BigNumber(2, 9), "2dd"},
        {BigNumber(1, 11), "1ff"},  {BigNumber(1, 12), "1e36"}, {BigNumber(1, 13), "1e39"},
        {BigNumber(-5, 0), "-5"},   {BigNumber(5, -1), "0"},  // no suffix below exponent 0
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.ToString(), c.text) << c.value.ValueString();

    // RoundString sends a half to the even digit, so 1.25 becomes 1.2 and 1.35 becomes 1.4, while
    // ToString above takes 1.125 up to 1.13.
    EXPECT_EQ(BigNumber(1250).RoundString(1), "1.2K");
    EXPECT_EQ(BigNumber(1350).RoundString(1), "1.4K");
    EXPECT_EQ(BigNumber(1234.5678, 2).RoundString(2), "1.23B");
    EXPECT_EQ(BigNumber(12000).RoundString(1), "12K");
    EXPECT_EQ(BigNumber(999.96, 1).RoundString(1), "1000K");  // the mantissa is rounded, not the amount
}

TEST(BigNumber, SaveAndScientificText) {
    EXPECT_EQ(BigNumber(1500).ValueString(), "1.5|1");
    EXPECT_EQ(BigNumber::Zero().ValueString(), "0|0");
    // A third has no exact binary form, so it survives only if the save text carries enough
    // digits.
    BigNumber third = BigNumber(1) / BigNumber(3);
    BigNumber back;
    ASSERT_TRUE(BigNumberUtility::TryParse(third.ValueString(), back));
    EXPECT_EQ(back.baseValue, third.baseValue);  // every bit

    EXPECT_EQ(BigNumber(1500000).ToScientific(), "1,50E+06");
    EXPECT_EQ(BigNumber(2.5, 40).ToScientific(), "2,50E+120");
    EXPECT_EQ(BigNumber::Zero().ToScientific(), "0,00E+000");
    ExpectParts(BigNumber::Parse("1,50E+06"), 1.5, 2);
    // 1.56 is cut to 1.5, not rounded to 1.6. The exponent 4 is one group of three with 1 left
    // over, which turns 1.5 into 15.
    ExpectParts(BigNumber::Parse("1,56E+04"), 15, 1);  // cut to one decimal
    EXPECT_THROW(BigNumber::Parse("1,5"), NumberFormatError);
    EXPECT_THROW(BigNumber::Parse("1E+2E+3"), NumberFormatError);
    EXPECT_THROW(BigNumber::Parse("xE+3"), NumberFormatError);
    // The top exponents write decimal exponents past an int, and still read back; past the top is Max.
    ExpectParts(BigNumber::Parse(BigNumber(1, 2147483647).ToScientific()), 1, 2147483647);
    EXPECT_EQ(BigNumber::Parse(BigNumber::Max().ToScientific()).CompareTo(BigNumber::Max()), 0);
    EXPECT_EQ(BigNumber::Parse("1,0E+9999999999").CompareTo(BigNumber::Max()), 0);
}

TEST(BigNumberUtility, TryParse) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // A plain negative parses but is clamped to 0, while the saved form keeps its sign. The
    // separator matters before E+03: 1,5 reads as 1500 and 1.5 as 15000.
    const Case cases[] = {
        {"1.5|1", true, 1500},  {"  2000 ", true, 2000}, {"1,5E+03", true, 1500}, {"1.5E+03", true, 15000},
        {"1e6", true, 1e6},     {"-5", true, 0},         {"-5|1", true, -5000},   {"", false, 0},
        {"   ", false, 0},      {"abc", false, 0},       {"1.5|3|x", false, 0},   {"abc|2", false, 0},
        {"1500|0", true, 1500}, {"Infinity", false, 0},  {"NaN", false, 0},       {"1e400|0", false, 0},
        {"1e400", false, 0},    {"inf|2", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at 7 so that a failed parse is seen to write zero and not leave the old value.
        BigNumber result(7);
        EXPECT_EQ(BigNumberUtility::TryParse(c.text, result), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(result.ToDouble(), c.value) << c.text;
    }
    BigNumber normal;
    ASSERT_TRUE(BigNumberUtility::TryParse("1500|0", normal));
    ExpectParts(normal, 1.5, 1);

    EXPECT_DOUBLE_EQ(BigNumberUtility::ParseOrDefault("abc", 10).ToDouble(), 10);
    // The fallback is cleaned up as well: a negative default becomes zero.
    EXPECT_TRUE(BigNumberUtility::ParseOrDefault("abc", -3).IsZero());
    // Unlike the constructor, which saturates on infinity, FromDouble turns it into zero.
    for (double v : {-1.0, 0.0, std::nan(""), kInf, -kInf}) EXPECT_TRUE(BigNumberUtility::FromDouble(v).IsZero()) << v;
}

TEST(BigNumberUtility, RoundingAndProgress) {
    // With a multiple of 1 or 0 the mantissa is rounded, not the amount: 1.5 becomes 2, so 1500
    // becomes 2000. The next line's 2.5 goes to the even 2.
    ExpectParts(BigNumberUtility::RoundToMultiple(BigNumber(1500), 1), 2, 1);
    ExpectParts(BigNumberUtility::RoundToMultiple(BigNumber(2500), 0), 2, 1);
    EXPECT_DOUBLE_EQ(BigNumberUtility::RoundToMultiple(BigNumber(1234), 10).ToDouble(), 1230);
    EXPECT_DOUBLE_EQ(BigNumberUtility::RoundToMultiple(BigNumber(1235), 10).ToDouble(), 1240);
    BigNumber huge(1.23456, 6);
    // At this size a multiple of 10 is too small to matter, and the mantissa stays untouched.
    ExpectParts(BigNumberUtility::RoundToMultiple(huge, 10), 1.23456, 6);

    EXPECT_FLOAT_EQ(BigNumberUtility::Progress01(BigNumber(50), BigNumber(100)), 0.5f);
    // A target of zero counts as already reached. The cases below show the result held between 0
    // and 1.
    EXPECT_FLOAT_EQ(BigNumberUtility::Progress01(BigNumber(50), BigNumber::Zero()), 1);
    EXPECT_FLOAT_EQ(BigNumberUtility::Progress01(BigNumber(500), BigNumber(100)), 1);
    EXPECT_FLOAT_EQ(BigNumberUtility::Progress01(BigNumber(5) - BigNumber(10), BigNumber(100)), 0);
}

}  // namespace
}  // namespace clackrun
