/*
 * Turns images and texts into coloured, textured quads in a UiMesh, and tests whether a screen
 * point hits an element. Both Populate methods follow one path: they take the local rectangle,
 * build a Mapper from the RectTransform, set the mesh state to the shared atlas and the context's
 * clip, then pass local boxes to Quad, which maps corners to screen pixels and region fractions to
 * atlas UVs. The final colour is the element's colour times tint, with alpha also multiplied by
 * the context's. Radial fills bypass Quad and build their own fan. Text keeps its last layout in a
 * cache and rebuilds it only when an input changes.
 */
#include "engine/ui/Graphic.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiMesh.h"

namespace clackrun {

void Graphic::Describe(Type<Graphic>& type) {
    type.Base<Component>().Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform& Graphic::GetRect() const {
    return EnsureRect(Owner());
}

void Graphic::OnCreate() {
    EnsureRect(Owner());
}

// The rectangle is tested first, then the filters on this object and on every ancestor up to the
// root. One enabled filter that refuses the point is enough to miss, so a filter on a parent
// covers its whole subtree. raycastTarget is not read here.
bool Graphic::HitTest(glm::vec2 screen) const {
    if (!GetRect().ContainsScreenPoint(screen)) return false;
    for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            if (auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get()); filter && c->IsActiveAndEnabled()) {
                if (!filter->IsRaycastLocationValid(screen)) return false;
            }
        }
    }
    return true;
}

namespace {

// Local points to screen pixels, turned about the pivot by the element's own
// rotation about z (counter-clockwise for positive angles). The placement and
// the canvas scale are taken once, not for every quad of a text.
struct Mapper {
    explicit Mapper(const RectTransform& r) : placement(r.Placement()), scale(r.ScaleFactor()) {
        // The turned x axis gives the sine and cosine directly: a quarter turn about z takes (1,
        // 0, 0) to (0, 1, 0), so cos is 0 and sin is 1.
        glm::vec3 x = r.GetTransform().LocalRotation() * glm::vec3(1, 0, 0);
        float length = std::sqrt(x.x * x.x + x.y * x.y);
        // Tilts about x or y can shorten the projected axis, so it is normalised, and a length
        // near zero is refused before the division. With no y part the element counts as unturned
        // and keeps the plain AddQuad path.
        if (length > 1e-6f && std::isfinite(length) && std::abs(x.y) > 1e-6f) {
            cos = x.x / length;
            sin = x.y / length;
            rotated = true;
            // Local coordinates are measured from the pivot, so local (0, 0) is the pivot itself.
            // Screen reads this value, so it must be set before any point is mapped.
            pivot = Unturned({0, 0});
        }
    }
    glm::vec2 Unturned(glm::vec2 local) const { return placement.Apply(local) * scale; }
    glm::vec2 Screen(glm::vec2 local) const {
        glm::vec2 p = Unturned(local);
        if (!rotated) return p;
        glm::vec2 d = p - pivot;
        return pivot + glm::vec2(d.x * cos - d.y * sin, d.x * sin + d.y * cos);
    }

    UiPlacement placement;
    float scale;
    bool rotated = false;
    float cos = 1, sin = 0;
    glm::vec2 pivot{0};
};

// t runs from 0 to 1 across the region and is turned into a position in the atlas, in the units of
// the region's x and width.
glm::vec2 RegionUV(const AtlasRegion& r, glm::vec2 t) {
    const UiAtlas& atlas = UiAtlas::Shared();
    return atlas.UV(r.x + t.x * r.width, r.y + t.y * r.height);
}

void Quad(UiMesh& mesh, const Mapper& map, glm::vec2 lo, glm::vec2 hi, const AtlasRegion& region, glm::vec2 tLo,
          glm::vec2 tHi, glm::vec4 color) {
    // Empty boxes are dropped here, so callers may pass them freely: a nine-slice with a zero left
    // border simply loses its left column.
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    glm::vec2 uvLo = RegionUV(region, tLo), uvHi = RegionUV(region, tHi);
    if (!map.rotated) {
        mesh.AddQuad(map.Screen(lo), map.Screen(hi), uvLo, uvHi, color);
        return;
    }
    uint32_t packed = UiMesh::PackColor(color);
    // Two opposite corners cannot describe a turned box, so all four are mapped one by one, in
    // order around the box from lo. Each keeps the UV it would have unturned.
    mesh.AddFan({{map.Screen(lo), uvLo, packed},
                 {map.Screen({hi.x, lo.y}), {uvHi.x, uvLo.y}, packed},
                 {map.Screen(hi), uvHi, packed},
                 {map.Screen({lo.x, hi.y}), {uvLo.x, uvHi.y}, packed}});
}

}  // namespace

void Image::Describe(Type<Image>& type) {
    type.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCenter", &Image::fillCenter)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Action("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetNativeSize() {
    if (Sprite* s = sprite.Get()) GetRect().SetSize(s->Size());
}

// The field is public and can also be set without this method, so Populate clamps it again before
// use.
void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Populate(UiMesh& mesh, const UiDrawContext& context) {
    RectTransform& rt = GetRect();
    UiRect r = rt.LocalRect();
    if (r.Empty()) return;
    glm::vec4 c = color * tint;
    c.a *= context.alpha;
    if (c.a <= 0) return;
    Sprite* s = sprite.Get();
    // Without a sprite the atlas's white region is used, so the quad shows the plain colour
    // through the same drawing path.
    AtlasRegion region = s ? s->Region() : UiAtlas::Shared().White();
    Mapper map{rt};
    // Set after the early returns, so an empty or fully transparent image leaves the mesh
    // untouched, and before any quad is added.
    mesh.SetState(UiAtlas::Shared().Id(), context.clip);

    glm::vec2 lo = r.min, hi = r.Max();
    // The size checks keep the ratio and the divisions by it finite.
    if (preserveAspect && s && type != ImageType::Sliced && s->Size().x > 0 && s->Size().y > 0) {
        float ratio = s->Size().x / s->Size().y;
        glm::vec2 size = r.size;
        // The side that is too long is cut. A square sprite in a 200 by 100 rectangle has ratio 1,
        // and 2 > 1, so the width becomes 100.
        if (size.x / size.y > ratio) {
            size.x = size.y * ratio;
        } else {
            size.y = size.x / ratio;
        }
        // The room left over is shared out by the pivot: 100 spare units with pivot x 0.5 put 50
        // on each side, with pivot x 0 all of it on the right.
        lo = r.min + (r.size - size) * rt.Pivot();
        hi = lo + size;
    }

    // A sliced image without a sprite or border falls through to the single stretched quad below.
    if (type == ImageType::Sliced && s && s->HasBorder()) {
        glm::vec4 b = s->Border();  // left, bottom, right, top in pixels = canvas units
        glm::vec2 spriteSize = s->Size();
        glm::vec2 size = hi - lo;
        // Borders shrink together when the rectangle is smaller than they are.
        float kx = b.x + b.z > size.x ? size.x / (b.x + b.z) : 1.0f;
        float ky = b.y + b.w > size.y ? size.y / (b.y + b.w) : 1.0f;
        // Four cuts per axis bound the three cells. With width 30, left border 20 and right border
        // 40, kx is 0.5, so the borders take 10 and 20 and the middle column has no width left.
        float xs[4] = {lo.x, lo.x + b.x * kx, hi.x - b.z * kx, hi.x};
        float ys[4] = {lo.y, lo.y + b.y * ky, hi.y - b.w * ky, hi.y};
        // The texture cuts ignore kx and ky, so a shrunken border shows its whole artwork squeezed
        // rather than cropped.
        float us[4] = {0, b.x / spriteSize.x, 1 - b.z / spriteSize.x, 1};
        float vs[4] = {0, b.y / spriteSize.y, 1 - b.w / spriteSize.y, 1};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !fillCenter) continue;
                Quad(mesh, map, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, region, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                     c);
            }
        }
        return;
    }

    if (type != ImageType::Filled) {
        Quad(mesh, map, lo, hi, region, {0, 0}, {1, 1}, c);
        return;
    }

    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        glm::vec2 qLo = lo, qHi = hi, tLo{0, 0}, tHi{1, 1};
        float span = hi[axis] - lo[axis];
        // The box and the texture are cut by the same fraction, so the sprite is uncovered, not
        // squashed. With a span of 100 and amount 0.25, origin 0 draws 0 to 25 with texture 0 to
        // 0.25; any other origin draws 75 to 100 with texture 0.75 to 1.
        if (fillOrigin == 0) {
            qHi[axis] = lo[axis] + span * amount;
            tHi[axis] = amount;
        } else {
            qLo[axis] = hi[axis] - span * amount;
            tLo[axis] = 1 - amount;
        }
        Quad(mesh, map, qLo, qHi, region, tLo, tHi, c);
        return;
    }

    // Radial: a fan from the centre over the swept part of the rectangle's edge.
    if (amount >= 1) {
        Quad(mesh, map, lo, hi, region, {0, 0}, {1, 1}, c);
        return;
    }
    glm::vec2 center = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    static const glm::vec2 origins[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // bottom, right, top, left
    // Clamped because fillOrigin is a plain int used as an index into a table of four.
    glm::vec2 from = origins[std::clamp(fillOrigin, 0, 3)];
    float sign = fillClockwise ? 1.0f : -1.0f;
    // The swept direction, pushed out to the rectangle's edge (the unit square).
    auto edgePoint = [&](float turns) {
        float a = turns * 2 * std::numbers::pi_v<float> * sign;
        // A positive angle turns clockwise with y up: from the top (0, 1), a quarter turn gives
        // (1, 0), the right side.
        glm::vec2 dir{from.x * std::cos(a) + from.y * std::sin(a), -from.x * std::sin(a) + from.y * std::cos(a)};
        // Dividing by the larger part puts the point on the square's edge: (0.6, 0.8) becomes
        // (0.75, 1). The direction has unit length, so the divisor cannot be zero.
        return dir / std::max(std::abs(dir.x), std::abs(dir.y));
    };
    std::vector<UiVertex> fan;
    uint32_t packed = UiMesh::PackColor(c);
    auto push = [&](glm::vec2 unit) {
        glm::vec2 local = center + unit * half;
        // Maps the unit square's -1..1 to the region's 0..1, so each vertex samples the sprite
        // where it lies in the full picture.
        glm::vec2 t = (unit + glm::vec2(1)) * 0.5f;
        fan.push_back({map.Screen(local), RegionUV(region, t), packed});
    };
    // The hub must be the first vertex; the edge points follow in sweep order.
    push({0, 0});
    // Steps fall on every eighth of a turn, so each corner of the square is hit.
    float last = 0;
    push(edgePoint(0));
    for (int k = 1; k <= 8; ++k) {
        float turn = std::min(amount, k / 8.0f);
        // Once amount is reached, turn stops growing and the repeats are skipped. For 0.3 the
        // points fall at 0, 0.125, 0.25 and 0.3.
        if (turn > last) push(edgePoint(turn));
        last = turn;
    }
    mesh.AddFan(fan);
}

void Text::Describe(Type<Text>& type) {
    type.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("autoSize", &Text::autoSize)
        .Field("minSize", &Text::minSize)
        .Field("maxSize", &Text::maxSize)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth);
}

void Text::SetText(std::string value) {
    // Setting the same text again costs no layout invalidation. The glyph cache needs no reset
    // here, since Layout compares the text itself.
    if (value == text) return;
    text = std::move(value);
    RectTransform::Invalidate();  // layouts that read its preferred size
}

Font* Text::GetFont() const {
    return font.Get() ? font.Get() : Font::Default();
}

TextSettings Text::Settings() const {
    TextSettings s;
    s.font = GetFont();
    s.size = fontSize;
    s.color = color;
    s.alignment = alignment;
    s.richText = richText;
    s.lineSpacing = lineSpacing;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.autoSize = autoSize;
    s.minSize = minSize;
    s.maxSize = maxSize;
    // Follows both the canvas scale and the element's own vertical scale, so a change in either
    // rebuilds the cached layout. The absolute value keeps it from going negative on a flipped
    // element.
    s.pixelsPerUnit = GetRect().ScaleFactor() * std::abs(GetRect().Placement().scale.y);
    return s;
}

namespace {
// Compares every field that Settings fills. A setting added there must be added here too, or
// Layout keeps returning the old result after it changes.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.font == b.font && a.size == b.size && a.color == b.color && a.alignment == b.alignment &&
           a.richText == b.richText && a.lineSpacing == b.lineSpacing && a.horizontalOverflow == b.horizontalOverflow &&
           a.verticalOverflow == b.verticalOverflow && a.autoSize == b.autoSize && a.minSize == b.minSize &&
           a.maxSize == b.maxSize && a.pixelsPerUnit == b.pixelsPerUnit;
}
}  // namespace

// Returns a reference into the cache, whose contents are replaced by the next call that finds a
// changed text, setting or rectangle size.
const TextLayoutResult& Text::Layout() const {
    TextSettings s = Settings();
    glm::vec2 size = GetRect().LocalRect().size;
    if (cache_.size != size || cache_.text != text || !SameSettings(cache_.settings, s)) {
        cache_.result = TextLayout::Build(text, s, size);
        cache_.text = text;
        cache_.settings = s;
        cache_.size = size;
    }
    return cache_.result;
}

glm::vec2 Text::PreferredSize() const {
    return TextLayout::Preferred(text, Settings());
}

// Lays the text out at the given width with practically unlimited height. Vertical overflow is
// allowed and auto sizing is off, so the answer is the full height at fontSize, not one fitted to
// a box.
float Text::PreferredHeight(float width) const {
    TextSettings s = Settings();
    s.verticalOverflow = TextVerticalOverflow::Overflow;
    s.autoSize = false;
    return TextLayout::Build(text, s, {width, 1e9f}).size.y;
}

void Text::Populate(UiMesh& mesh, const UiDrawContext& context) {
    const TextLayoutResult& layout = Layout();
    if (layout.glyphs.empty()) return;
    RectTransform& rt = GetRect();
    UiRect r = rt.LocalRect();
    Mapper map{rt};
    mesh.SetState(UiAtlas::Shared().Id(), context.clip);
    auto draw = [&](const TextGlyph& g, glm::vec2 offset, glm::vec4 c) {
        c *= tint;
        c.a *= context.alpha;
        // Glyph boxes are relative to the rectangle's lower corner, while the mapper expects
        // pivot-relative points, hence r.min.
        Quad(mesh, map, r.min + g.lo + offset, r.min + g.hi + offset, g.region, {0, 0}, {1, 1}, c);
    };
    if (outlineWidth > 0 && outlineColor.a > 0) {
        // The diagonals use 0.7071 so that all eight copies lie about one outlineWidth from the
        // glyph.
        static const glm::vec2 dirs[8] = {{1, 0},
                                          {-1, 0},
                                          {0, 1},
                                          {0, -1},
                                          {0.7071f, 0.7071f},
                                          {-0.7071f, 0.7071f},
                                          {0.7071f, -0.7071f},
                                          {-0.7071f, -0.7071f}};
        for (const TextGlyph& g : layout.glyphs) {
            if (g.colorBitmap) continue;
            glm::vec4 oc = outlineColor;
            // The outline fades with its glyph, so a half transparent letter does not keep a solid
            // rim.
            oc.a *= g.color.a;
            for (glm::vec2 d : dirs) draw(g, d * outlineWidth, oc);
        }
    }
    // Faces go in after all the outlines, so the outline of one letter does not cover its
    // neighbour's face.
    for (const TextGlyph& g : layout.glyphs) draw(g, {0, 0}, g.color);
}

}  // namespace clackrun
