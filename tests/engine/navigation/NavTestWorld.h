#pragma once
// The small world the navigation tests walk on:
// - a 20 x 20 m floor, top at y = 0, centred on the origin, with a 4 x 4 m hole
//   in the middle;
// - a platform 2 m up at x 14..20, z -3..3, out of reach but for a link from
//   the floor's +X edge;
// - an island at z 14..18, x -3..3, joined to nothing.
#include "engine/navigation/NavMeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

namespace clackrun::navtest {

inline void AddSlab(NavGeometry& g, glm::vec3 min, glm::vec3 max) {
    g.AddBox(glm::mat4(1), (min + max) * 0.5f, max - min);
}

inline NavGeometry WorldGeometry() {
    NavGeometry g;
    // The floor as four slabs round the hole.
    AddSlab(g, {-10, -0.5f, -10}, {10, 0, -2});
    AddSlab(g, {-10, -0.5f, 2}, {10, 0, 10});
    AddSlab(g, {-10, -0.5f, -2}, {-2, 0, 2});
    AddSlab(g, {2, -0.5f, -2}, {10, 0, 2});
    AddSlab(g, {14, 1.5f, -3}, {20, 2, 3});
    AddSlab(g, {-3, -0.5f, 14}, {3, 0, 18});
    return g;
}

inline constexpr glm::vec3 kLinkStart{9.0f, 0, 0};
inline constexpr glm::vec3 kLinkEnd{15.0f, 2, 0};
inline constexpr uint32_t kLinkId = 7;

inline std::vector<NavLinkDesc> WorldLinks() {
    NavLinkDesc link;
    link.start = kLinkStart;
    link.end = kLinkEnd;
    link.radius = 0.5f;
    link.bidirectional = false;
    link.userId = kLinkId;
    return {link};
}

inline NavBakeSettings WorldSettings() {
    NavBakeSettings s;
    s.agent.radius = 0.4f;
    s.cellSize = 0.2f;
    s.cellHeight = 0.1f;
    s.tileSize = 16;  // several tiles, so links and paths cross tile edges
    return s;
}

inline std::shared_ptr<NavMesh> BakeWorld() {
    return NavMeshBuilder::Bake(WorldGeometry(), WorldSettings(), WorldLinks());
}

}  // namespace clackrun::navtest

namespace clackrun::navtest {

// A runner's course, 40 m wide and 400 m long: 2 m keycaps with 5 cm gaps, a
// 0.3 m step up at every 50 m stage, and a row of 1 m blocks in each stage.
inline NavGeometry CourseGeometry() {
    NavGeometry g;
    constexpr float kKey = 2.0f, kGap = 0.05f;
    for (int row = 0; row < 200; ++row) {
        float stageTop = 0.3f * float(row / 25);
        for (int col = 0; col < 20; ++col) {
            glm::vec3 center(-20 + kKey * (float(col) + 0.5f), stageTop - 0.25f, kKey * (float(row) + 0.5f));
            g.AddBox(glm::mat4(1), center, {kKey - kGap, 0.5f, kKey - kGap});
        }
    }
    for (int stage = 0; stage < 8; ++stage) {
        float top = 0.3f * float(stage);
        for (int i = 0; i < 6; ++i) {
            g.AddBox(glm::mat4(1), {-15 + 6.0f * float(i), top + 0.5f, 50.0f * float(stage) + 25}, {2, 1, 1});
        }
    }
    return g;
}

}  // namespace clackrun::navtest
