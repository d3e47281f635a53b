#pragma once
// Makes meshes from short descriptions, so no binary model is ever committed.
// Every shape is centred on its footprint's middle; sizes are metres.
//
// A description is JSON: one part, or {"parts": [...]} to combine several. A part
// names a "shape" and its numbers, and may carry "position", "rotation" (Euler
// degrees), "scale" and "color" ([r, g, b] or [r, g, b, a], 0..1):
//   {"shape": "keycap", "size": [0.5, 0.3, 0.5], "taper": 0.8, "radius": 0.06}
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace clackrun {

struct KeycapShape {
    glm::vec3 size{0.5f, 0.3f, 0.5f};  // footprint width, height, depth; metres
    float taper = 0.82f;               // top footprint as a share of the base
    float radius = 0.06f;              // corner radius of the base, metres; 0 for sharp corners
    float bevel = 0.05f;               // roundness of the top edge, metres; 0 for a flat edge
    float dish = 0.012f;               // how far the top's middle sits below its rim, metres
    int cornerSegments = 2;            // per rounded corner; 1 gives a chamfer
    int bevelSegments = 2;
};

class MeshBuilder {
public:
    static std::unique_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1.0f));
    // A box whose every edge is rounded by radius (metres).
    static std::unique_ptr<Mesh> RoundedBox(glm::vec3 size = glm::vec3(1.0f), float radius = 0.1f, int segments = 3);
    // Base at y = 0, top face mapped 0..1 in uv for a letter; sides have no letter.
    static std::unique_ptr<Mesh> Keycap(const KeycapShape& shape = {});
    // Along +Y, base at y = -height / 2.
    static std::unique_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    static std::unique_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    static std::unique_ptr<Mesh> Sphere(float radius = 0.5f, int rings = 12, int segments = 24);
    // Along +Y; height is the total, caps included.
    static std::unique_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int rings = 6, int segments = 16);
    // Facing +Y, uv 0..1 across it.
    static std::unique_ptr<Mesh> Plane(glm::vec2 size = glm::vec2(1.0f), int divisions = 1);
    // Facing -Z (towards a camera that looks along +Z); for sprites and text.
    static std::unique_ptr<Mesh> Quad(glm::vec2 size = glm::vec2(1.0f));
    // In the XZ plane around +Y.
    static std::unique_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.15f, int segments = 24, int sides = 12);
    // Pointing +Z: a shaft and a head, total length.
    static std::unique_ptr<Mesh> Arrow(float length = 1.0f, float shaftRadius = 0.05f, float headRadius = 0.12f,
                                       float headLength = 0.3f);

    // One authored part, unplaced; null with error set for an unknown shape.
    static std::unique_ptr<Mesh> Part(const MeshPart& part, std::string* error = nullptr);
    // Generates a mesh's triangles from its parts. On failure the mesh is left
    // empty and the problem goes to error, or to the log when error is null.
    static bool Build(Mesh& mesh, std::string* error = nullptr);
    // Parses a description; on failure returns null and sets error to one clear line.
    static std::unique_ptr<Mesh> FromDescription(std::string_view json, std::string* error);
};

}  // namespace clackrun
