/*
 * Checks that NavGeometry turns boxes, spheres, capsules and meshes into triangles that face
 * outward under plain, moved and mirrored placements. It also checks that bad mesh indices are
 * dropped and that appended geometry has its indices shifted.
 */
#include "engine/navigation/NavGeometry.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>

namespace clackrun {
namespace {

// Every face of a closed shape must be front from outside, or a bake reads its
// top as a ceiling.
TEST(NavGeometry, ShapesFaceOutwardWhereverThePlacementPutsThem) {
    glm::mat4 moved = glm::translate(glm::mat4(1), {3, 1, -2}) * glm::rotate(glm::mat4(1), 0.7f, {0.3f, 1, 0.1f});
    // One negative scale factor mirrors the shape and turns its winding round, so the triangles
    // must be turned back to keep facing outward.
    glm::mat4 mirrored = glm::scale(moved, {-1, 2, 1});
    struct Case {
        const char* name;
        std::function<void(NavGeometry&, const glm::mat4&)> add;
        glm::vec3 localCenter;
    } cases[] = {
        {"box",
         [](NavGeometry& g, const glm::mat4& m) {
             g.AddBox(m, {0.5f, 0, 0}, {2, 1, 3});
         },
         {0.5f, 0, 0}},
        {"sphere",
         [](NavGeometry& g, const glm::mat4& m) {
             g.AddSphere(m, {0, 1, 0}, 1.5f);
         },
         {0, 1, 0}},
        {"capsule x", [](NavGeometry& g, const glm::mat4& m) { g.AddCapsule(m, {}, 0.5f, 3, 0); }, {}},
        {"capsule y", [](NavGeometry& g, const glm::mat4& m) { g.AddCapsule(m, {}, 0.5f, 3, 1); }, {}},
        {"capsule z", [](NavGeometry& g, const glm::mat4& m) { g.AddCapsule(m, {}, 0.5f, 3, 2); }, {}},
        {"mesh",
         [](NavGeometry& g, const glm::mat4& m) {
             // A tetrahedron, clockwise from outside.
             g.AddMesh(m, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 1, 3, 0, 2, 1, 0, 3, 2, 1, 2, 3});
         },
         {0.25f, 0.25f, 0.25f}},
    };
    for (const glm::mat4& m : {glm::mat4(1), moved, mirrored}) {
        for (const Case& c : cases) {
            NavGeometry g;
            c.add(g, m);
            ASSERT_GT(g.TriangleCount(), 0u) << c.name;
            // The centre goes through the same matrix as the shape, so it stays inside it.
            glm::vec3 center(m * glm::vec4(c.localCenter, 1));
            int inward = 0;
            for (size_t i = 0; i < g.TriangleCount(); ++i) {
                glm::vec3 a = g.vertices[g.indices[i * 3]], b = g.vertices[g.indices[i * 3 + 1]],
                          d = g.vertices[g.indices[i * 3 + 2]];
                glm::vec3 n = glm::cross(b - a, d - a);
                if (glm::length(n) < 1e-6f) continue;  // the poles' slivers
                // Each shape is convex and holds its centre, so an outward normal points the same
                // way as the line from the centre to the triangle's middle. A product of zero or
                // less means the triangle faces inward.
                if (glm::dot(n, (a + b + d) / 3.0f - center) <= 0) ++inward;
            }
            EXPECT_EQ(inward, 0) << c.name;
        }
    }
}

TEST(NavGeometry, MeshesSkipIndicesPastTheirVertices) {
    NavGeometry g;
    // There are three vertices, so index 9 is out of range. The whole second triangle is left out,
    // not just that corner.
    g.AddMesh(glm::mat4(1), {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2, 0, 1, 9});
    EXPECT_EQ(g.TriangleCount(), 1u);
    NavGeometry both;
    both.AddTriangle({5, 0, 5}, {5, 0, 6}, {6, 0, 5}, kNavAreaJump);
    // The appended indices 0, 1, 2 become 3, 4, 5, because one triangle's corners come before
    // them.
    both.Append(g);
    EXPECT_EQ(both.TriangleCount(), 2u);
    EXPECT_EQ(both.indices[3], 3u);  // shifted past the first triangle's corners
    EXPECT_EQ(both.areas[0], kNavAreaJump);
}

}  // namespace
}  // namespace clackrun
