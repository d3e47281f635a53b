#pragma once
// The game's classes with physics and a headless renderer, and the parts of a baked
// keycap grid made in code: a visual source with a detailed body, a coarse
// body and a letter plate, three body materials and the letter material.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "../../gameplay/GameplayFixture.h"
#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "keycap/grid/KeyCapBakedData.h"
#include "keycap/grid/KeyCapChunkRenderer.h"
#include "keycap/grid/KeyCapVisualSource.h"

namespace clackrun::testing {

class KeyCapGridTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        Shader::SetContentRoot(CLACKRUN_SOURCE_DIR "/content");
        PhysicsSystem::Install(*runtime);
        render = &runtime->AddSystem(std::make_unique<RenderSystem>());
        runtime->CreateScene("Grid");
        KeycapShape coarse;
        coarse.cornerSegments = coarse.bevelSegments = 1;
        farMesh = MeshBuilder::Keycap(coarse);
        for (auto& m : bodies) m = std::make_unique<Material>("Standard");
        letters.properties.SetTexture("_LetterArray", RenderWorld::Letters());
        // Nothing is drawn without a camera; this one sees the whole test floor.
        SceneObject& eye = SceneObject::Create("MainCamera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0, 40, -40});
        eye.GetTransform().LookAt({0, 0, 0});
        eye.AddComponent<Camera>().farClip = 500;
    }
    void TearDown() override {
        GameplayTest::TearDown();  // the runtime goes before the meshes and materials
    }

    KeyCapVisualSource& Source() {
        if (source) return *source;
        SceneObject& root = SceneObject::Create("Visual");
        auto holder = [&](const char* name, Mesh* mesh, glm::vec3 at) {
            SceneObject& o = SceneObject::Create(name, &root.GetTransform());
            o.GetTransform().SetLocalPosition(at);
            auto& f = o.AddComponent<MeshFilter>();
            f.mesh = Ref<Mesh>(mesh);
            return Ref<MeshFilter>(f);
        };
        source = &root.AddComponent<KeyCapVisualSource>();
        source->nearBody = holder("Near", nearMesh.get(), {0, 0, 0});
        source->farBody = holder("Far", farMesh.get(), {0, 0, 0});
        source->letter = holder("Letter", plate.get(), {0, 0.3f, 0});
        return *source;
    }
    std::vector<Ref<Material>> Bodies() {
        std::vector<Ref<Material>> out;
        for (auto& m : bodies) out.emplace_back(m.get());
        return out;
    }
    // A grid object holding these cells, drawn with the three bodies.
    KeyCapChunkRenderer& Grid(std::span<const KeyCapCellData> cells, int chunkSize = 16, float nearDistance = 12,
                              float cullDistance = 35, glm::vec3 at = glm::vec3(0)) {
        SceneObject& o = SceneObject::Create("Grid");
        o.GetTransform().SetPosition(at);
        o.SetActive(false);
        auto& data = o.AddComponent<KeyCapBakedData>();
        data.SetCells({1, 1}, cells);
        auto& renderer = o.AddComponent<KeyCapChunkRenderer>();
        renderer.Configure(&data, &Source(), Bodies(), &letters, chunkSize, nearDistance, cullDistance, nullptr, true);
        o.SetActive(true);
        return renderer;
    }
    // A row of cells along x, one metre apart, with body material index i % materials.
    static std::vector<KeyCapCellData> Row(int from, int count, int materials = 1) {
        std::vector<KeyCapCellData> out;
        for (int i = 0; i < count; ++i)
            out.emplace_back(KeyCapCoord{from + i, 0}, glm::vec3(static_cast<float>(from + i), 0, 0), Math::kIdentity,
                             i % materials, i % 26, 0);
        return out;
    }
    static SceneObject& Box(const char* name, glm::vec3 position, glm::vec3 size) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.Refresh();
        return o;
    }
    // Errors logged by the grid's classes.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const LogLine& line : log.Lines())
            if (line.level == LogLevel::Error && line.text.starts_with("[KeyCap")) out.push_back(line.text);
        return out;
    }

    LogCapture log;
    RenderSystem* render = nullptr;
    std::unique_ptr<Mesh> nearMesh = MeshBuilder::Keycap();
    std::unique_ptr<Mesh> farMesh;
    std::unique_ptr<Mesh> plate = MeshBuilder::Plane({0.34f, 0.34f});
    std::array<std::unique_ptr<Material>, 3> bodies;
    Material letters{"QZL/KeyCap/Letter Instanced"};
    KeyCapVisualSource* source = nullptr;
};

}  // namespace clackrun::testing
