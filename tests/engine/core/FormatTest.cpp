/*
 * Pins down the exact text that number patterns and composite strings produce. Tables pair a value
 * and a pattern with the expected text, so a new rule usually needs just another row. Patterns
 * that can't be read fall back to plain output and leave one warning, which a LogCapture counts.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace clackrun {
namespace {

// The value is held as a Format::Arg so that one table can mix integers, floats and doubles. The
// kind matters: D2 turns the integer 5 into 05 but is refused for 1.5.
struct NumberCase {
    Format::Arg value;
    const char* pattern;
    const char* expected;
};

TEST(Format, NumberPatterns) {
    // Rounding comes before digits are dropped or the exponent is settled. With 0.##, 0.999 rounds
    // to 1.00 and the optional zeros vanish, leaving 1. With E2, 9.999 rounds to 10.00 and is
    // written as 1.00E+001. With G3, 1234.5 has more whole digits than the three allowed, so it
    // takes the exponent form, while 12.5 stays plain.
    const NumberCase cases[] = {
        // Halves go away from zero, judged on the exact binary value.
        {2.25, "0.#", "2.3"},
        {-2.25, "0.#", "-2.3"},
        {2.35, "0.#", "2.4"},  // 2.35000000000000008...
        {10.0, "0.#", "10"},
        {2.5, "0.#", "2.5"},
        {-0.04, "0.#", "0"},  // no negative zero
        {0.125, "0.00", "0.13"},
        {2.675, "0.00", "2.67"},  // really 2.67499999...
        {1.005, "0.00", "1.00"},  // really 1.00499999...
        {1234.5, "0.00", "1234.50"},
        {0.999, "0.##", "1"},
        {1.5, "0.##", "1.5"},
        {2.0, "0.##", "2"},
        {1.23456, "0.###", "1.235"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.5, "#.##", ".5"},
        {7, "00", "07"},
        {123, "00", "123"},
        {5, "000", "005"},
        {1234567, "#,0", "1,234,567"},
        {999, "#,0", "999"},
        {1234.5, "#,##0.00", "1,234.50"},
        {1234567, "#,##0,", "1,235"},  // a comma before the point divides by 1000
        {0.256, "0%", "26%"},
        {1.5, "x0.#", "x1.5"},
        {5, "'#'0", "#5"},
        {5, "\\#0", "#5"},
        {2.25f, "0.#", "2.3"},
        {0.15f, "0.#", "0.2"},  // the float is 0.150000006
        {std::numeric_limits<int64_t>::max(), "#,0", "9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), "0", "-9223372036854775808"},
        {uint64_t{18446744073709551615ull}, "0", "18446744073709551615"},
        {1e20, "0", "100000000000000000000"},
        {1e-7, "0.00", "0.00"},
        // Standard patterns.
        {2.25, "F1", "2.3"},
        {2.675, "F2", "2.67"},
        {0.5, "F0", "1"},
        {3, "F2", "3.00"},
        {1234567.5, "N0", "1,234,568"},
        {-1234.5, "N2", "-1,234.50"},
        {5, "D2", "05"},
        {-5, "D2", "-05"},
        {123, "D2", "123"},
        {1500000.0, "E2", "1.50E+006"},
        {0.0, "E2", "0.00E+000"},
        {9.999, "E2", "1.00E+001"},
        {0.00015, "e1", "1.5e-004"},
        {0.125, "P1", "12.5 %"},
        {1234.5, "G3", "1.23E+03"},
        {1200.0, "G3", "1.2E+03"},
        {12.5, "G3", "12.5"},
        {0.1, "G", "0.1"},
        {0.1, "R", "0.1"},
        // NaN and infinities ignore the pattern.
        {std::nan(""), "0.00", "NaN"},
        {-std::numeric_limits<double>::infinity(), "0", "-Infinity"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(Format::Number(c.value, c.pattern), c.expected) << "pattern " << c.pattern;
    }
}

TEST(Format, GeneralIsShortestRoundTrip) {
    struct Case {
        double value;
        const char* expected;
    };
    // Exponent form begins at 1E+15 on the large side and below 0.0001 on the small side. Negative
    // zero keeps its sign here, whereas the pattern test expects -0.04 rounded by 0.# to lose it.
    for (Case c : {Case{0.1, "0.1"},
                   {1.5, "1.5"},
                   {100, "100"},
                   {123456789012345.0, "123456789012345"},
                   {1e15, "1E+15"},
                   {1.5e16, "1.5E+16"},
                   {0.0001, "0.0001"},
                   {0.00001, "1E-05"},
                   {-0.0, "-0"},
                   {0.30000000000000004, "0.30000000000000004"}}) {
        EXPECT_EQ(Format::General(c.value), c.expected);
    }
    EXPECT_EQ(Format::General(0.1f), "0.1");  // the float's own shortest text, not the double's
    // The argument has to remain a float on its way through Composite; widened to double it would
    // read 0.10000000149011612.
    EXPECT_EQ(Format::Composite("{0}", 0.1f), "0.1");
}

TEST(Format, CompositeFormats) {
    EXPECT_EQ(Format::Composite("{0}/{1}", 3, 10), "3/10");
    EXPECT_EQ(Format::Composite("x{0:0.##} Speed Boost", 1.5), "x1.5 Speed Boost");
    EXPECT_EQ(Format::Composite("{0:0.00}{1}", 1.5, "K"), "1.50K");
    EXPECT_EQ(Format::Composite("{0}_{1:000}", std::string("Area_Add"), 7), "Area_Add_007");
    EXPECT_EQ(Format::Composite("{0}E{1}{2:D2}", "1,50", '+', 6), "1,50E+06");
    // Items may appear in another order than the arguments, and a bool is written as True.
    EXPECT_EQ(Format::Composite("move {1:0.###} | {0}", true, 2.0f / 3.0f), "move 0.667 | True");
    // Doubled braces stand for literal ones, so the outer pairs become single braces around the
    // item.
    EXPECT_EQ(Format::Composite("{{{0}}}", 5), "{5}");
    // A positive width pads on the left and a negative one on the right, here with three spaces to
    // reach five characters.
    EXPECT_EQ(Format::Composite("[{0,5}|{0,-5}]", "ab"), "[   ab|ab   ]");
    EXPECT_EQ(Format::Composite("no items"), "no items");
}

TEST(Format, BadPatternsAreLoggedAndWrittenPlainly) {
    Log::SetStderr(false);
    struct Case {
        Format::Arg value;
        const char* pattern;
        const char* expected;
    };
    for (const Case& c : {Case{1.5, "abc", "1.5"},
                          {1.5, "Q2", "1.5"},
                          {1.5, "D2", "1.5"},  // D is for integers
                          {-3, "0;(0)", "-3"},
                          {2, "'0", "2"},
                          {2, "0\\", "2"}}) {
        // A new capture for each case starts the count at zero, so the one warning must come from
        // this pattern.
        LogCapture log;
        EXPECT_EQ(Format::Number(c.value, c.pattern), c.expected) << c.pattern;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.pattern;
    }
    // A broken format comes back whole, with no items filled in. {1} belongs here because only one
    // argument is passed.
    for (const char* format : {"{0", "{1}", "a}b", "{x}", "{0,}", "{-1}"}) {
        LogCapture log;
        EXPECT_EQ(Format::Composite(format, 1), format);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << format;
    }
}

}  // namespace
}  // namespace clackrun
