#pragma once
// A small built-in font drawn from 5 x 7 cell patterns with round strokes. It gives
// the keycap letters and world text a face without any font file. Layer i of the
// letter array is glyph i: A..Z are 0..25, then 0..9 and a few signs.
#include "engine/render/Texture.h"

#include <memory>
#include <string_view>

namespace clackrun {

class BitmapFont {
public:
    static constexpr int kGlyphCount = 48;
    // The layer of a character, or -1 for a space or a character with no glyph.
    // Lower-case letters share the capitals.
    static int GlyphIndex(char c);
    // Glyph coverage in alpha over white, size x size texels a layer.
    static std::shared_ptr<TextureArray> MakeLetterArray(int size = 64);
    // Advance of one glyph as a share of its height.
    static constexpr float kAdvance = 0.72f;
    static float TextWidth(std::string_view text, float height) { return text.size() * kAdvance * height; }
};

}  // namespace clackrun
