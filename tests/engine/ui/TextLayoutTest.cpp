/*
 * Lays out strings with fonts looked up by name and checks the lines, glyph boxes, colours and
 * sizes that come back. Build takes the text, the settings and a box, and no canvas or scene is
 * needed. Glyph widths depend on the font, so the tests measure a word first, compare two results
 * or allow a tolerance instead of fixing exact positions.
 */
#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiMesh.h"

namespace clackrun {
namespace {

TextSettings Small(float size = 20) {
    TextSettings s;
    s.font = Font::Find("small");
    s.size = size;
    return s;
}

TEST(TextLayoutTest, ShippedFontsLoadAndEmojiComeFromTheFallback) {
    for (const char* name : {"display", "small", "emoji"}) EXPECT_NE(Font::Find(name), nullptr) << name;
    Font& small = *Font::Find("small");
    // The small font must lack this character, or the lookup below would not reach the fallback.
    EXPECT_FALSE(small.Has(U'\U0001F680'));
    const Font::Glyph& rocket = small.GetGlyph(U'\U0001F680', 32);
    ASSERT_TRUE(rocket.valid);
    EXPECT_TRUE(rocket.color);
    EXPECT_EQ(rocket.source, Font::Find("emoji"));
    EXPECT_NEAR(rocket.size.y, 32, 6);  // scaled from the bitmap strike
}

TEST(TextLayoutTest, WrapsAtWordsAndKeepsLongWordsWhole) {
    TextSettings s = Small();
    float one = TextLayout::Preferred("keycap", s).x;
    // 2.2 words of width hold two words and the space between them, but not a third.
    TextLayoutResult r = TextLayout::Build("keycap keycap keycap", s, {one * 2.2f, 1000});
    EXPECT_EQ(r.lines, (std::vector<std::string>{"keycap keycap", "keycap"}));
    // A word wider than the box breaks between letters rather than overflowing forever.
    r = TextLayout::Build("keycapkeycap", s, {one, 1000});
    EXPECT_EQ(r.lines.size(), 2u);
    // Explicit breaks always break; no-wrap keeps one line per break.
    s.horizontalOverflow = TextOverflow::Overflow;
    // A box one unit wide would break this text everywhere if wrapping were still on.
    r = TextLayout::Build("a b c\nd", s, {1, 1000});
    EXPECT_EQ(r.lines, (std::vector<std::string>{"a b c", "d"}));
}

TEST(TextLayoutTest, RichTextColoursRunsAndSizesAndLeavesUnknownTagsAsText) {
    TextSettings s = Small();
    s.color = {1, 1, 1, 1};
    TextLayoutResult r = TextLayout::Build("a<color=#ff0000>bc</color>d<size=40>e</size>", s, {1000, 1000});
    // Tags give no glyphs, so only the five letters count.
    ASSERT_EQ(r.glyphs.size(), 5u);
    EXPECT_EQ(r.glyphs[0].color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(r.glyphs[1].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(r.glyphs[2].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(r.glyphs[3].color, glm::vec4(1, 1, 1, 1));
    EXPECT_GT(r.glyphs[4].hi.y - r.glyphs[4].lo.y, (r.glyphs[3].hi.y - r.glyphs[3].lo.y) * 1.5f);
    // A known tag is dropped. An unknown tag, or a colour that does not parse, stays in the text.
    EXPECT_EQ(TextLayout::Plain("<b>x</b><wave>y</wave><color=#zz>z"), "x<wave>y</wave><color=#zz>z");
    glm::vec4 c;
    EXPECT_TRUE(TextLayout::ParseColor("#11223380", c));
    // The last two of eight digits are alpha, and hexadecimal 80 is 128.
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
}

TEST(TextLayoutTest, AlignmentAutoSizeAndTruncation) {
    TextSettings s = Small();
    s.alignment = TextAnchor::MiddleRight;
    TextLayoutResult r = TextLayout::Build("hi", s, {300, 100});
    ASSERT_FALSE(r.glyphs.empty());
    EXPECT_NEAR(r.glyphs.back().hi.x, 300, 3);
    float middle = (r.glyphs[0].lo.y + r.glyphs[0].hi.y) / 2;
    EXPECT_NEAR(middle, 50, 8);

    s.autoSize = true;
    s.minSize = 8;
    s.maxSize = 200;
    r = TextLayout::Build("Speed", s, {120, 200});
    EXPECT_LE(r.size.x, 120);
    EXPECT_GT(r.fontSize, 20);
    EXPECT_LT(r.fontSize, 200);
    // Only the width has doubled, so a larger size shows that width was the limit before.
    TextLayoutResult bigger = TextLayout::Build("Speed", s, {240, 200});
    EXPECT_GT(bigger.fontSize, r.fontSize);

    // Auto-size could shrink the text to fit. At a fixed size of 20 a box 30 high has room for one
    // line, and fits reports that the rest was cut.
    s.autoSize = false;
    r = TextLayout::Build("one\ntwo\nthree", s, {300, 30});
    EXPECT_EQ(r.lines.size(), 1u);
    EXPECT_FALSE(r.fits);
}

}  // namespace
}  // namespace clackrun
