/*
 * Turns text into positioned glyphs in three stages. Parse strips the tags and gives each
 * character a style, Measure looks up glyphs and breaks the characters into lines, and Build
 * aligns those lines in the rectangle and emits the drawable glyphs. Plain needs only the first
 * stage and Preferred the first two. The stages share character indices, and with auto size Build
 * repeats Measure for each trial size before the final run.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Strings.h"
#include "engine/ui/Font.h"

namespace clackrun {

namespace {

struct Style {
    glm::vec4 color{1};
    float size = 0;  // 0: the label's size
    bool bold = false;
};

struct Char {
    char32_t cp;
    Style style;
    size_t byte;  // start in the plain text
};

// Splits text into characters with their style, reading tags when asked.
std::vector<Char> Parse(std::string_view text, const TextSettings& settings) {
    std::vector<Char> out;
    // The bottom entry is the label's own style and is never popped, because the stack grows and
    // shrinks together with open, which starts empty. So stack.back() is valid throughout.
    std::vector<Style> stack{Style{settings.color, 0, false}};
    std::vector<std::string> open;
    size_t plainBytes = 0;
    for (size_t i = 0; i < text.size();) {
        if (settings.richText && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                Style next = stack.back();
                bool understood = true;
                bool closing = !tag.empty() && tag[0] == '/';
                if (closing) {
                    std::string_view name = tag.substr(1);
                    // Only the innermost open tag can be closed. Any other known name is swallowed
                    // without changing the style, and an unknown one stays as text.
                    if (!open.empty() && open.back() == name) {
                        open.pop_back();
                        stack.pop_back();
                    } else {
                        understood = name == "b" || name == "i" || name == "color" || name == "size";
                    }
                } else if (tag == "b") {
                    next.bold = true;
                } else if (tag == "i") {
                } else if (tag.starts_with("color=")) {
                    std::string_view value = tag.substr(6);
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                        value = value.substr(1, value.size() - 2);
                    understood = TextLayout::ParseColor(value, next.color);
                } else if (tag.starts_with("size=")) {
                    std::string number(tag.substr(5));
                    char* end = nullptr;
                    float v = std::strtof(number.c_str(), &end);
                    understood = end && end != number.c_str() && v > 0;
                    next.size = v;
                } else {
                    understood = false;
                }
                if (understood) {
                    // An opening tag pushes even when it changes nothing, as i does, so that its
                    // closing tag has an entry to pop.
                    if (!closing) {
                        open.emplace_back(tag.substr(0, tag.find('=')));
                        stack.push_back(next);
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        size_t start = i;
        char32_t cp = Strings::NextCodePoint(text, i);
        // Variation selectors only choose a glyph's style; no font draws them.
        if (cp < 0xFE00 || cp > 0xFE0F) out.push_back({cp, stack.back(), plainBytes});
        plainBytes += i - start;
    }
    return out;
}

struct Line {
    size_t begin = 0, end = 0;  // chars [begin, end), trailing spaces excluded from width
    float width = 0;
    float ascender = 0, descender = 0, height = 0;
};

// The first three arrays run parallel to the characters; a newline has no glyph and a zero
// advance.
struct Measured {
    std::vector<float> advance;
    std::vector<const Font::Glyph*> glyph;
    std::vector<float> scale;  // units per glyph pixel
    std::vector<Line> lines;
    float height = 0;
    float width = 0;
};

Measured Measure(const std::vector<Char>& chars, Font& font, const TextSettings& s, float baseSize, float wrapWidth) {
    Measured m;
    m.advance.resize(chars.size());
    m.glyph.resize(chars.size());
    m.scale.resize(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        // A size tag wins over baseSize, so auto size changes only text without one.
        float size = chars[i].style.size > 0 ? chars[i].style.size : baseSize;
        // Glyphs are fetched at whole pixel sizes and scaled back to units: size 10 at 1.25 pixels
        // per unit is 12.5, fetched at 13 with k = 10 / 13. Text needing more than 256 pixels is a
        // stretched 256-pixel glyph.
        int pixels = std::clamp(static_cast<int>(std::lround(size * s.pixelsPerUnit)), 1, 256);
        float k = size / pixels;
        m.scale[i] = k;
        if (chars[i].cp == '\n') continue;
        const Font::Glyph& g = font.GetGlyph(chars[i].cp, pixels, chars[i].style.bold);
        // The pointers are used until Build has placed the glyphs, so the font must not move or
        // free a glyph on later lookups.
        m.glyph[i] = &g;
        m.advance[i] = g.advance * k;
        // The pair's kerning goes on the earlier character, so line widths and glyph placement
        // both pick it up from advance alone.
        if (i > 0 && chars[i - 1].cp != '\n')
            m.advance[i - 1] += font.Kerning(chars[i - 1].cp, chars[i].cp, pixels) * k;
    }
    auto isSpace = [&](size_t i) { return chars[i].cp == ' ' || chars[i].cp == '\t'; };
    auto finish = [&](size_t begin, size_t end) {
        Line line{begin, end};
        size_t visibleEnd = end;
        while (visibleEnd > begin && isSpace(visibleEnd - 1)) --visibleEnd;
        for (size_t i = begin; i < visibleEnd; ++i) line.width += m.advance[i];
        float size = baseSize;
        bool any = false;
        for (size_t i = begin; i < end; ++i) {
            float cs = chars[i].style.size > 0 ? chars[i].style.size : baseSize;
            // The largest character sets the line's metrics, and the first one replaces baseSize,
            // so a line of only small text is low. An empty line keeps baseSize.
            size = any ? std::max(size, cs) : cs;
            any = true;
        }
        int pixels = std::clamp(static_cast<int>(std::lround(size * s.pixelsPerUnit)), 1, 256);
        Font::LineMetrics lm = font.Metrics(pixels);
        float k = size / pixels;
        line.ascender = lm.ascender * k;
        line.descender = lm.descender * k;
        line.height = lm.lineHeight * k * s.lineSpacing;
        m.lines.push_back(line);
    };
    size_t begin = 0;
    float width = 0;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].cp == '\n') {
            finish(begin, i);
            begin = i + 1;
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        // A space never starts a new line; it may hang past the edge, and finish leaves it out of
        // the width if it ends the line.
        if (isSpace(i)) {
            lastSpace = i;
            width += m.advance[i];
            continue;
        }
        // With wrapWidth 50 and advances of 10, "aaa bbb" overflows at its second b: the line ends
        // after the space with width 30, and the first b carries over as width 10. Where the line
        // has no space, the word is split before this character, and i > begin keeps at least one
        // character on a line however narrow.
        if (wrapWidth > 0 && width + m.advance[i] > wrapWidth + 1e-3f && i > begin) {
            size_t breakAt = lastSpace != SIZE_MAX && lastSpace >= begin ? lastSpace + 1 : i;
            finish(begin, breakAt);
            begin = breakAt;
            width = 0;
            for (size_t j = begin; j < i; ++j) width += m.advance[j];
            lastSpace = SIZE_MAX;
        }
        width += m.advance[i];
    }
    // Runs for empty text too, so there is at least one line, and a final newline adds an empty
    // one.
    finish(begin, chars.size());
    for (const Line& l : m.lines) {
        m.height += l.height;
        m.width = std::max(m.width, l.width);
    }
    return m;
}

}  // namespace

bool TextLayout::ParseColor(std::string_view text, glm::vec4& out) {
    static const std::pair<const char*, glm::vec4> names[] = {
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},         {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
    for (auto& [name, value] : names) {
        if (text == name) {
            out = value;
            return true;
        }
    }
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    uint32_t v = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) return false;
        v = v << 4 | static_cast<uint32_t>(d);
    }
    // Six digits get full alpha: #FF8000 becomes 0xFF8000FF, about (1, 0.5, 0, 1).
    if (text.size() == 7) v = v << 8 | 0xff;
    out =
        glm::vec4((v >> 24 & 0xff) / 255.0f, (v >> 16 & 0xff) / 255.0f, (v >> 8 & 0xff) / 255.0f, (v & 0xff) / 255.0f);
    return true;
}

std::string TextLayout::Plain(std::string_view text, bool richText) {
    TextSettings s;
    s.richText = richText;
    std::string out;
    for (const Char& c : Parse(text, s)) Strings::AppendUtf8(out, c.cp);
    return out;
}

glm::vec2 TextLayout::Preferred(std::string_view text, const TextSettings& settings) {
    Font* font = settings.font ? settings.font : Font::Default();
    if (!font) return {0, 0};
    std::vector<Char> chars = Parse(text, settings);
    // Measures at settings.size even with auto size on; a wrap width of 0 leaves newlines as the
    // only breaks.
    Measured m = Measure(chars, *font, settings, settings.size, 0);
    return {m.width, m.height};
}

TextLayoutResult TextLayout::Build(std::string_view text, const TextSettings& settings, glm::vec2 rectSize) {
    TextLayoutResult result;
    Font* font = settings.font ? settings.font : Font::Default();
    result.fontSize = settings.size;
    if (!font) return result;
    std::vector<Char> chars = Parse(text, settings);
    float wrap = settings.horizontalOverflow == TextOverflow::Wrap ? std::max(rectSize.x, 0.0f) : 0;
    // Measure takes 0 as no wrapping, so a rectangle without width needs a tiny positive one to
    // keep wrapping.
    if (settings.horizontalOverflow == TextOverflow::Wrap && wrap <= 0) wrap = 1e-3f;

    float size = settings.size;
    Measured m;
    if (settings.autoSize) {
        // The largest whole size that fits both ways.
        int lo = static_cast<int>(std::ceil(settings.minSize)), hi = static_cast<int>(std::floor(settings.maxSize));
        if (hi < lo) hi = lo;
        // If no size fits, the smallest is used. From 10 to 40 the search tries 25 first, then 33
        // or 17; it relies on a larger size never fitting where a smaller one fails.
        int best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            Measured trial = Measure(chars, *font, settings, static_cast<float>(mid), wrap);
            bool fits = trial.height <= rectSize.y + 1e-3f && (wrap > 0 || trial.width <= rectSize.x + 1e-3f);
            if (fits && wrap > 0) fits = trial.width <= rectSize.x + 1e-3f;
            if (fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    m = Measure(chars, *font, settings, size, wrap);
    result.fontSize = size;

    // Drop lines below the rectangle when truncating, always keeping the first.
    size_t shown = m.lines.size();
    if (settings.verticalOverflow == TextVerticalOverflow::Truncate) {
        float used = 0;
        for (size_t i = 0; i < m.lines.size(); ++i) {
            used += m.lines[i].height;
            if (used > rectSize.y + 1e-3f && i > 0) {
                shown = i;
                result.fits = false;
                break;
            }
        }
    }
    float blockHeight = 0;
    for (size_t i = 0; i < shown; ++i) blockHeight += m.lines[i].height;
    if (m.width > rectSize.x + 1e-3f) result.fits = false;
    result.size = {m.width, blockHeight};

    // Relies on TextAnchor listing left, centre, right within upper, middle, lower: MiddleRight is
    // 5, so hx is 1 and vy is 0.5.
    int align = static_cast<int>(settings.alignment);
    float hx = (align % 3) * 0.5f;         // 0 left, 0.5 centre, 1 right
    float vy = 1.0f - (align / 3) * 0.5f;  // 1 upper, 0.5 middle, 0 lower
    // Here y points up. A block of 40 in a height of 100 starts at 100 when upper, 70 in the
    // middle and 40 when lower.
    float top = rectSize.y - (rectSize.y - blockHeight) * (1.0f - vy);
    float y = top;
    for (size_t li = 0; li < shown; ++li) {
        const Line& line = m.lines[li];
        // The baseline sits the ascender below the line's top, with the extra
        // spacing shared evenly above and below.
        float natural = line.ascender + line.descender;
        // The descender counts as a positive depth: ascender 20, descender 5 and height 30 put the
        // baseline 22.5 below y.
        float baseline = y - line.ascender - (line.height - natural) * 0.5f;
        float x = (rectSize.x - line.width) * hx;
        std::string visible;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Font::Glyph* g = m.glyph[i];
            if (!g) continue;
            Strings::AppendUtf8(visible, chars[i].cp);
            // A glyph without a picture still joins the line's text and moves x.
            if (g->valid && g->region.width > 0) {
                float k = m.scale[i];
                TextGlyph out;
                out.lo = {x + g->offset.x * k, baseline + g->offset.y * k};
                out.hi = out.lo + g->size * k;
                out.region = g->region;
                // A colour glyph keeps its own colours and takes only the alpha, so it still fades
                // with the text.
                out.color = g->color ? glm::vec4(1, 1, 1, chars[i].style.color.a) : chars[i].style.color;
                out.colorBitmap = g->color;
                out.codepoint = chars[i].cp;
                result.glyphs.push_back(out);
            }
            x += m.advance[i];
        }
        while (!visible.empty() && visible.back() == ' ') visible.pop_back();
        result.lines.push_back(std::move(visible));
        y -= line.height;
    }
    return result;
}

}  // namespace clackrun
