#pragma once
// Debug shapes for the editor's scene view and for checks, drawn at once as
// lines through one sink (the engine's Gizmos, by contrast, is a list of shapes
// that a component fills). By default the sink is the render system's debug
// lines for the current frame, and nothing when there is no render system.
#include <functional>

#include "engine/core/Math.h"

namespace clackrun {

class LineGizmos {
public:
    using Sink = std::function<void(Vec3 from, Vec3 to, Color color)>;
    // Null goes back to the render system's debug lines.
    static void SetSink(Sink sink);

    // Shapes are placed through matrix and drawn in color.
    static inline Color color = Color::White();
    static inline Mat4 matrix{1};

    static void DrawLine(Vec3 from, Vec3 to);
    static void DrawWireSphere(Vec3 center, float radius);
    // Lines only: a solid shape is drawn as its outline.
    static void DrawSphere(Vec3 center, float radius) { DrawWireSphere(center, radius); }
    static void DrawWireCube(Vec3 center, Vec3 size);
    static void DrawCube(Vec3 center, Vec3 size) { DrawWireCube(center, size); }
};

class GizmosExtension {
public:
    // A line with a head of two 0.25 m strokes, 20 degrees either side of straight back.
    static void DrawArrow(Vec3 from, Vec3 to, Color color);
    static void DrawSphereCast(Vec3 from, Vec3 to, float radius, Color color);
    static void DrawBoxCast(Vec3 from, Vec3 to, Vec3 size, Quat rotation, Color color);
    // Restores the matrix and colour that were in force before.
    static void DrawCube(Vec3 position, Vec3 size, Quat rotation, Color color, bool wireframe);
};

}  // namespace clackrun
