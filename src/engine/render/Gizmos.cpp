/*
 * Turns the recorded shapes into line segments: Submit goes through them in the order they were
 * drawn, using Circle for spheres and Box for cubes. Each shape carries the matrix and colour it
 * was recorded with, so changing the Gizmos' own later does not affect it. Submit keeps the list,
 * so shapes are sent again until Clear.
 */
#include "Gizmos.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderSystem.h"

namespace clackrun {

size_t Gizmos::Count(Kind kind) const {
    return static_cast<size_t>(
        std::count_if(shapes_.begin(), shapes_.end(), [&](const Shape& s) { return s.kind == kind; }));
}

namespace {

Vec3 Apply(const glm::mat4& m, Vec3 p) {
    return Vec3(m * glm::vec4(p, 1));
}

// Points are laid out around the centre before the matrix applies, so uneven scale gives an
// ellipse. Axis 1 puts the cosine on z and the sine on x.
void Circle(RenderSystem& render, const glm::mat4& m, Vec3 center, float radius, int axis, Color color) {
    constexpr int kSteps = 24;
    auto point = [&](int k) {
        float a = 6.2831853f * static_cast<float>(k) / kSteps;
        Vec3 p(0.0f);
        p[(axis + 1) % 3] = std::cos(a) * radius;
        p[(axis + 2) % 3] = std::sin(a) * radius;
        return Apply(m, center + p);
    };
    for (int i = 0; i < kSteps; ++i) render.DrawDebugLine(point(i), point(i + 1), color);
}

void Box(RenderSystem& render, const glm::mat4& m, Vec3 center, Vec3 size, Color color) {
    Vec3 h = size * 0.5f;
    auto corner = [&](int i) {
        return Apply(m, center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    };
    // Drawing only from a clear bit to the corner with that bit set gives each of the 12 edges
    // once: corner 5 (+x, -y, +z) links only to 7.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) render.DrawDebugLine(corner(i), corner(i | bit), color);
}

}  // namespace

void Gizmos::Submit(RenderSystem& render) const {
    for (const Shape& s : shapes_) {
        switch (s.kind) {
            case Kind::Line:
                render.DrawDebugLine(Apply(s.matrix, s.a), Apply(s.matrix, s.b), s.color);
                break;
            case Kind::WireSphere:
                for (int axis = 0; axis < 3; ++axis) Circle(render, s.matrix, s.a, s.radius, axis, s.color);
                break;
            case Kind::SolidSphere:
                // Latitude rings stand in for a filled surface.
                for (int axis = 0; axis < 3; ++axis)
                    for (float f : {0.35f, 0.7f, 1.0f}) Circle(render, s.matrix, s.a, s.radius * f, axis, s.color);
                break;
            case Kind::WireCube:
                Box(render, s.matrix, s.a, s.b, s.color);
                break;
            case Kind::SolidCube:
                for (float f : {0.5f, 0.75f, 1.0f}) Box(render, s.matrix, s.a, s.b * f, s.color);
                break;
        }
    }
}

}  // namespace clackrun
