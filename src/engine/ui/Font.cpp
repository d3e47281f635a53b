/*
 * Loads typefaces through FreeType and turns their characters into bitmaps in the shared UI atlas.
 * Find loads the shipped fonts on first use and searches a process-wide registry that owns the
 * fonts. GetGlyph answers from the font's cache, then from its fallback, and otherwise has
 * Rasterise draw and store the glyph. Glyphs, metrics and kerning share one face whose pixel size
 * is changing state, so each sets the size before reading.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/Installed.h"

#ifndef CLACKRUN_FONT_DISPLAY
#define CLACKRUN_FONT_DISPLAY ""
#endif
#ifndef CLACKRUN_FONT_SMALL
#define CLACKRUN_FONT_SMALL ""
#endif
#ifndef CLACKRUN_FONT_EMOJI
#define CLACKRUN_FONT_EMOJI ""
#endif

namespace clackrun {

namespace {

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) Log::Error("Fonts: FreeType did not start");
        return lib;
    }();
    return library;
}

struct Registry {
    std::vector<std::unique_ptr<Font>> fonts;
    bool shippedLoaded = false;
};

Registry& Fonts() {
    static Registry registry;
    return registry;
}

// The installed copy next to the program wins over the build machine's path.
std::string Locate(const char* builtPath) {
    std::filesystem::path built(builtPath);
    if (built.empty()) return {};
    std::filesystem::path installed = Installed::Find(std::filesystem::path("fonts") / built.filename());
    return installed.empty() ? built.string() : installed.string();
}

void LoadShipped() {
    Registry& r = Fonts();
    if (r.shippedLoaded) return;
    // Set before loading, so a font whose file is missing is not tried again on each Find.
    r.shippedLoaded = true;
    // Loaded first because the others take its pointer as their fallback; it may be null, which
    // GetGlyph checks.
    Font* emoji = Font::Load("emoji", Locate(CLACKRUN_FONT_EMOJI));
    for (auto [name, path] : {std::pair{"display", CLACKRUN_FONT_DISPLAY}, std::pair{"small", CLACKRUN_FONT_SMALL}}) {
        if (Font* f = Font::Load(name, Locate(path))) f->SetFallback(emoji);
    }
}

uint64_t Key(char32_t cp, int size, bool bold) {
    // Bit 0 holds bold, the size starts at bit 1 and the code point at bit 20. 'A' (65) at size 16
    // in bold gives 65 * 1048576 + 32 + 1 = 68157473.
    return static_cast<uint64_t>(cp) << 20 | static_cast<uint64_t>(size) << 1 | (bold ? 1 : 0);
}

}  // namespace

struct Font::Face {
    FT_Face face = nullptr;
    bool fixed = false;    // bitmap strikes only (the colour emoji font)
    int strikeSize = 0;    // pixels per em of the selected strike
    int currentSize = -1;  // the pixel size set on the face
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    // A fixed face keeps its one strike and reports success; Scale makes up the difference
    // afterwards. For other faces the size is set only when it changes.
    bool SetSize(int pixels) {
        if (fixed) return true;
        if (currentSize == pixels) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) return false;
        currentSize = pixels;
        return true;
    }
    // A strike of 128 pixels asked for at 32 gives 0.25; a scalable face is already at the asked
    // size and gives 1.
    float Scale(int pixels) const { return fixed && strikeSize > 0 ? static_cast<float>(pixels) / strikeSize : 1.0f; }
};

void Font::Describe(Type<Font>& type) {
    type.Field("name", &Font::name_);
}

Font::Font() = default;
Font::~Font() = default;

Font* Font::Find(std::string_view name) {
    LoadShipped();
    for (auto& f : Fonts().fonts) {
        if (f->name_ == name) return f.get();
    }
    return nullptr;
}

Font* Font::Default() {
    if (Font* f = Find("small")) return f;
    if (Font* f = Find("display")) return f;
    return nullptr;
}

Font* Font::Load(std::string name, const std::string& path) {
    FT_Library lib = Library();
    if (!lib || path.empty()) return nullptr;
    auto face = std::make_unique<Face>();
    if (FT_New_Face(lib, path.c_str(), 0, &face->face) != 0) {
        Log::Warning("Fonts: cannot read {} for \"{}\"", path, name);
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face->face) && face->face->num_fixed_sizes > 0) {
        face->fixed = true;
        FT_Select_Size(face->face, 0);
        face->strikeSize = face->face->available_sizes[0].height;
        if (face->face->size) face->strikeSize = static_cast<int>(face->face->size->metrics.y_ppem);
    }
    auto font = std::make_unique<Font>();
    font->name_ = std::move(name);
    font->face_ = std::move(face);
    Font* raw = font.get();
    Fonts().fonts.push_back(std::move(font));
    return raw;
}

bool Font::Has(char32_t cp) const {
    return face_ && FT_Get_Char_Index(face_->face, cp) != 0;
}

Font::LineMetrics Font::Metrics(int pixelSize) const {
    LineMetrics m;
    if (!face_) return m;
    const_cast<Face&>(*face_).SetSize(pixelSize);
    const FT_Size_Metrics& sm = face_->face->size->metrics;
    float scale = face_->Scale(pixelSize);
    // FreeType gives these in 64ths of a pixel, with the descender negative below the baseline:
    // -320 becomes 5.
    m.ascender = sm.ascender / 64.0f * scale;
    m.descender = -sm.descender / 64.0f * scale;
    m.lineHeight = sm.height / 64.0f * scale;
    return m;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) const {
    if (!face_ || !FT_HAS_KERNING(face_->face)) return 0;
    const_cast<Face&>(*face_).SetSize(pixelSize);
    FT_Vector k{};
    FT_Get_Kerning(face_->face, FT_Get_Char_Index(face_->face, left), FT_Get_Char_Index(face_->face, right),
                   FT_KERNING_DEFAULT, &k);
    return k.x / 64.0f;
}

const Font::Glyph& Font::GetGlyph(char32_t cp, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 256);
    auto it = glyphs_.find(Key(cp, pixelSize, bold));
    // References into the map stay valid as it grows, and no entry is erased, so callers may hold
    // the result.
    if (it != glyphs_.end()) return it->second;
    if (!Has(cp) && fallback_ && fallback_->Has(cp)) {
        const Glyph& g = fallback_->GetGlyph(cp, pixelSize, bold);
        // The copy under this font's own key saves asking the fallback again and keeps the
        // fallback as its source. Glyphs already cached do not follow a later SetFallback.
        return glyphs_[Key(cp, pixelSize, bold)] = g;
    }
    return Rasterise(cp, pixelSize, bold);
}

const Font::Glyph& Font::Rasterise(char32_t cp, int pixelSize, bool bold) {
    // The entry is made before anything can fail, so a glyph that cannot be drawn stays cached as
    // invalid instead of being tried at each request.
    Glyph& glyph = glyphs_[Key(cp, pixelSize, bold)];
    glyph.source = this;
    if (!face_ || !face_->SetSize(pixelSize)) return glyph;
    FT_Face f = face_->face;
    FT_UInt index = FT_Get_Char_Index(f, cp);
    FT_Int32 flags = FT_LOAD_DEFAULT | (face_->fixed ? FT_LOAD_COLOR : FT_LOAD_NO_BITMAP);
    if (FT_Load_Glyph(f, index, flags) != 0) return glyph;
    // The strength is in 64ths of a pixel: size 48 gives 128, or 2 pixels. Bitmap glyphs have no
    // outline and stay as they are.
    if (bold && f->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        // A synthetic bold: thicken the outline by a twenty-fourth of the size.
        FT_Outline_Embolden(&f->glyph->outline, pixelSize * 64 / 24);
        f->glyph->metrics.horiAdvance += pixelSize * 64 / 24;
    }
    if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    const FT_Bitmap& bm = f->glyph->bitmap;
    float scale = face_->Scale(pixelSize);
    glyph.valid = true;
    glyph.advance = f->glyph->advance.x / 64.0f * scale;
    int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    if (w == 0 || h == 0) return glyph;  // a space: advance only

    // Store bottom row first. Colour bitmaps are scaled to the asked size with a
    // box filter; coverage bitmaps become white with alpha.
    int outW = w, outH = h;
    if (bm.pixel_mode == FT_PIXEL_MODE_BGRA) {
        outW = std::max(1, static_cast<int>(std::lround(w * scale)));
        outH = std::max(1, static_cast<int>(std::lround(h * scale)));
        glyph.color = true;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(outW) * outH * 4);
    for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
            uint8_t* out = &rgba[(static_cast<size_t>(outH - 1 - y) * outW + x) * 4];
            if (bm.pixel_mode == FT_PIXEL_MODE_BGRA) {
                // Each output pixel averages a block of source pixels: going from 136 columns to
                // 34, column 1 covers 4 up to but not including 8. The max keeps the block at
                // least one pixel wide when enlarging, so n is not zero.
                int x0 = x * w / outW, x1 = std::max(x0 + 1, (x + 1) * w / outW);
                int y0 = y * h / outH, y1 = std::max(y0 + 1, (y + 1) * h / outH);
                uint32_t sum[4] = {0, 0, 0, 0}, n = 0;
                for (int sy = y0; sy < y1; ++sy) {
                    for (int sx = x0; sx < x1; ++sx) {
                        const uint8_t* p = bm.buffer + sy * bm.pitch + sx * 4;
                        for (int c = 0; c < 4; ++c) sum[c] += p[c];
                        ++n;
                    }
                }
                uint32_t a = sum[3] / n;
                // Premultiplied BGRA to straight RGBA.
                auto unpremul = [a](uint32_t v) {
                    // The averages are of premultiplied values, so transparent pixels add no
                    // colour. With v 64 and a 128 this gives 127; the min stops a value above its
                    // alpha from wrapping.
                    return static_cast<uint8_t>(a ? std::min(255u, v * 255 / (a * 1)) : 0);
                };
                out[0] = unpremul(sum[2] / n);
                out[1] = unpremul(sum[1] / n);
                out[2] = unpremul(sum[0] / n);
                out[3] = static_cast<uint8_t>(a);
            } else {
                uint8_t coverage = 0;
                if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                    coverage = bm.buffer[y * bm.pitch + x];
                } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                    // One bit per pixel, highest bit first: x = 10 is byte 1, mask 0x20.
                    coverage = (bm.buffer[y * bm.pitch + x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
                }
                out[0] = out[1] = out[2] = 255;
                out[3] = coverage;
            }
        }
    }
    UiAtlas& atlas = UiAtlas::Shared();
    glyph.region = atlas.Allocate(outW, outH);
    // A zero width is treated as a failed allocation: the glyph turns invalid but keeps its
    // advance.
    if (glyph.region.width == 0) {
        glyph.valid = false;
        return glyph;
    }
    atlas.Write(glyph.region, rgba.data());
    glyph.size = {static_cast<float>(outW), static_cast<float>(outH)};
    // bitmap_top is the height of the top edge above the baseline, so taking off the rows gives
    // the bottom edge: top 12 with 15 rows is 3 pixels below.
    glyph.offset = {f->glyph->bitmap_left * scale, (f->glyph->bitmap_top - h) * scale};
    return glyph;
}

}  // namespace clackrun
