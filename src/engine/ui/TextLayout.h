#pragma once
// Turns a label's text into placed glyphs: rich-text tags, word wrap, line
// spacing, alignment, overflow and auto size. Works in canvas units and knows
// nothing of the scene, so the UI component and tests share it.
//
// Tags: <b>..</b>, <i>..</i> (kept as plain), <color=#RRGGBB> or #RRGGBBAA or a
// colour name, <size=N> (canvas units), each closed by its </tag>. A tag that
// is not understood is shown as text.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiAtlas.h"

namespace clackrun {

class Font;

enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class TextOverflow : uint8_t {
    Wrap,      // lines break at the rectangle's width
    Overflow,  // lines run past it
};

enum class TextVerticalOverflow : uint8_t {
    Truncate,  // lines that do not fit are dropped (the first is always kept)
    Overflow,
};

struct TextSettings {
    Font* font = nullptr;  // null: Font::Default()
    float size = 24;       // canvas units
    glm::vec4 color{1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;  // times the font's line height
    TextOverflow horizontalOverflow = TextOverflow::Wrap;
    TextVerticalOverflow verticalOverflow = TextVerticalOverflow::Truncate;
    bool autoSize = false;  // the largest whole size in min..max that fits
    float minSize = 10;
    float maxSize = 40;
    float pixelsPerUnit = 1;  // screen pixels a canvas unit covers, for sharp glyphs
};

struct TextGlyph {
    glm::vec2 lo{0}, hi{0};  // canvas units from the rectangle's lower-left corner
    AtlasRegion region;
    glm::vec4 color{1};
    bool colorBitmap = false;
    char32_t codepoint = 0;
};

struct TextLayoutResult {
    std::vector<TextGlyph> glyphs;
    std::vector<std::string> lines;  // the visible text of each line, tags removed
    glm::vec2 size{0};               // of the laid-out block
    float fontSize = 0;              // the size used (auto size may change it)
    bool fits = true;                // false when lines were dropped or ran past the width
};

class TextLayout {
public:
    static TextLayoutResult Build(std::string_view text, const TextSettings& settings, glm::vec2 rectSize);
    // The block's size with no wrapping: the preferred size of a label.
    static glm::vec2 Preferred(std::string_view text, const TextSettings& settings);
    // The text with rich-text tags removed.
    static std::string Plain(std::string_view text, bool richText = true);
    static bool ParseColor(std::string_view text, glm::vec4& out);
};

}  // namespace clackrun
