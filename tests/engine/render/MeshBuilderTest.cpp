/*
 * Checks generated meshes by their geometry alone, with no graphics device: which way triangles
 * face, how large the bounds are, how many triangles there are and where texture coordinates lie.
 * InwardTriangles is the shared measure, used for both the basic shapes and the keycaps. The last
 * test covers meshes described as JSON text, including text that must be refused with a message.
 */
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace clackrun {
namespace {

// Every triangle's clockwise face must look away from the shape's middle, or
// back-face culling eats the outside.
int InwardTriangles(const Mesh& mesh, glm::vec3 middle) {
    int inward = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        glm::vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                  c = mesh.positions[mesh.indices[i + 2]];
        // The cross product's direction depends on the order of the three indices, so swapping two
        // of them would turn the triangle around and have it counted.
        glm::vec3 n = glm::cross(b - a, c - a);
        // A triangle squeezed to a line or point has no direction to judge.
        if (glm::length(n) < 1e-9f) continue;
        // Compares the normal with the line from the middle to the triangle's centre. This suits
        // shapes that surround their middle.
        if (glm::dot(n, (a + b + c) / 3.0f - middle) < 0) ++inward;
    }
    return inward;
}

TEST(MeshBuilder, ShapesFaceOutwardWithMatchingBounds) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Mesh>()> make;
        glm::vec3 size;
    };
    // The sizes are full extents. The capsule's height of 2 includes its caps, and the torus
    // measures 2 * (0.5 + 0.1) = 1.2 across and 2 * 0.1 = 0.2 high.
    const Case cases[] = {
        {"box",
         [] {
             return MeshBuilder::Box({1, 2, 3});
         },
         {1, 2, 3}},
        {"roundedBox",
         [] {
             return MeshBuilder::RoundedBox({1, 1, 1}, 0.2f);
         },
         {1, 1, 1}},
        {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2); }, {1, 2, 1}},
        {"cone", [] { return MeshBuilder::Cone(0.5f, 1); }, {1, 1, 1}},
        {"sphere", [] { return MeshBuilder::Sphere(0.5f); }, {1, 1, 1}},
        {"capsule", [] { return MeshBuilder::Capsule(0.5f, 2); }, {1, 2, 1}},
        {"torus", [] { return MeshBuilder::Torus(0.5f, 0.1f); }, {1.2f, 0.2f, 1.2f}},
    };
    for (const Case& c : cases) {
        auto mesh = c.make();
        SCOPED_TRACE(c.name);
        EXPECT_GT(mesh->TriangleCount(), 0);
        // The tolerance leaves room for round shapes built from flat segments, which can fall
        // slightly short of the true curve.
        EXPECT_NEAR(mesh->GetBounds().Size().x, c.size.x, 0.02f);
        EXPECT_NEAR(mesh->GetBounds().Size().y, c.size.y, 0.02f);
        EXPECT_NEAR(mesh->GetBounds().Size().z, c.size.z, 0.02f);
        // A torus's inner wall faces its own hole, not the centre.
        if (std::string(c.name) != "torus") {
            EXPECT_EQ(InwardTriangles(*mesh, mesh->GetBounds().center), 0);
        }
    }
}

TEST(MeshBuilder, KeycapHasLetterTopAndCheaperFarLevel) {
    KeycapShape near;
    auto detailed = MeshBuilder::Keycap(near);
    KeycapShape far = near;
    far.cornerSegments = 1;
    far.bevelSegments = 1;
    auto coarse = MeshBuilder::Keycap(far);
    // The far version must have fewer than half the triangles of the detailed one.
    EXPECT_LT(coarse->TriangleCount() * 2, detailed->TriangleCount());
    // Sharp corners and a flat edge: four sides and a top, for keys far away.
    KeycapShape block = near;
    block.radius = 0;
    block.bevel = 0;
    auto cheapest = MeshBuilder::Keycap(block);
    EXPECT_EQ(cheapest->TriangleCount(), 12);
    // Keycaps stand on y = 0 rather than around the origin, so their middle is at half their
    // height.
    EXPECT_EQ(InwardTriangles(*cheapest, glm::vec3(0, near.size.y * 0.5f, 0)), 0);
    EXPECT_NEAR(cheapest->GetBounds().Size().x, near.size.x, 1e-2f);
    EXPECT_NEAR(detailed->GetBounds().Min().y, 0, 1e-5f);
    EXPECT_NEAR(detailed->GetBounds().Max().y, near.size.y, 1e-5f);
    EXPECT_EQ(InwardTriangles(*detailed, glm::vec3(0, near.size.y * 0.5f, 0)), 0);
    // Only the top carries letter coordinates, spread over 0..1.
    glm::vec2 lo(1e9f), hi(-1e9f);
    // A negative u marks a vertex without a letter. The others must lie within 0.02 of the top,
    // and their range is gathered in lo and hi. If no vertex had letter coordinates, both would
    // keep their huge starting values and the checks below would fail.
    for (int i = 0; i < detailed->VertexCount(); ++i) {
        glm::vec2 uv = detailed->uvs[i];
        if (uv.x < 0) continue;
        EXPECT_GT(detailed->positions[i].y, near.size.y - 0.02f);
        lo = glm::min(lo, uv);
        hi = glm::max(hi, uv);
    }
    EXPECT_NEAR(lo.x, 0, 0.01f);
    EXPECT_NEAR(hi.y, 1, 0.01f);
}

TEST(MeshBuilder, DescriptionCombinesPlacedParts) {
    std::string error;
    auto mesh = MeshBuilder::FromDescription(R"({"name": "post", "parts": [
        {"shape": "box", "size": [1, 1, 1]},
        {"shape": "sphere", "radius": 0.5, "position": [0, 2, 0], "color": [1, 0, 0]}]})",
                                             &error);
    ASSERT_TRUE(mesh) << error;
    // The sphere's centre at 2 plus its radius of 0.5 gives the top, and the unit box around the
    // origin gives the bottom at -0.5.
    EXPECT_NEAR(mesh->GetBounds().Max().y, 2.5f, 1e-4f);
    EXPECT_NEAR(mesh->GetBounds().Min().y, -0.5f, 1e-4f);
    // Parts are appended in the order listed, so the last vertex belongs to the red sphere. A
    // colour of three numbers gets an alpha of 1.
    EXPECT_EQ(mesh->colors.back(), glm::vec4(1, 0, 0, 1));

    // In turn, an unknown shape, an empty part list, a size with two numbers instead of three, and
    // JSON that breaks off.
    const char* bad[] = {R"({"shape": "teapot"})", R"({"parts": []})", R"({"shape": "box", "size": [1, 2]})", "[1"};
    for (const char* text : bad) {
        // Cleared each time so that a message left by the previous text can't pass for this one's.
        error.clear();
        EXPECT_FALSE(MeshBuilder::FromDescription(text, &error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace clackrun
