/*
 * A small software rasterizer that draws a posed figure into RGBA bytes without a graphics device.
 * VisibleFaces rebuilds the joint tree as matrices and returns the shaded faces that look towards
 * the viewer, sorted from far to near. Draw fits them to an enlarged canvas, paints them in that
 * order with Fill, averages the canvas down to the requested size, and lays an outline beneath the
 * result. There is no depth buffer, so correct overlap rests on the sorting. Rows run from bottom
 * to top throughout.
 */
#include "engine/animation/FigurePortrait.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/animation/FigureBuilder.h"

namespace clackrun {

namespace {

// With 3, a 128 pixel picture is painted on a 384 by 384 canvas and each final pixel averages 9
// samples.
constexpr int kSamples = 3;  // supersampling per axis

// The corners start in view space; Draw later overwrites them in place with canvas pixels.
struct Face {
    std::array<glm::vec2, 4> corners;  // picture space, before fitting
    float depth = 0;                   // larger is nearer
    Color color;
};

// The six faces of the unit cube as corner indices, counter-clockwise seen from outside, with their normals.
constexpr std::array<std::array<int, 4>, 6> kFaces{
    {{1, 5, 7, 3}, {4, 0, 2, 6}, {2, 3, 7, 6}, {4, 5, 1, 0}, {5, 4, 6, 7}, {0, 1, 3, 2}}};
// Must stay in the same order as kFaces, since VisibleFaces pairs the two by index.
const std::array<glm::vec3, 6> kNormals{glm::vec3(1, 0, 0),  glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                        glm::vec3(0, -1, 0), glm::vec3(0, 0, 1),  glm::vec3(0, 0, -1)};

// Composes the joints in list order, so a parent has to precede its children. A part whose parent
// is empty or not yet seen is placed from the figure's root, much as the builder hangs it from the
// root transform.
std::vector<Face> VisibleFaces(const FigureDescription& figure, const glm::mat4& view) {
    const glm::vec3 light = glm::normalize(glm::vec3(0.45f, 0.8f, 0.6f));
    std::map<std::string, glm::mat4> joints;
    std::vector<Face> faces;
    for (const FigureJoint& part : figure.parts) {
        auto parent = joints.find(part.parent);
        glm::mat4 base = parent == joints.end() ? glm::mat4(1) : parent->second;
        glm::mat4 joint = glm::translate(base, part.position) * glm::mat4_cast(Math::Euler(part.rotation));
        joints[part.name] = joint;
        // A bare joint has no box to draw, but its matrix is stored above first because its
        // children need it.
        if (part.size == glm::vec3(0)) continue;
        glm::mat4 box = view * glm::scale(glm::translate(joint, part.offset), part.size);
        std::array<glm::vec3, 8> corner;
        for (int i = 0; i < 8; ++i) {
            // Each bit of the index picks one side: bit 0 for x, bit 1 for y, bit 2 for z. Corner
            // 5 is binary 101, so it lies at (0.5, -0.5, 0.5). The indices in kFaces rely on this
            // numbering.
            glm::vec3 unit((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
            corner[i] = glm::vec3(box * glm::vec4(unit, 1));
        }
        // The inverse transpose keeps normals perpendicular to their faces under an uneven box
        // size. It does not keep their length, hence the normalize below.
        glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(box)));
        for (size_t f = 0; f < kFaces.size(); ++f) {
            glm::vec3 normal = glm::normalize(normals * kNormals[f]);
            if (normal.z <= 1e-4f) continue;  // facing away from the viewer, who looks down -z
            Face face;
            face.depth = 0;
            for (int k = 0; k < 4; ++k) {
                const glm::vec3& c = corner[kFaces[f][k]];
                face.corners[k] = glm::vec2(c);
                face.depth += c.z / 4;
            }
            // The normal is already in view space, so the light stays fixed to the viewer and does
            // not turn with the figure. Faces turned away from it keep 0.62 of their colour; a dot
            // product of 0.5 gives 0.62 + 0.19 = 0.81.
            float shade = 0.62f + 0.38f * std::max(0.0f, glm::dot(normal, light));
            face.color = {part.color.r * shade, part.color.g * shade, part.color.b * shade, 1};
            faces.push_back(face);
        }
    }
    // Farthest first, so nearer faces paint over them. The stable sort keeps faces of equal depth
    // in part order, which makes the picture repeatable.
    std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.depth < b.depth; });
    return faces;
}

// Twice the signed area of the triangle a, b, p: positive when p lies to the left of the line from
// a to b. For a (0,0), b (1,0) and p (0,1) it is 1.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Paints a convex quad into a float RGBA buffer of w x h, bottom row first.
void Fill(std::vector<Color>& pixels, int w, int h, const std::array<glm::vec2, 4>& q, Color color) {
    float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
    for (const glm::vec2& p : q) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // The bounds are rounded outwards and then clipped to the buffer. A quad wholly outside leaves
    // an empty range, so the loops do not run.
    int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(w - 1, static_cast<int>(std::ceil(maxX)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(h - 1, static_cast<int>(std::ceil(maxY)));
    // The winding may come out either way after projection; accept both.
    float sign = Cross(q[0], q[1], q[2]) >= 0 ? 1.0f : -1.0f;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            glm::vec2 p(x + 0.5f, y + 0.5f);
            bool inside = true;
            // A point is inside when it lies on the same side of all four edges, which holds only
            // for convex shapes. Points exactly on an edge count as inside, so faces that share an
            // edge leave no gap between them.
            for (int k = 0; k < 4 && inside; ++k) inside = sign * Cross(q[k], q[(k + 1) % 4], p) >= 0;
            if (inside) pixels[static_cast<size_t>(y) * w + x] = color;
        }
    }
}

}  // namespace

std::vector<uint8_t> FigurePortrait::Draw(const FigureDescription& figure, const FigurePortraitOptions& options) {
    const int size = std::max(8, options.size);
    // Only a rotation: Face keeps x and y and drops z, so the projection is parallel and distance
    // does not shrink anything.
    glm::mat4 view = glm::mat4_cast(Math::Euler(options.pitchDegrees, -options.yawDegrees, 0));
    std::vector<Face> faces = VisibleFaces(figure, view);

    // Fit the figure's extent into the picture, centred, keeping its proportions.
    glm::vec2 lo(1e9f), hi(-1e9f);
    // lo and hi start reversed so that the first corner sets both. With no faces they stay
    // reversed, which is why the fitting below is skipped then.
    for (const Face& face : faces) {
        for (const glm::vec2& c : face.corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
    }
    const int big = size * kSamples;
    std::vector<Color> canvas(static_cast<size_t>(big) * big, Color{0, 0, 0, 0});
    if (!faces.empty()) {
        float usable = big * (1 - 2 * options.margin);
        // The longer side decides the scale. At size 128 and margin 0.08, usable is 384 * 0.84 =
        // 322.56, so an extent 1.4 high and 0.7 wide is scaled by 230.4. The small floor prevents
        // a division by zero.
        float scale = usable / std::max({hi.x - lo.x, hi.y - lo.y, 1e-4f});
        glm::vec2 centre = (lo + hi) * 0.5f;
        for (Face& face : faces) {
            for (glm::vec2& c : face.corners) c = (c - centre) * scale + glm::vec2(big * 0.5f);
            Fill(canvas, big, big, face.corners, face.color);
        }
    }

    // Down to the picture's size, averaging the samples with their coverage.
    std::vector<Color> small(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Color sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Color& c = canvas[static_cast<size_t>(y * kSamples + sy) * big + x * kSamples + sx];
                    // Colours are weighted by alpha and later divided by the summed alpha, so
                    // empty samples do not darken the edges. With 3 of 9 samples covered by red,
                    // the pixel stays pure red with alpha 1/3.
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            float n = kSamples * kSamples;
            small[static_cast<size_t>(y) * size + x] =
                sum.a > 0 ? Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n} : Color{0, 0, 0, 0};
        }
    }

    // The outline: around the silhouette, the outline colour shows through wherever the figure does not cover.
    std::vector<float> ring(small.size(), 0);
    const int r = options.outlineWidth;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    // Limits the search to a disc: at radius 3 the step (2,2) counts, as 8 <= 9,
                    // while (3,1) does not, as 10 > 9. The ring takes the strongest coverage found
                    // there, which widens the silhouette by r final pixels.
                    if (nx < 0 || ny < 0 || nx >= size || ny >= size || dx * dx + dy * dy > r * r) continue;
                    best = std::max(best, small[static_cast<size_t>(ny) * size + nx].a);
                }
            }
            ring[static_cast<size_t>(y) * size + x] = best;
        }
    }
    std::vector<uint8_t> rgba(small.size() * 4);
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Math::Clamp01(v) * 255)); };
    for (size_t i = 0; i < small.size(); ++i) {
        const Color& c = small[i];
        // The outline lies behind the figure and fills only what the figure leaves open. With
        // coverage 1/3, a ring of 1 and an opaque outline, the result is opaque: one third figure
        // colour, two thirds outline.
        float back = ring[i] * options.outline.a;
        float a = c.a + back * (1 - c.a);
        Color out = a > 0 ? Color{(c.r * c.a + options.outline.r * back * (1 - c.a)) / a,
                                  (c.g * c.a + options.outline.g * back * (1 - c.a)) / a,
                                  (c.b * c.a + options.outline.b * back * (1 - c.a)) / a, a}
                          : Color{0, 0, 0, 0};
        rgba[i * 4 + 0] = byte(out.r);
        rgba[i * 4 + 1] = byte(out.g);
        rgba[i * 4 + 2] = byte(out.b);
        rgba[i * 4 + 3] = byte(out.a);
    }
    return rgba;
}

}  // namespace clackrun
