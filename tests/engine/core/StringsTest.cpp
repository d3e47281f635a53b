/*
 * Settles how the text helpers treat awkward input: empty strings, repeated separators, malformed
 * UTF-8, numbers out of range and impossible dates. The parsers return an optional value, so a
 * refusal is an empty result and not an exception. Case changes and event names work on ASCII,
 * while the UTF-8 helpers deal in whole code points.
 */
#include "engine/core/Strings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace clackrun {
namespace {

using namespace Strings;

TEST(Text, CaseTrimAndCompare) {
    EXPECT_EQ(Trim(" \t tier_01 \r\n"), "tier_01");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(TrimStart("  a "), "a ");
    EXPECT_TRUE(EqualsIgnoreCase("World_01", "world_01"));
    EXPECT_FALSE(EqualsIgnoreCase("world_01", "world_1"));
    EXPECT_FALSE(EqualsIgnoreCase("\xC3\x89", "\xC3\xA9"));  // ordinal ASCII only: É and é differ
    EXPECT_EQ(ToUpper("abc-\xC3\xA9"), "ABC-\xC3\xA9");
    EXPECT_EQ(ToLower("AbC"), "abc");
}

TEST(Text, SplitJoinReplace) {
    EXPECT_EQ(Split("1.5|3", '|'), (std::vector<std::string>{"1.5", "3"}));
    EXPECT_EQ(Split("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
    // The third argument drops empty pieces, including the one after the last separator.
    EXPECT_EQ(Split("a,,b,", ',', true), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Split("a::b", "::"), (std::vector<std::string>{"a", "b"}));
    // An empty text still yields one empty piece, not an empty list.
    EXPECT_EQ(Split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(Join({"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(Join({}, ", "), "");
    EXPECT_EQ(Replace("(1, 2, 3)", "(", ""), "1, 2, 3)");
    // Matches are taken from the left without overlap, so the first two letters become b and the
    // third remains. An empty search text changes nothing.
    EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
}

TEST(Text, Utf8) {
    std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
    // Ten bytes, from sequences of one, two, three and four bytes, count as four.
    EXPECT_EQ(Utf8Length(text), 4u);
    EXPECT_EQ(CodePoints(text), (std::vector<char32_t>{U'a', 0xE9, 0x20AC, 0x1F600}));
    std::string back;
    for (char32_t cp : CodePoints(text)) AppendUtf8(back, cp);
    EXPECT_EQ(back, text);
    // Malformed: a lone continuation byte, a truncated sequence, an overlong '/'.
    EXPECT_EQ(CodePoints("\x80x"), (std::vector<char32_t>{0xFFFD, U'x'}));
    // Each byte of a broken sequence gets its own replacement character, so two bytes give two.
    EXPECT_EQ(CodePoints("\xE2\x82"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
    EXPECT_EQ(CodePoints("\xC0\xAF"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
}

TEST(Text, ParseNumbers) {
    EXPECT_EQ(ParseInt(" -42 "), -42);
    EXPECT_EQ(ParseInt("+7"), 7);
    EXPECT_EQ(ParseInt("2147483647"), 2147483647);
    // One past the largest int is refused, not wrapped or clamped.
    for (const char* bad : {"", " ", "2147483648", "1.5", "12abc", "--1", "+-1", "0x10"}) {
        EXPECT_FALSE(ParseInt(bad)) << bad;
    }
    EXPECT_EQ(ParseInt64("9223372036854775807"), INT64_MAX);

    EXPECT_EQ(ParseDouble(" 1.5 "), 1.5);
    EXPECT_EQ(ParseDouble("-2.5e3"), -2500.0);
    EXPECT_EQ(ParseDouble(".5"), 0.5);
    EXPECT_EQ(ParseDouble("1e6"), 1e6);
    EXPECT_EQ(ParseDouble("-Infinity"), -HUGE_VAL);
    // NaN never equals itself, so it can't be compared like the others.
    EXPECT_TRUE(std::isnan(*ParseDouble("NaN")));
    // Unlike the integer parser, overflow succeeds and gives infinity.
    EXPECT_EQ(ParseDouble("1e999"), HUGE_VAL);
    for (const char* bad : {"", "abc", "1,5", "1.5|1", "inf", "0x1p3", "1.5.2"}) {
        EXPECT_FALSE(ParseDouble(bad)) << bad;
    }
    EXPECT_EQ(ParseFloat("0.1"), 0.1f);
}

TEST(Text, IsoDates) {
    using namespace std::chrono;
    DateTime t = *ParseIsoDate("2026-12-29T10:00:00Z");
    EXPECT_EQ(FormatIsoDate(t), "2026-12-29T10:00:00Z");
    EXPECT_EQ(t, sys_days(2026y / 12 / 29) + 10h);
    EXPECT_EQ(*ParseIsoDate("2026-12-29"), sys_days(2026y / 12 / 29));
    // The offset is subtracted: 12:30 at +02:30 is 10:00 UTC.
    EXPECT_EQ(*ParseIsoDate("2026-12-29T12:30+02:30"), sys_days(2026y / 12 / 29) + 10h);
    EXPECT_EQ(*ParseIsoDate("2026-12-29T10:00:00.1234567Z"), t + nanoseconds(123456700));
    // Extra digits are cut off, not rounded; rounding 123456789 ns to seven places would end in 8.
    EXPECT_EQ(FormatIsoDate(t + nanoseconds(123456789), 7), "2026-12-29T10:00:00.1234567Z");
    // Times before 1970 are negative counts, so the day must be found by rounding down, not toward
    // zero.
    EXPECT_EQ(FormatIsoDate(sys_days(1969y / 12 / 31) + 23h + 59min), "1969-12-31T23:59:00Z");
    // Days are checked against the calendar, so 30 February fails although 30 is a possible day
    // number.
    for (const char* bad : {"", "2026-13-01", "2026-02-30", "2026-12-29T25:00Z", "2026-12-29T10:00:00Q", "29/12/2026",
                            "2026-12-29T10:00:00."}) {
        EXPECT_FALSE(ParseIsoDate(bad)) << bad;
    }
}

TEST(Text, EventNames) {
    EXPECT_EQ(NormalizeEventName("Show AOA ads!"), "show_aoa_ads_");
    EXPECT_EQ(NormalizeEventName("enter_world"), "enter_world");
    // A run of other characters becomes a single underscore, at the ends as well.
    EXPECT_EQ(NormalizeEventName("  a--b  "), "_a_b_");
    EXPECT_EQ(NormalizeEventName("caf\xC3\xA9"), "caf_");  // bytes outside ASCII are one run
}

}  // namespace
}  // namespace clackrun
