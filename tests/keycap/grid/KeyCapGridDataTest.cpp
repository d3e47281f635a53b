/*
 * Checks the rules baked cells rest on: how positions round to coordinates, how bad values are
 * clamped, how bounds are sized, and how cells are stored as JSON. The utility tests are plain
 * calls that need no scene, while the baked data tests run on a fixture that registers the game
 * types and opens a scene for the component. Baked data and lookup are tied together by a version
 * number: each change to the data raises it, and a lookup is stale until it is built again.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/GameTypes.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "keycap/grid/KeyCapBakedData.h"
#include "keycap/grid/KeyCapCellLookup.h"
#include "keycap/grid/KeyCapGridUtility.h"

namespace clackrun {
namespace {

namespace Grid = KeyCapGridUtility;

// Fills in an identity rotation and zero indices, so that cells made here differ only in
// coordinate and place.
KeyCapCellData Cell(int x, int y, glm::vec3 p = glm::vec3(0)) {
    return KeyCapCellData({x, y}, p, Math::kIdentity, 0, 0, 0);
}

TEST(KeyCapGridUtilityTest, PositionsRoundHalfToEvenOnBothAxes) {
    struct Case {
        glm::vec3 local;
        glm::vec2 spacing;
        KeyCapCoord want;
    };
    // Each axis is divided by its spacing and then rounded: 0.75 / 0.5 = 1.5 goes to 2, and -0.25
    // / 0.5 = -0.5 goes to 0. With the spacing raised to 0.01, 0.03 gives 3 and -0.05 gives -5.
    const Case cases[] = {
        {{2.5f, 0, 3.5f}, {1, 1}, {2, 4}},          {{-2.5f, 7, -3.5f}, {1, 1}, {-2, -4}},  // y is ignored
        {{0.75f, 0, -0.25f}, {0.5f, 0.5f}, {2, 0}}, {{1.2f, 0, 0.74f}, {0.5f, 0.25f}, {2, 3}},
        {{0.03f, 0, -0.05f}, {0, -1}, {3, -5}},  // a spacing below 1 cm is 1 cm
    };
    for (const Case& c : cases) {
        KeyCapCoord got = Grid::LocalPositionToCoord(c.local, c.spacing);
        EXPECT_EQ(got, c.want) << c.local.x << "," << c.local.z << " -> " << got.x << "," << got.y;
    }
    EXPECT_EQ(Grid::GetSafeCellSpacing({0, -1}), glm::vec2(0.01f, 0.01f));
    EXPECT_EQ(Grid::CoordToLocalPosition({-3, 4}, {0.5f, 2}), glm::vec3(-1.5f, 0, 8));
    // Snapping goes to a coordinate and back: 1.25 / 0.5 = 2.5 rounds to 2, which is 1.0 again,
    // and -0.74 / 0.5 = -1.48 rounds to -1, which is -0.5. The height passes through.
    EXPECT_EQ(Grid::SnapLocalPosition({1.25f, 0.3f, -0.74f}, {0.5f, 0.5f}), glm::vec3(1.0f, 0.3f, -0.5f));
}

TEST(KeyCapGridUtilityTest, CellsClampTheirIndicesAndReadAZeroRotationAsIdentity) {
    KeyCapCellData cell({1, 2}, {0, 0, 0}, glm::quat(0, 0, 0, 0), -3, -1, 9);
    EXPECT_EQ(cell.LocalRotation, Math::kIdentity);
    EXPECT_EQ(cell.BodyMaterialIndex, 0);
    EXPECT_EQ(cell.LetterIndex, 0);
    // Turns are clamped, not wrapped: 9 becomes 3, where wrapping at four would give 1.
    EXPECT_EQ(cell.LetterRotationQuarterTurns, 3);
    // The field is public, so writing to it bypasses the constructor's repair; readers need
    // GetSafeLocalRotation for that reason.
    cell.LocalRotation = glm::quat(0, 0, 0, 0);  // as a default-filled record would hold it
    EXPECT_EQ(cell.GetSafeLocalRotation(), Math::kIdentity);
    glm::quat tilted = Math::Euler(10, 0, 0);
    EXPECT_EQ(KeyCapCellData({0, 0}, {}, tilted, 0, 0, 0).GetSafeLocalRotation(), tilted);
}

TEST(KeyCapGridUtilityTest, BoundsCoverTheCentresGrownByAMetre) {
    Bounds none = Grid::CalculateLocalBounds({});
    EXPECT_EQ(none.center, Vec3(0));
    // With no cells the bounds are a one metre cube at the origin, not an empty box.
    EXPECT_EQ(none.Size(), Vec3(1));
    KeyCapCellData one[] = {Cell(0, 0, {2, 0, 3})};
    Bounds single = Grid::CalculateLocalBounds(one);
    EXPECT_EQ(single.center, Vec3(2, 0, 3));
    // A single centre has no extent of its own; it counts as 0.01, and the metre comes on top.
    EXPECT_NEAR(single.Size().x, 1.01f, 1e-6f);
    EXPECT_NEAR(single.Size().y, 1.01f, 1e-6f);
    KeyCapCellData two[] = {Cell(0, 0, {-1, 0, 0}), Cell(4, 2, {3, 0.5f, 2})};
    Bounds pair = Grid::CalculateLocalBounds(two);
    EXPECT_EQ(pair.center, Vec3(1, 0.25f, 1));
    // The centres span 4, 0.5 and 2, and each axis grows by 1 in total, half on either side, so
    // the middle stays where it was.
    EXPECT_EQ(pair.Size(), Vec3(5, 1.5f, 3));
}

class KeyCapBakedDataTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Content finds component classes by type name, so the types have to be registered before
        // a template is loaded.
        RegisterGameTypes();
        runtime->CreateScene("Grid");
    }
};

TEST_F(KeyCapBakedDataTest, EveryChangeRaisesTheVersionOnceAndTheLookupSeesIt) {
    auto& data = SceneObject::Create("Grid").AddComponent<KeyCapBakedData>();
    KeyCapCellLookup lookup;
    EXPECT_TRUE(lookup.NeedsRebuild(&data));
    lookup.Build(&data);
    EXPECT_FALSE(lookup.NeedsRebuild(&data));
    EXPECT_TRUE(lookup.IsValid());

    // A repeated coordinate: the later cell wins the lookup.
    KeyCapCellData cells[] = {Cell(0, 0), Cell(1, 0), Cell(0, 0, {0, 1, 0})};
    data.SetCells({0, -1}, cells);
    EXPECT_EQ(data.DataVersion(), 1);
    EXPECT_EQ(data.CellSpacing(), glm::vec2(0.01f, 0.01f));
    EXPECT_TRUE(lookup.NeedsRebuild(&data));
    // The lookup notices the change by itself, by comparing versions, but its entries stay old
    // until Build is called.
    EXPECT_FALSE(lookup.IsValid());
    lookup.Build(&data);
    int index = -1;
    ASSERT_TRUE(lookup.TryGetIndex({0, 0}, index));
    // Indices 0 and 2 share the coordinate (0, 0). The later one replaces the earlier, so three
    // cells make two entries.
    EXPECT_EQ(index, 2);
    EXPECT_EQ(lookup.Count(), 2);
    EXPECT_FALSE(lookup.TryGetIndex({5, 5}, index));

    KeyCapCellData got;
    EXPECT_TRUE(data.TryGetCell(1, got));
    EXPECT_EQ(got.Coord, (KeyCapCoord{1, 0}));
    EXPECT_FALSE(data.TryGetCell(3, got));
    EXPECT_FALSE(data.TryGetCell(-1, got));
    // A failed read resets the output to a default record, whose rotation is all zeros, so the
    // cell read before does not linger in it.
    EXPECT_EQ(got.LocalRotation, glm::quat(0, 0, 0, 0));

    data.Clear();
    EXPECT_EQ(data.DataVersion(), 2);
    EXPECT_EQ(data.Count(), 0);
    EXPECT_EQ(data.LocalBounds().Size(), Vec3(1));
    // Clearing drops the cells but keeps the spacing of the last SetCells.
    EXPECT_EQ(data.CellSpacing(), glm::vec2(0.01f, 0.01f));
    EXPECT_TRUE(lookup.NeedsRebuild(&data));

    // With no grid: a lookup still holding one must rebuild; a cleared one need not.
    EXPECT_TRUE(lookup.NeedsRebuild(nullptr));
    lookup.Clear();
    EXPECT_FALSE(lookup.NeedsRebuild(nullptr));
    // Data versions count up from 0, so -1 can never match a real one.
    EXPECT_EQ(lookup.cachedVersion, -1);
}

// Baked cells are written as short lists, and read back the same.
TEST_F(KeyCapBakedDataTest, CellsRoundTripThroughContentAsCompactLists) {
    auto& data = SceneObject::Create("Grid").AddComponent<KeyCapBakedData>();
    KeyCapCellData cells[] = {KeyCapCellData({-2, 3}, {0.55f, 0.015f, -1.1f}, Math::Euler(0, 90, 0), 2, 17, 1),
                              Cell(0, 0)};
    data.SetCells({0.55f, 0.6f}, cells);
    nlohmann::json fields;
    Content::WriteObjectFields(data, fields);
    EXPECT_EQ(fields["cells"][1].dump(), "[[0,0],[0.0,0.0,0.0],[0.0,0.0,0.0],0,0,0]");
    // Floats are written in their short form; widened to double, 0.55f would print as a long
    // string of digits.
    EXPECT_EQ(fields["cells"][0][1].dump(), "[0.55,0.015,-1.1]");
    EXPECT_EQ(fields["cellSpacing"].dump(), "[0.55,0.6]");

    // Added by hand, because loading picks the component class by this name.
    fields["type"] = "KeyCapBakedData";
    nlohmann::json tree = {{"name", "Grid"}, {"components", nlohmann::json::array({fields})}};
    const std::string dir = ::testing::TempDir() + "keycap_compact";
    std::filesystem::create_directories(dir + "/templates");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Load reads it.
    std::ofstream(dir + "/templates/Grid.json") << tree.dump();
    Content content(dir);
    SceneObject* loaded = content.Load<SceneObject>("templates/Grid");
    ASSERT_NE(loaded, nullptr) << (content.Errors().empty() ? "" : content.Errors()[0]);
    const KeyCapBakedData* back = loaded->GetComponent<KeyCapBakedData>();
    ASSERT_EQ(back->Count(), 2);
    const KeyCapCellData& c = back->Cells()[0];
    EXPECT_EQ(c.Coord, (KeyCapCoord{-2, 3}));
    EXPECT_EQ(c.LocalPosition, glm::vec3(0.55f, 0.015f, -1.1f));
    // A quaternion and its negative are the same rotation, and reading back may give either, so
    // the absolute dot product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(c.LocalRotation, Math::Euler(0, 90, 0))), 1.0f, 1e-6f);
    EXPECT_EQ(c.BodyMaterialIndex, 2);
    EXPECT_EQ(c.LetterIndex, 17);
    EXPECT_EQ(c.LetterRotationQuarterTurns, 1);
    EXPECT_EQ(back->LocalBounds(), data.LocalBounds());

    // Too many values is an error that names the place.
    tree["components"][0]["cells"][1] = nlohmann::json::array({{0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0, 0, 7});
    std::ofstream(dir + "/templates/Bad.json") << tree.dump();
    EXPECT_EQ(content.Load<SceneObject>("templates/Bad"), nullptr);
    ASSERT_FALSE(content.Errors().empty());
    EXPECT_NE(content.Errors()[0].find("cells[1]"), std::string::npos) << content.Errors()[0];
}

}  // namespace
}  // namespace clackrun
