// The keyboards of baked keycaps that stand on the worlds' desks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "KeyCapGridFixture.h"
#include "engine/scene/Content.h"
#include "keycap/grid/KeyCapBuilder.h"
#include "keycap/grid/KeyCapSystem.h"

namespace clackrun::testing {
namespace {

// Runs against the content folder of the source tree, so these tests fail when a shipped template
// or scene changes in a way they do not allow.
class KeyCapContentTest : public KeyCapGridTest {
protected:
    void SetUp() override {
        KeyCapGridTest::SetUp();
        content = std::make_unique<Content>(CLACKRUN_SOURCE_DIR "/content");
        // The current content is a global pointer to an object this fixture owns, so TearDown has
        // to clear it before the fixture is destroyed.
        Content::SetCurrent(content.get());
        SceneObject::Create("KeyCapSystem").AddComponent<KeyCapSystem>();
    }
    void TearDown() override {
        // The base teardown comes first, while the content is still current.
        KeyCapGridTest::TearDown();
        Content::SetCurrent(nullptr);
    }
    std::unique_ptr<Content> content;
};

// What a grid looks like: per cell its place, body and letter.
std::vector<std::string> Looks(const KeyCapBuilder& builder) {
    std::vector<std::string> out;
    const auto& bodies = builder.VisualRenderer()->bodyMaterials;
    for (const KeyCapCellData& c : builder.BakedData()->Cells()) {
        // An index past the list and an empty slot both give "-". The body is compared by name,
        // not by index, so a bake that collects the same materials in another order still matches.
        const Material* body = static_cast<size_t>(c.BodyMaterialIndex) < bodies.size()
                                   ? bodies[static_cast<size_t>(c.BodyMaterialIndex)].Get()
                                   : nullptr;
        // Three decimals compare places to the millimetre, so smaller float differences seldom
        // count. The cell's rotation and the letter's quarter turns are not compared.
        out.push_back(fmt::format("{},{} {:.3f} {:.3f} {:.3f} {} {}", c.Coord.x, c.Coord.y, c.LocalPosition.x,
                                  c.LocalPosition.y, c.LocalPosition.z, body ? body->Name() : "-", c.LetterIndex));
    }
    return out;
}

TEST_F(KeyCapContentTest, TheShippedKeyboardsAreWhatTheirBakeGives) {
    for (const char* path : {"templates/keygrid/DeskKeyboard01", "templates/keygrid/DeskKeyboard02"}) {
        SCOPED_TRACE(path);
        SceneObject* source = content->Load<SceneObject>(path);
        ASSERT_NE(source, nullptr);
        SceneObject& copy = SceneObject::Instantiate(*source, glm::vec3(0), Math::kIdentity);
        KeyCapBuilder& builder = *copy.GetComponent<KeyCapBuilder>();
        // Taken before the bake below, which overwrites the copy's cells.
        const std::vector<std::string> stored = Looks(builder);
        // Without this, two empty grids would compare equal and the test would pass on nothing.
        EXPECT_GT(stored.size(), 100u);
        builder.GetType()->FindAction("Bake KeyCap Grid")->run(builder, {});
        EXPECT_EQ(Looks(builder), stored)
            << "bake the keyboard again: clackrun-author run " << path << ".json . \"Bake KeyCap Grid\"";
        // Every letter and most of the palette turn up; the keys stand on the case.
        std::set<std::string> bodies;
        for (auto& m : builder.VisualRenderer()->bodyMaterials) bodies.insert(m->Name());
        EXPECT_GE(bodies.size(), 5u);
        for (const KeyCapCellData& c : builder.BakedData()->Cells()) EXPECT_NEAR(c.LocalPosition.y, 0.015f, 1e-4f);
    }
}

TEST_F(KeyCapContentTest, EveryWorldShowsKeyboardsThatFollowThePlayer) {
    std::vector<std::string> scenes = content->BuildScenes();
    // Leaves at least one world once the boot scene is dropped, so that the loop below cannot be
    // skipped unnoticed.
    ASSERT_GE(scenes.size(), 2u);
    scenes.erase(scenes.begin());  // the boot scene
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        std::string error;
        std::unique_ptr<Scene> loaded = content->LoadScene(scene, error);
        ASSERT_TRUE(loaded) << error;
        // Counted over all roots of one scene and started afresh for the next, so that one world's
        // keyboards cannot make up for another's.
        int grids = 0, systems = 0;
        for (const auto& root : loaded->Roots()) {
            for (KeyCapChunkRenderer* r : root->GetComponentsInChildren<KeyCapChunkRenderer>(true)) {
                ++grids;
                // Stops the test here when there is no target, since the next line dereferences
                // it.
                ASSERT_TRUE(r->detailTarget);
                EXPECT_EQ(r->detailTarget->Owner().Name(), "Player");
                EXPECT_GT(r->bakedData->Count(), 100);
            }
            systems += static_cast<int>(root->GetComponentsInChildren<KeyCapSystem>(true).size());
        }
        EXPECT_GE(grids, 2);    // each world places its own keyboards along its course
        EXPECT_EQ(systems, 1);  // idle: nothing starts it, but the grids find it
    }
}

}  // namespace
}  // namespace clackrun::testing
