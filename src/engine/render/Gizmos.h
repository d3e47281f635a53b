#pragma once
// Shapes a component draws for a designer (rays, wire spheres and boxes) when
// the authoring tool renders a scene. A component that has some implements
// IGizmoSource; the tool hands it a Gizmos, which keeps the shapes in a list,
// so what was drawn can be counted headless, and then sends them to the render
// system as debug lines. Shapes are in world space, transformed by the current
// matrix; a solid shape is drawn as a denser wire in its (translucent) colour.
#include <glm/mat4x4.hpp>

#include <vector>

#include "engine/core/Math.h"

namespace clackrun {

class RenderSystem;

class Gizmos {
public:
    enum class Kind { Line, WireSphere, SolidSphere, WireCube, SolidCube };
    struct Shape {
        Kind kind = Kind::Line;
        Color color;
        glm::mat4 matrix{1};
        Vec3 a{0};  // a line's start, or a shape's centre
        Vec3 b{0};  // a line's end, or a cube's size
        float radius = 0;
    };

    Color color = Color::White();
    glm::mat4 matrix{1};  // applied to every shape drawn after it is set

    void DrawLine(Vec3 from, Vec3 to) { Add({Kind::Line, color, matrix, from, to, 0}); }
    void DrawRay(Vec3 from, Vec3 direction) { DrawLine(from, from + direction); }
    void DrawWireSphere(Vec3 center, float radius) { Add({Kind::WireSphere, color, matrix, center, {}, radius}); }
    void DrawSphere(Vec3 center, float radius) { Add({Kind::SolidSphere, color, matrix, center, {}, radius}); }
    void DrawWireCube(Vec3 center, Vec3 size) { Add({Kind::WireCube, color, matrix, center, size, 0}); }
    void DrawCube(Vec3 center, Vec3 size) { Add({Kind::SolidCube, color, matrix, center, size, 0}); }

    const std::vector<Shape>& Shapes() const { return shapes_; }
    size_t Count(Kind kind) const;
    void Clear() { shapes_.clear(); }
    // Every shape as debug lines for this frame.
    void Submit(RenderSystem& render) const;

private:
    void Add(Shape shape) { shapes_.push_back(shape); }

    std::vector<Shape> shapes_;
};

// A component with designer's shapes. selected: the designer picked this object
// (the tool's --select), else the scene is drawn as a whole.
class IGizmoSource {
public:
    virtual ~IGizmoSource() = default;
    virtual void DrawGizmos(Gizmos& gizmos, bool selected) = 0;
};

}  // namespace clackrun
