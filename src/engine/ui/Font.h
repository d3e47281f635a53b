#pragma once
// A typeface, rasterised on demand into the shared UI atlas. The game ships three:
// "display" for titles, "small" for body text and "emoji" for colour icons; a
// glyph missing from a font comes from its fallback (the emoji font by default).
// Fonts are assets: they live for the process, so a raw pointer to one stays valid.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Type.h"
#include "engine/ui/UiAtlas.h"

namespace clackrun {

class Font final : public Object {
public:
    struct Glyph {
        bool valid = false;
        bool color = false;  // a colour bitmap: not tinted and not outlined
        AtlasRegion region;
        glm::vec2 offset{0};           // lower-left of the bitmap from the pen on the baseline, pixels
        glm::vec2 size{0};             // drawn size in pixels (a colour bitmap may be scaled)
        float advance = 0;             // pixels
        const Font* source = nullptr;  // the font that drew it (self or a fallback)
    };
    struct LineMetrics {
        float ascender = 0;    // pixels above the baseline
        float descender = 0;   // pixels below it, positive
        float lineHeight = 0;  // baseline to baseline
    };

    static void Describe(Type<Font>& type);

    // A font by asset name; the three shipped fonts load on first use. Null when
    // unknown or its file is missing.
    static Font* Find(std::string_view name);
    // "small", or null when no font can be loaded at all.
    static Font* Default();
    // Registers a font file under a name (replacing none). Null if it cannot be read.
    static Font* Load(std::string name, const std::string& path);

    Font();
    ~Font() override;

    const std::string& Name() const { return name_; }
    bool Has(char32_t codepoint) const;
    // Rasterises on first use. Sizes are whole pixels, 1..256.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize, bool bold = false);
    LineMetrics Metrics(int pixelSize) const;
    float Kerning(char32_t left, char32_t right, int pixelSize) const;
    void SetFallback(Font* fallback) { fallback_ = fallback; }

private:
    struct Face;
    const Glyph& Rasterise(char32_t codepoint, int pixelSize, bool bold);

    std::string name_;
    std::unique_ptr<Face> face_;
    Font* fallback_ = nullptr;
    std::unordered_map<uint64_t, Glyph> glyphs_;
};

}  // namespace clackrun
