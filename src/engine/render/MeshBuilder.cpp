/*
 * Turns a handful of numbers, or a JSON text, into triangle meshes. The basic shape generators add
 * vertices and indices to a local Builder, whose Done step settles the winding from the normals
 * and hands the mesh over; Arrow instead joins a finished Cylinder and Cone. FromDescription
 * parses JSON into MeshPart records and passes them to Build, which has Part pick a generator by
 * shape name and appends the result with its placement and colour. The JSON readers report trouble
 * by throwing, and FromDescription turns that into an error string.
 */
#include "engine/render/MeshBuilder.h"

#include "engine/core/Log.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <cmath>

namespace clackrun {
namespace {

constexpr float kPi = glm::pi<float>();

// a / b in floating point: the share of a step along a ring or a row.
float Frac(int a, int b) {
    return static_cast<float>(a) / static_cast<float>(b);
}

// Grows the vertex arrays in step, so that one index addresses position, normal and uv alike.
// Vertices are never merged: a generator that wants a hard edge adds the same point again with
// another normal.
struct Builder {
    std::unique_ptr<Mesh> mesh = std::make_unique<Mesh>();

    // Returns the new vertex's index for use in triangles. The normal may have any length but
    // zero, since it is normalised here; callers pass sums such as outward plus slope. The default
    // uv lies outside the 0..1 range that mapped faces use.
    uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv = glm::vec2(-1.0f)) {
        mesh->positions.push_back(p);
        mesh->normals.push_back(glm::normalize(n));
        mesh->uvs.push_back(uv);
        return static_cast<uint32_t>(mesh->positions.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { mesh->indices.insert(mesh->indices.end(), {a, b, c}); }
    void QuadIdx(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Joins two rings of equal length into a band (closed loops).
    void Band(uint32_t ringA, uint32_t ringB, uint32_t count, bool closed = true) {
        // Both rings must hold count consecutive vertices in the same order. Closed, the last
        // joins the first: with count 12, i = 11 gives j = 0. Open, there is one quad fewer, for
        // rows that already repeat their first point at the end.
        uint32_t steps = closed ? count : count - 1;
        for (uint32_t i = 0; i < steps; ++i) {
            uint32_t j = (i + 1) % count;
            QuadIdx(ringA + i, ringA + j, ringB + j, ringB + i);
        }
    }
    std::unique_ptr<Mesh> Done(const char* name) {
        // Winding follows the normals, so the generators need not track it by hand.
        mesh->OrientToNormals();
        mesh->Finish();
        // The move empties the Builder, so Done must be the last call on it. It is spelled out
        // because mesh is a member, which a return statement does not move from by itself.
        return std::move(mesh);
    }
};

// A lat-long surface: rows from bottom (-Y) to top, each a closed ring.
std::unique_ptr<Mesh> LatLong(float radius, int rings, int segments, float stretch, const char* name) {
    Builder b;
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    auto row = [&](float phi, float yOffset) {
        uint32_t first = static_cast<uint32_t>(b.mesh->positions.size());
        // The <= repeats the first point at the end, so a row holds segments + 1 vertices and the
        // bands below are joined open.
        for (int s = 0; s <= segments; ++s) {
            float theta = 2 * kPi * Frac(s, segments);
            glm::vec3 n(std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta));
            b.Vertex(n * radius + glm::vec3(0, yOffset, 0), n);
        }
        return first;
    };
    std::vector<uint32_t> rows;
    for (int r = 0; r <= rings; ++r) {
        // phi is 0 at the bottom pole and pi at the top. There sin(phi) shrinks the row to a
        // point, but it keeps its full vertex count so that Band can treat all rows alike.
        float phi = kPi * Frac(r, rings);
        // With a stretch, the lower half moves down and the upper half up. The middle row is
        // emitted twice, and the band between its copies is the straight wall: with 12 rings, row
        // 6 appears at -stretch and again at +stretch, making 14 rows.
        float offset = stretch > 0 ? (r * 2 < rings ? -stretch : (r * 2 > rings ? stretch : -stretch)) : 0;
        rows.push_back(row(phi, offset));
        if (stretch > 0 && r * 2 == rings) rows.push_back(row(phi, stretch));
    }
    for (size_t r = 0; r + 1 < rows.size(); ++r) b.Band(rows[r], rows[r + 1], segments + 1, false);
    return b.Done(name);
}

}  // namespace

// Uses four vertices per face, 24 in all, because a corner needs a separate normal for each face
// that meets there. u and v are half-edges along the two axes after the face's own, wrapping
// round: for axis 2 they are x and y.
std::unique_ptr<Mesh> MeshBuilder::Box(glm::vec3 size) {
    Builder b;
    glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            glm::vec3 n(0.0f);
            n[axis] = static_cast<float>(sign);
            glm::vec3 u(0.0f), v(0.0f);
            u[(axis + 1) % 3] = h[(axis + 1) % 3];
            v[(axis + 2) % 3] = h[(axis + 2) % 3];
            glm::vec3 c = n * h[axis];
            uint32_t a = b.Vertex(c - u - v, n, {0, 0});
            uint32_t bb = b.Vertex(c - u + v, n, {0, 1});
            uint32_t cc = b.Vertex(c + u + v, n, {1, 1});
            uint32_t d = b.Vertex(c + u - v, n, {1, 0});
            b.QuadIdx(a, bb, cc, d);
        }
    }
    return b.Done("box");
}

// Lays a grid on each face of the sharp box, then pulls the grid points to within radius of a
// smaller inner box. Points on an edge shared by two faces get the same position and normal up to
// rounding, so shading runs on across the seam although the vertices are separate.
std::unique_ptr<Mesh> MeshBuilder::RoundedBox(glm::vec3 size, float radius, int segments) {
    Builder b;
    glm::vec3 h = size * 0.5f;
    // A radius above half the shortest side would turn the inner box inside out.
    radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    segments = std::max(segments, 1);
    glm::vec3 inner = h - glm::vec3(radius);
    // Grid coordinates along one axis: the two rounded zones and the flat middle.
    auto coords = [&](float half) {
        // Three segments give 8 coordinates, so 64 vertices per face. Both zones include their
        // inner end, and the step between those ends is the flat middle, which has no width when
        // radius equals half.
        std::vector<float> c;
        for (int t = 0; t <= segments; ++t) c.push_back(-half + radius * Frac(t, segments));
        for (int t = 0; t <= segments; ++t) c.push_back(half - radius + radius * Frac(t, segments));
        return c;
    };
    for (int axis = 0; axis < 3; ++axis) {
        int ua = (axis + 1) % 3, va = (axis + 2) % 3;
        std::vector<float> cu = coords(h[ua]), cv = coords(h[va]);
        for (int sign = -1; sign <= 1; sign += 2) {
            uint32_t first = static_cast<uint32_t>(b.mesh->positions.size());
            for (float fv : cv) {
                for (float fu : cu) {
                    glm::vec3 p(0.0f);
                    p[axis] = static_cast<float>(sign) * h[axis];
                    p[ua] = fu;
                    p[va] = fv;
                    // The nearest point of the inner box; the direction from it to p is the
                    // normal. For a unit box with radius 0.1, the corner at 0.5 on each axis has
                    // its core at 0.4 and a normal of about 0.577 per axis, so the vertex lands at
                    // about 0.458.
                    glm::vec3 core = glm::clamp(p, -inner, inner);
                    glm::vec3 d = p - core;
                    glm::vec3 n = glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec3(0.0f);
                    // A radius of 0 leaves p on its core with no direction to normalise, so the
                    // face's own axis serves as the normal.
                    if (glm::length(d) <= 1e-6f) n[axis] = static_cast<float>(sign);
                    b.Vertex(core + n * radius, n);
                }
            }
            uint32_t w = static_cast<uint32_t>(cu.size());
            for (uint32_t y = 0; y + 1 < cv.size(); ++y)
                for (uint32_t x = 0; x + 1 < w; ++x) {
                    uint32_t i = first + y * w + x;
                    b.QuadIdx(i, i + 1, i + 1 + w, i + w);
                }
        }
    }
    return b.Done("roundedBox");
}

// Stacks horizontal rings from the base up, one per stage, joins neighbours with bands and closes
// the top with a separate fan. The underside stays open. All rings need the same vertex count and
// starting corner for the bands to match.
std::unique_ptr<Mesh> MeshBuilder::Keycap(const KeycapShape& shape) {
    Builder b;
    const float hx = shape.size.x * 0.5f, hz = shape.size.z * 0.5f, height = shape.size.y;
    // A radius or bevel of 0 gives sharp corners or a flat top edge: the cheapest far level.
    const int seg = shape.radius <= 0 ? 0 : std::max(shape.cornerSegments, 1);
    const int bevelSeg = shape.bevel <= 0 ? 0 : std::max(shape.bevelSegments, 1);
    const float taper = std::clamp(shape.taper, 0.1f, 1.0f);
    // Leaves at least a tenth of the height to the leaning side.
    const float bevel = std::clamp(shape.bevel, 0.0f, height * 0.9f);
    struct Stage {
        float y, scale, inset;
        glm::vec3 lean;  // blend of outward and up for the normal: (outward, up, unused)
    };
    std::vector<Stage> stages;
    // The side leans inwards by the taper; its normal tilts up to match.
    const float rise = std::max(height - bevel, 1e-4f);
    // Inward run over rise. The default shape gives 0.18 * 0.25 / 0.25 = 0.18 up for each 1
    // outward. The longer half side sets one slope for all four sides.
    const float slope = (1 - taper) * std::max(hx, hz) / rise;
    stages.push_back({0, 1, 0, glm::vec3(1, slope, 0)});
    stages.push_back({height - bevel, taper, 0, glm::vec3(1, slope, 0)});
    for (int j = 1; j <= bevelSeg; ++j) {
        // Follows a quarter circle from side to top. With height 0.3, bevel 0.05 and two steps,
        // the first is at y 0.285 with inset 0.015, the second at y 0.3 with inset 0.05. The
        // normal swings from the side's tilt to straight up.
        float t = 0.5f * kPi * Frac(j, bevelSeg);
        stages.push_back({height - bevel + bevel * std::sin(t), taper, bevel * (1 - std::cos(t)),
                          glm::vec3(std::cos(t), std::sin(t) + slope * std::cos(t), 0)});
    }
    const int ringSize = 4 * (seg + 1);
    auto ring = [&](const Stage& s, bool cap) {
        uint32_t first = static_cast<uint32_t>(b.mesh->positions.size());
        // The corner radius shrinks with the taper and then loses the inset, while the corner
        // centres stay put. The floors keep a corner from collapsing or inverting: by default 0.06
        // * 0.82 - 0.05 is below 0, so 0.001 is used at the top.
        float r = seg == 0 ? 0.0f : std::max(shape.radius * s.scale, 0.002f);
        float rr = std::max(r - s.inset, 0.001f);
        float cx = std::max(hx * s.scale - r, 0.0f), cz = std::max(hz * s.scale - r, 0.0f);
        // The letter spans the flat top, inside the rounded rim.
        const float topX = cx + rr, topZ = cz + rr;
        for (int k = 0; k < 4; ++k) {
            // Corners go round by quarter turns from (+x, +z), in step with the angle below, so
            // the outline never crosses itself.
            glm::vec2 centre((k == 0 || k == 3) ? cx : -cx, (k < 2) ? cz : -cz);
            for (int i = 0; i <= seg; ++i) {
                // With seg 0 a corner is one vertex on its diagonal, 45 degrees for k = 0. The
                // test also avoids dividing by 0.
                float a = 0.5f * kPi * (static_cast<float>(k) + (seg == 0 ? 0.5f : Frac(i, seg)));
                glm::vec2 dir(std::cos(a), std::sin(a));
                glm::vec2 p = centre + dir * rr;
                glm::vec3 pos(p.x, s.y, p.y);
                if (cap) {
                    b.Vertex(pos, glm::vec3(0, 1, 0), glm::vec2(p.x / (2 * topX) + 0.5f, p.y / (2 * topZ) + 0.5f));
                } else {
                    b.Vertex(pos, glm::vec3(dir.x * s.lean.x, s.lean.y, dir.y * s.lean.x));
                }
            }
        }
        return first;
    };
    std::vector<uint32_t> rings;
    rings.reserve(stages.size());
    for (const Stage& s : stages) rings.push_back(ring(s, false));
    for (size_t i = 0; i + 1 < rings.size(); ++i) b.Band(rings[i], rings[i + 1], ringSize);
    // The rim is emitted again, not shared: the cap needs upward normals and letter uvs, while the
    // same points on the side carry tilted normals and no letter.
    uint32_t capRing = ring(stages.back(), true);
    uint32_t centre = b.Vertex(glm::vec3(0, height - shape.dish, 0), glm::vec3(0, 1, 0), glm::vec2(0.5f));
    for (int i = 0; i < ringSize; ++i) b.Triangle(centre, capRing + i, capRing + (i + 1) % ringSize);
    // Darker towards the base, as if the neighbours shaded it: cheap contact shadow.
    for (const glm::vec3& p : b.mesh->positions) {
        // Colours pair with positions by index, so this runs after the last vertex is added. The
        // root rises fastest near the base: 0.62 at the bottom, 0.81 at a quarter of the height, 1
        // at the top.
        float t = std::clamp(p.y / std::max(height, 1e-4f), 0.0f, 1.0f);
        float shade = 0.62f + 0.38f * std::sqrt(t);
        b.mesh->colors.push_back(glm::vec4(shade, shade, shade, 1));
    }
    return b.Done("keycap");
}

// Wall and caps have rim vertices of their own, 4 * segments + 2 vertices with the cap centres.
// Radial normals make the wall look round, vertical ones keep the caps flat, and the rim between
// them stays sharp.
std::unique_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments) {
    Builder b;
    segments = std::max(segments, 3);
    float hy = height * 0.5f;
    uint32_t bottom = 0, top = 0;
    for (int ringIndex = 0; ringIndex < 2; ++ringIndex) {
        uint32_t first = static_cast<uint32_t>(b.mesh->positions.size());
        for (int s = 0; s < segments; ++s) {
            float a = 2 * kPi * Frac(s, segments);
            glm::vec3 n(std::cos(a), 0, std::sin(a));
            b.Vertex(n * radius + glm::vec3(0, ringIndex ? hy : -hy, 0), n);
        }
        (ringIndex ? top : bottom) = first;
    }
    b.Band(bottom, top, segments);
    for (int capIndex = 0; capIndex < 2; ++capIndex) {
        float y = capIndex ? hy : -hy;
        glm::vec3 n(0, capIndex ? 1 : -1, 0);
        uint32_t c = b.Vertex(glm::vec3(0, y, 0), n);
        uint32_t first = static_cast<uint32_t>(b.mesh->positions.size());
        for (int s = 0; s < segments; ++s) {
            float a = 2 * kPi * Frac(s, segments);
            b.Vertex(glm::vec3(std::cos(a) * radius, y, std::sin(a) * radius), n);
        }
        for (int s = 0; s < segments; ++s) b.Triangle(c, first + s, first + (s + 1) % segments);
    }
    return b.Done("cylinder");
}

std::unique_ptr<Mesh> MeshBuilder::Cone(float radius, float height, int segments) {
    Builder b;
    segments = std::max(segments, 3);
    float hy = height * 0.5f;
    // The wall normal is 1 outward and this much up: radius 0.5 and height 1 give 0.5, about 27
    // degrees above level. The floor avoids dividing by a height of 0.
    float slope = radius / std::max(height, 1e-4f);
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * kPi * Frac(s, segments), a1 = 2 * kPi * Frac(s + 1, segments), am = 0.5f * (a0 + a1);
        glm::vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1)),
            dm(std::cos(am), 0, std::sin(am));
        uint32_t p0 = b.Vertex(d0 * radius - glm::vec3(0, hy, 0), d0 + glm::vec3(0, slope, 0));
        uint32_t p1 = b.Vertex(d1 * radius - glm::vec3(0, hy, 0), d1 + glm::vec3(0, slope, 0));
        // Each wall triangle has its own apex vertex with the normal of its middle angle, since a
        // single shared one could hold only one direction for the whole wall.
        uint32_t apex = b.Vertex(glm::vec3(0, hy, 0), dm + glm::vec3(0, slope, 0));
        b.Triangle(p0, p1, apex);
    }
    uint32_t c = b.Vertex(glm::vec3(0, -hy, 0), glm::vec3(0, -1, 0));
    uint32_t first = static_cast<uint32_t>(b.mesh->positions.size());
    for (int s = 0; s < segments; ++s) {
        float a = 2 * kPi * Frac(s, segments);
        b.Vertex(glm::vec3(std::cos(a) * radius, -hy, std::sin(a) * radius), glm::vec3(0, -1, 0));
    }
    for (int s = 0; s < segments; ++s) b.Triangle(c, first + s, first + (s + 1) % segments);
    return b.Done("cone");
}

std::unique_ptr<Mesh> MeshBuilder::Sphere(float radius, int rings, int segments) {
    return LatLong(radius, rings, segments, 0, "sphere");
}

std::unique_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int rings, int segments) {
    // height includes the caps, so 2.0 with radius 0.5 leaves a half wall of 0.5. A height below
    // twice the radius still gives the full sphere of that radius.
    float stretch = std::max(height * 0.5f - radius, 0.0f);
    // Doubling the rings keeps their number even, so there is a middle row to split. The tiny
    // stretch in place of 0 keeps the split, so the vertex count does not depend on height.
    return LatLong(radius, std::max(rings, 1) * 2, segments, stretch > 0 ? stretch : 1e-6f, "capsule");
}

std::unique_ptr<Mesh> MeshBuilder::Plane(glm::vec2 size, int divisions) {
    Builder b;
    divisions = std::max(divisions, 1);
    // Vertices per row; neighbouring cells share them. With 2 divisions w is 3, and the last cell
    // starts at 4 and uses 4, 5, 8 and 7.
    uint32_t w = divisions + 1;
    for (int z = 0; z <= divisions; ++z)
        for (int x = 0; x <= divisions; ++x) {
            glm::vec2 t(Frac(x, divisions), Frac(z, divisions));
            b.Vertex(glm::vec3((t.x - 0.5f) * size.x, 0, (t.y - 0.5f) * size.y), glm::vec3(0, 1, 0), t);
        }
    for (uint32_t z = 0; z < static_cast<uint32_t>(divisions); ++z)
        for (uint32_t x = 0; x < static_cast<uint32_t>(divisions); ++x) {
            uint32_t i = z * w + x;
            b.QuadIdx(i, i + 1, i + 1 + w, i + w);
        }
    return b.Done("plane");
}

std::unique_ptr<Mesh> MeshBuilder::Quad(glm::vec2 size) {
    Builder b;
    glm::vec2 h = size * 0.5f;
    glm::vec3 n(0, 0, -1);
    uint32_t a = b.Vertex({-h.x, -h.y, 0}, n, {0, 0});
    uint32_t bb = b.Vertex({-h.x, h.y, 0}, n, {0, 1});
    uint32_t c = b.Vertex({h.x, h.y, 0}, n, {1, 1});
    uint32_t d = b.Vertex({h.x, -h.y, 0}, n, {1, 0});
    b.QuadIdx(a, bb, c, d);
    return b.Done("quad");
}

std::unique_ptr<Mesh> MeshBuilder::Torus(float radius, float tube, int segments, int sides) {
    Builder b;
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    std::vector<uint32_t> rings;
    // Neither direction repeats its first point: the modulo closes the big loop and Band closes
    // the tube.
    for (int s = 0; s < segments; ++s) {
        float a = 2 * kPi * Frac(s, segments);
        glm::vec3 dir(std::cos(a), 0, std::sin(a));
        rings.push_back(static_cast<uint32_t>(b.mesh->positions.size()));
        for (int k = 0; k < sides; ++k) {
            float t = 2 * kPi * Frac(k, sides);
            glm::vec3 n = dir * std::cos(t) + glm::vec3(0, std::sin(t), 0);
            b.Vertex(dir * radius + n * tube, n);
        }
    }
    for (int s = 0; s < segments; ++s) b.Band(rings[s], rings[(s + 1) % segments], sides);
    return b.Done("torus");
}

std::unique_ptr<Mesh> MeshBuilder::Arrow(float length, float shaftRadius, float headRadius, float headLength) {
    headLength = std::clamp(headLength, 0.01f, length);
    float shaft = length - headLength;
    auto mesh = std::make_unique<Mesh>();
    // Both parts are built along +Y and turned to +Z.
    glm::mat4 toZ = glm::rotate(glm::mat4(1.0f), 0.5f * kPi, glm::vec3(1, 0, 0));
    // With the default lengths the shaft spans -0.5 to 0.2 and the head 0.2 to 0.5. Matrices apply
    // right to left, so a part is shifted along Y before the turn. A head as long as the arrow
    // leaves no shaft to build.
    if (shaft > 0) {
        auto s = Cylinder(shaftRadius, shaft, 12);
        mesh->Append(*s, toZ * glm::translate(glm::mat4(1.0f), glm::vec3(0, shaft * 0.5f - length * 0.5f, 0)));
    }
    auto head = Cone(headRadius, headLength, 16);
    mesh->Append(*head, toZ * glm::translate(glm::mat4(1.0f), glm::vec3(0, length * 0.5f - headLength * 0.5f, 0)));
    mesh->Finish();
    return mesh;
}

namespace {

using nlohmann::json;

// A missing key keeps the fallback, but one that is present must fit: null throws. A lone number
// fills all three, so a scale of 2 means (2, 2, 2).
glm::vec3 Vec3Of(const json& j, const char* key, glm::vec3 fallback) {
    if (!j.contains(key)) return fallback;
    const json& v = j[key];
    if (v.is_number()) return glm::vec3(v.get<float>());
    if (!v.is_array() || v.size() != 3) throw std::runtime_error(fmt::format("\"{}\" must be three numbers", key));
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

float Num(const json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw std::runtime_error(fmt::format("\"{}\" must be a number", key));
    return j[key].get<float>();
}

// Absent numbers keep the defaults of a fresh MeshPart. The shape only has to be text here; Part
// is what rejects an unknown name.
MeshPart PartOf(const json& j) {
    if (!j.is_object() || !j.contains("shape") || !j["shape"].is_string())
        throw std::runtime_error("a part needs a \"shape\" name");
    MeshPart p;
    p.shape = j["shape"];
    p.size = Vec3Of(j, "size", p.size);
    p.radius = Num(j, "radius", p.radius);
    p.height = Num(j, "height", p.height);
    p.cornerRadius = Num(j, "cornerRadius", p.cornerRadius);
    p.tube = Num(j, "tube", p.tube);
    p.taper = Num(j, "taper", p.taper);
    p.bevel = Num(j, "bevel", p.bevel);
    p.dish = Num(j, "dish", p.dish);
    // 0 stands for not given and lets Part choose a count to suit the shape. Fractions are cut
    // off, so 7.9 becomes 7.
    p.segments = static_cast<int>(Num(j, "segments", 0));
    p.rings = static_cast<int>(Num(j, "rings", 0));
    p.position = Vec3Of(j, "position", p.position);
    p.rotation = Vec3Of(j, "rotation", p.rotation);
    p.scale = Vec3Of(j, "scale", p.scale);
    if (j.contains("color")) {
        const json& c = j["color"];
        if (!c.is_array() || (c.size() != 3 && c.size() != 4))
            throw std::runtime_error("\"color\" must be 3 or 4 numbers");
        p.color = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c.size() == 4 ? c[3].get<float>() : 1.0f};
    }
    return p;
}

int Or(int value, int fallback) {
    return value > 0 ? value : fallback;
}

}  // namespace

// Names must match exactly, case included. Position, rotation, scale and colour are not applied
// here; Build does that.
std::unique_ptr<Mesh> MeshBuilder::Part(const MeshPart& p, std::string* error) {
    const std::string& shape = p.shape;
    if (shape == "box") return Box(p.size);
    if (shape == "roundedBox") return RoundedBox(p.size, p.cornerRadius, Or(p.segments, 3));
    if (shape == "keycap") {
        KeycapShape k;
        k.size = p.size;
        k.taper = p.taper;
        // Corner rounding comes from cornerRadius, and rings counts the bevel steps; the part's
        // radius is not read for a keycap.
        k.radius = p.cornerRadius;
        k.bevel = p.bevel;
        k.dish = p.dish;
        k.cornerSegments = Or(p.segments, k.cornerSegments);
        k.bevelSegments = Or(p.rings, k.bevelSegments);
        return Keycap(k);
    }
    if (shape == "cylinder") return Cylinder(p.radius, p.height, Or(p.segments, 24));
    if (shape == "cone") return Cone(p.radius, p.height, Or(p.segments, 24));
    if (shape == "sphere") return Sphere(p.radius, Or(p.rings, 12), Or(p.segments, 24));
    if (shape == "capsule") return Capsule(p.radius, p.height, Or(p.rings, 6), Or(p.segments, 16));
    if (shape == "plane") return Plane({p.size.x, p.size.z}, Or(p.segments, 1));
    if (shape == "quad") return Quad({p.size.x, p.size.y});
    if (shape == "torus") return Torus(p.radius, p.tube, Or(p.segments, 24), Or(p.rings, 12));
    // height is the arrow's length and radius its head's: 1 and 0.12 give a shaft radius of 0.048
    // and a head 0.3 long.
    if (shape == "arrow") return Arrow(p.height, p.radius * 0.4f, p.radius, p.height * 0.3f);
    if (error) *error = fmt::format("unknown shape \"{}\"", shape);
    return nullptr;
}

bool MeshBuilder::Build(Mesh& mesh, std::string* error) {
    // Clearing first lets a mesh be built again without piling up triangles. The parts are only
    // read, and an empty list succeeds with no triangles.
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.uvs.clear();
    mesh.colors.clear();
    mesh.indices.clear();
    for (size_t i = 0; i < mesh.parts.size(); ++i) {
        const MeshPart& p = mesh.parts[i];
        std::string why;
        auto part = Part(p, &why);
        if (!part) {
            std::string text = mesh.parts.size() > 1 ? fmt::format("part {}: {}", i, why) : why;
            if (error) {
                *error = text;
            } else {
                Log::Error("[Mesh] '{}': {}", mesh.Name(), text);
            }
            mesh.Finish();
            return false;
        }
        glm::vec3 e = glm::radians(p.rotation);
        // Euler angles apply Z first, then X, then Y.
        glm::quat q = glm::angleAxis(e.y, glm::vec3(0, 1, 0)) * glm::angleAxis(e.x, glm::vec3(1, 0, 0)) *
                      glm::angleAxis(e.z, glm::vec3(0, 0, 1));
        // Applied right to left: scale, rotation, then position, so a part's position is not
        // itself scaled or turned.
        glm::mat4 m =
            glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(q) * glm::scale(glm::mat4(1.0f), p.scale);
        mesh.Append(*part, m, p.color.ToVec4());
    }
    mesh.Finish();
    return true;
}

// Failures inside are thrown, by the JSON library too, so the outer handler covers them all.
// Giving Build a string keeps its message out of the log. A box followed by a part with the shape
// "cub" passes PartOf, fails in Build and yields: part 1: unknown shape "cub".
std::unique_ptr<Mesh> MeshBuilder::FromDescription(std::string_view text, std::string* error) {
    try {
        json doc = json::parse(text);
        if (!doc.is_object()) throw std::runtime_error("a mesh description is a JSON object");
        auto mesh = std::make_unique<Mesh>();
        if (doc.contains("parts")) {
            if (!doc["parts"].is_array() || doc["parts"].empty())
                throw std::runtime_error("\"parts\" must be a non-empty list");
            for (size_t i = 0; i < doc["parts"].size(); ++i) {
                try {
                    mesh->parts.push_back(PartOf(doc["parts"][i]));
                } catch (const std::exception& e) {
                    throw std::runtime_error(fmt::format("part {}: {}", i, e.what()));
                }
            }
        } else {
            mesh->parts.push_back(PartOf(doc));
        }
        std::string why;
        if (!Build(*mesh, &why)) throw std::runtime_error(why);
        return mesh;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

}  // namespace clackrun
