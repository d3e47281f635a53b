/*
 * Bakes small key cap grids over a floor with one step and checks the cells, body materials,
 * chunks and log lines that come out. SetUp builds the colliders, the palettes and a fully
 * configured builder, so that each test only adds its areas and bakes. Areas become children of
 * the builder, Bake runs the builder's registered action, and Coords, At and Infos read back the
 * baked cells and the log. Body indices point into the list of materials the bake hands to the
 * renderer, so tests follow an index through that list when the material itself matters.
 */
#include "keycap/grid/KeyCapBuilder.h"

#include "KeyCapGridFixture.h"

#include <functional>
#include <set>
#include <stdexcept>

namespace clackrun::testing {
namespace {

// A builder over a 21 x 21 m floor whose top is at y = 0, with a step
// rising to y = 0.5 beyond x = 2.5, and nothing beyond x = 10.5.
class KeyCapBuilderTest : public KeyCapGridTest {
protected:
    void SetUp() override {
        KeyCapGridTest::SetUp();
        // Boxes are given by centre and size. The step is centred on x = 6.5 and 8 wide, so it
        // runs from 2.5 to 10.5, where the floor ends too.
        Box("Floor", {0, -0.5f, 0}, {21, 1, 21});
        Box("Step", {6.5f, 0, 0}, {8, 1, 21});
        // One body per palette, so that a cell's material shows which area's palette it came from.
        for (int i = 0; i < 3; ++i) {
            palettes[i].bodyMaterials = {Ref<Material>(bodies[static_cast<size_t>(i)].get())};
        }
        wide.bodyMaterials = Bodies();
        holey.bodyMaterials = {Ref<Material>(), Ref<Material>(bodies[1].get())};
        SceneObject& o = SceneObject::Create("Builder");
        builder = &o.AddComponent<KeyCapBuilder>();
        builder->visualSource = Ref<KeyCapVisualSource>(Source());
        // With a spacing of one metre a cell's coordinate equals its local x and z, which keeps
        // the expected numbers in the tests readable.
        source->cellSpacing = {1, 1};
        builder->defaultBodyPalette = Ref<KeyCapBodyMatPalette>(wide);
        builder->letterMaterial = Ref<Material>(letters);
    }
    // Adds an area under the builder, where the next bake finds it. The order of calls matters to
    // a test, since a later area overrides an earlier one on a shared cell. Fields not set here
    // keep the component's defaults.
    KeyCapArea& Area(const char* name, glm::vec3 at, int columns, int rows,
                     KeyCapGridAreaMode mode = KeyCapGridAreaMode::Add) {
        SceneObject& o = SceneObject::Create(name, &builder->GetTransform());
        o.GetTransform().SetPosition(at);
        auto& area = o.AddComponent<KeyCapArea>();
        area.mode = mode;
        area.columns = columns;
        area.rows = rows;
        return area;
    }
    // Runs the bake by its action name, so renaming the action breaks these tests. The assertion
    // ends only this helper when the name is not found; the calling test goes on.
    void Bake() {
        const ActionInfo* bake = builder->GetType()->FindAction("Bake KeyCap Grid");
        ASSERT_NE(bake, nullptr);
        bake->run(*builder, {});
    }
    // Keeps the baked order, so that a place in this list is also the cell's index.
    std::vector<KeyCapCoord> Coords() const {
        std::vector<KeyCapCoord> out;
        for (const KeyCapCellData& c : builder->BakedData()->Cells()) out.push_back(c.Coord);
        return out;
    }
    // Throws on a missing coordinate, so that a test cannot go on with a wrong cell. The result is
    // a reference: read what you need from it before baking again.
    const KeyCapCellData& At(KeyCapCoord coord) const {
        for (const KeyCapCellData& c : builder->BakedData()->Cells())
            if (c.Coord == coord) return c;
        throw std::runtime_error("no cell there");
    }
    // Keeps the builder's own info lines only, oldest first, so that back() is its latest message
    // whatever else was logged in between.
    std::vector<std::string> Infos() const {
        std::vector<std::string> out;
        for (const LogLine& line : log.Lines())
            if (line.level == LogLevel::Info && line.text.starts_with("[KeyCapGridBuilder]")) out.push_back(line.text);
        return out;
    }

    KeyCapBodyMatPalette palettes[3];
    KeyCapBodyMatPalette wide;   // the three bodies
    KeyCapBodyMatPalette holey;  // an empty slot, then body 1
    KeyCapBuilder* builder = nullptr;
};

// Row gives six cells, Patch replaces the one at (1, 1) and Hole takes out (0, 0), which leaves
// five.
TEST_F(KeyCapBuilderTest, LaterAreasWinAndErasingComesAfterAllAdding) {
    Area("Hole", {0, 0, 0}, 1, 1, KeyCapGridAreaMode::Erase);  // before the areas it erases from
    KeyCapArea& row = Area("Row", {0, 0, 0}, 3, 2);            // columns -1..1, rows 0..1
    row.bodyPalette = Ref<KeyCapBodyMatPalette>(palettes[0]);
    KeyCapArea& patch = Area("Patch", {1, 0, 1}, 1, 1);
    patch.bodyPalette = Ref<KeyCapBodyMatPalette>(palettes[2]);
    patch.randomLetter = false;
    patch.fixedLetterIndex = 7;
    patch.letterRotationQuarterTurns = 2;
    Area("Off", {0, 0, 5}, 2, 2).participateInBake = false;
    Bake();

    // Sorted by row, then column; (0, 0) erased.
    EXPECT_EQ(Coords(), (std::vector<KeyCapCoord>{{-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}));
    EXPECT_EQ(At({0, 1}).BodyMaterialIndex, 0);  // palette 0's only body, first collected
    const KeyCapCellData& won = At({1, 1});
    EXPECT_EQ(won.BodyMaterialIndex, 1);  // palette 2's body, collected second
    EXPECT_EQ(won.LetterIndex, 7);
    EXPECT_EQ(won.LetterRotationQuarterTurns, 2);
    KeyCapChunkRenderer* renderer = builder->VisualRenderer();
    ASSERT_NE(renderer, nullptr);
    // Only bodies from palettes in use are handed over. Both adding areas bring their own palette,
    // so the default palette's three bodies add nothing.
    EXPECT_EQ(renderer->bodyMaterials.size(), 2u);
    EXPECT_EQ(renderer->bodyMaterials[1].Get(), bodies[2].get());
    EXPECT_TRUE(bodies[2]->instancing);
    EXPECT_EQ(renderer->Chunks().size(), 2u);  // column -1 is in chunk -1
    int index = -1;
    EXPECT_TRUE(builder->Controller()->TryGetCellIndex({1, 1}, index));
    // The index is the cell's place in the sorted list, where (1, 1) comes fifth and last.
    EXPECT_EQ(index, 4);
    // The area that does not take part is still counted.
    EXPECT_EQ(Infos().back(), "[KeyCapGridBuilder] Baked 5 cells from 4 areas.");
    // Unlike the line a bake logs, this report leaves out the area that does not take part: Row
    // and Patch add, Hole erases.
    builder->LogBakeAreaReport();
    EXPECT_EQ(Infos().back(), "[KeyCapGridBuilder] Areas participating in bake: 3 (Add: 2, Erase: 1).");
}

TEST_F(KeyCapBuilderTest, CellsLieOnTheSurfaceBelowAndMissesAreLeftOut) {
    // Columns 0..12 along x at row 0: the floor, then the step, then nothing past x = 10.5.
    KeyCapArea& strip = Area("Strip", {6, 0, 0}, 13, 1);
    Bake();
    // Columns 11 and 12 have no surface below them, so 11 of the 13 cells remain.
    ASSERT_EQ(builder->BakedData()->Count(), 11);
    EXPECT_EQ(Coords().back(), (KeyCapCoord{10, 0}));
    // The default offset of 0.015 is added to the height of the surface: 0 on the floor at column
    // 1, 0.5 on the step at column 3.
    EXPECT_NEAR(At({1, 0}).LocalPosition.y, 0.015f, 1e-5f);
    EXPECT_NEAR(At({3, 0}).LocalPosition.y, 0.515f, 1e-5f);
    EXPECT_EQ(At({3, 0}).LocalRotation, Math::kIdentity);
    EXPECT_EQ(Infos().back(), "[KeyCapGridBuilder] Baked 11 cells from 1 areas.");
    // Without aligning to the surface, and lifted further off it.
    strip.alignToSurfaceNormal = false;
    strip.surfaceOffset = 0.1f;
    Bake();
    // The step's top at 0.5 plus the new offset of 0.1.
    EXPECT_NEAR(At({3, 0}).LocalPosition.y, 0.6f, 1e-5f);
}

TEST_F(KeyCapBuilderTest, TheSameSeedBakesTheSameFloorAndEachAreaHasItsOwn) {
    // Left covers columns -6..-3 and Right 4..7, so the two never share a cell: 32 cells in all,
    // and the sign of x tells the area.
    KeyCapArea& left = Area("Left", {-5, 0, 0}, 4, 4);
    KeyCapArea& right = Area("Right", {5, 0, 0}, 4, 4);
    left.bodyPalette = right.bodyPalette = Ref<KeyCapBodyMatPalette>(wide);
    // Each cell as its body (which material, not which index: indices follow
    // the order bodies were first met) and its letter.
    auto looks = [&] {
        std::vector<std::pair<const Material*, int>> out;
        for (const KeyCapCellData& c : builder->BakedData()->Cells())
            out.emplace_back(builder->VisualRenderer()->bodyMaterials[static_cast<size_t>(c.BodyMaterialIndex)].Get(),
                             c.LetterIndex);
        return out;
    };
    Bake();
    const auto first = looks();
    Bake();
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(looks(), first);
    // Spread: the palette's three bodies and many letters all turn up.
    std::set<const Material*> materials;
    std::set<int> letterSet;
    for (auto& [material, letter] : first) {
        materials.insert(material);
        letterSet.insert(letter);
    }
    EXPECT_EQ(materials.size(), 3u);
    EXPECT_GT(letterSet.size(), 8u);

    left.randomSeed = 7;
    Bake();
    int changedLeft = 0, changedRight = 0;
    const auto second = looks();
    // Cells are sorted by coordinate whatever the seeds are, so the same i is the same cell in
    // both bakes and can be compared directly.
    for (size_t i = 0; i < 32; ++i)
        if (second[i] != first[i]) ++(builder->BakedData()->Cells()[i].Coord.x < 0 ? changedLeft : changedRight);
    EXPECT_GT(changedLeft, 0);
    EXPECT_EQ(changedRight, 0);

    // With no palette of its own an area hashes over nothing: the default's first body everywhere.
    left.bodyPalette.Reset();
    Bake();
    for (const KeyCapCellData& c : builder->BakedData()->Cells())
        if (c.Coord.x < 0) {
            EXPECT_EQ(builder->VisualRenderer()->bodyMaterials[static_cast<size_t>(c.BodyMaterialIndex)].Get(),
                      bodies[0].get());
        }
    // An empty palette slot gives body index 0 whatever the first collected body is.
    right.bodyPalette = Ref<KeyCapBodyMatPalette>(holey);
    // Left was added first, so its body from palette 2 is collected first and takes index 0. Body
    // 1 from the right area then gets index 1, which keeps the empty slot and the real body apart.
    left.bodyPalette = Ref<KeyCapBodyMatPalette>(palettes[2]);
    Bake();
    std::set<int> rightIndices;
    for (const KeyCapCellData& c : builder->BakedData()->Cells())
        if (c.Coord.x > 0) rightIndices.insert(c.BodyMaterialIndex);
    EXPECT_EQ(rightIndices, (std::set<int>{0, 1}));  // 0: the empty slot (drawn as palette 2's body), 1: body 1
}

TEST_F(KeyCapBuilderTest, AreasCoverTheirColumnsAroundTheirRoundedCentre) {
    struct Case {
        glm::vec3 at;
        int columns, rows;
        std::string label;
    };
    // An area starts (count - 1) / 2 cells, rounded down, before its centre. Ten columns around 3
    // start at 3 - 4 = -1 and end at 8, so an even count reaches one cell further on the positive
    // side.
    const Case cases[] = {
        {{3, 0, 0}, 10, 10, "X -1..8 | Z -4..5"},
        {{0, 0, 0}, 5, 5, "X -2..2 | Z -2..2"},
        {{2.5f, 0, -0.5f}, 1, 2, "X 2..2 | Z 0..1"},  // halves round to even
    };
    for (const Case& c : cases) {
        KeyCapArea& a = Area("A", c.at, c.columns, c.rows);
        EXPECT_EQ(builder->GetAreaCellRangeLabel(&a), c.label);
        EXPECT_EQ(a.EnumerateCoordinates(&builder->GetTransform(), {1, 1}).size(),
                  static_cast<size_t>(c.columns * c.rows));
    }
    EXPECT_EQ(builder->GetAreaCellRangeLabel(nullptr), "No Area");
    // The coordinate (1, 1) is given twice but counts once, hence two filled cells.
    KeyCapArea* filled = builder->CreateFilledArea(KeyCapGridAreaMode::Erase, {0.4f, 0, 0}, {{1, 1}, {2, 2}, {1, 1}},
                                                   -1, 1.5f, 4, 0.015f, nullptr, 3, true, 0);
    EXPECT_EQ(builder->GetAreaCellRangeLabel(filled), "Filled Cells: 2");
    EXPECT_EQ(filled->Owner().Name(), "Area_Erase_004");  // after the three areas above
    EXPECT_EQ(filled->BodyPalette(), &wide);              // none given: the builder's default
}

TEST_F(KeyCapBuilderTest, CreatedAreasAreNumberedAndSnappedToTheGrid) {
    // Values out of range are clamped, not refused: 0 columns become 1, a probe height of 0
    // becomes 0.01 and letter 30 becomes 25. The place is rounded on x and z, and its height of
    // 0.3 is kept.
    KeyCapArea* a = builder->CreateArea(KeyCapGridAreaMode::Add, {1.4f, 0.3f, -2.6f}, Math::kIdentity, 0, 4, -1, 0, 4,
                                        0.015f, &palettes[1], 5, false, 30);
    EXPECT_EQ(a->Owner().Name(), "Area_Add_001");
    EXPECT_EQ(a->GetTransform().Position(), glm::vec3(1, 0.3f, -3));
    EXPECT_EQ(a->Columns(), 1);
    EXPECT_EQ(a->ProbeHeight(), 0.01f);
    EXPECT_EQ(a->FixedLetterIndex(), 25);
    KeyCapArea* b = builder->CreateArea(KeyCapGridAreaMode::Erase, {0, 0, 0}, Math::kIdentity, 1, 1, -1, 1, 4, 0,
                                        nullptr, 1, true, 0);
    // The number runs on across both modes, so the first erasing area is 002.
    EXPECT_EQ(b->Owner().Name(), "Area_Erase_002");
    // Snapping moves rectangles only, keeping their height.
    a->GetTransform().SetPosition({2.6f, 0.7f, 0.4f});
    builder->SnapLayoutAreas();
    EXPECT_EQ(a->GetTransform().Position(), glm::vec3(3, 0.7f, 0));
}

TEST_F(KeyCapBuilderTest, AFailedCheckLeavesTheGridAsItWas) {
    Area("Row", {0, 0, 0}, 2, 1);
    Bake();
    // Writing cells raises the version, so an unchanged version shows that a failed bake did not
    // touch the stored grid.
    const int version = builder->BakedData()->DataVersion();
    // A palette that is set but holds no bodies must be reported just like a missing one.
    KeyCapBodyMatPalette empty;
    struct Case {
        std::function<void()> breakIt;
        std::string error;
    };
    const Case cases[] = {
        {[&] { builder->visualSource.Reset(); }, "[KeyCapGridBuilder] Render Source is required."},
        {[&] { source->farBody.Reset(); }, "[KeyCapRenderSource] Far Body MeshFilter is required."},
        {[&] { builder->defaultBodyPalette = Ref<KeyCapBodyMatPalette>(empty); },
         "[KeyCapGridBuilder] Default Body Palette is required."},
        {[&] { builder->letterMaterial.Reset(); }, "[KeyCapGridBuilder] Letter Material is required."},
    };
    for (const Case& c : cases) {
        // Taken from the fixture and not through the builder, because the first case clears the
        // builder's own reference. The far body is saved before breakIt runs, since the second
        // case clears it on the source.
        KeyCapVisualSource& s = Source();
        Ref<MeshFilter> far = s.farBody;
        c.breakIt();
        Bake();
        EXPECT_EQ(Errors().back(), c.error);
        EXPECT_EQ(builder->BakedData()->DataVersion(), version);
        // Puts back everything a case may have cleared, whichever one ran, so that each case fails
        // for its own reason only and the setup is valid again after the loop.
        builder->visualSource = Ref<KeyCapVisualSource>(s);
        s.farBody = far;
        builder->defaultBodyPalette = Ref<KeyCapBodyMatPalette>(wide);
        builder->letterMaterial = Ref<Material>(letters);
    }
    // One mesh for both bodies is allowed, with a warning.
    source->farBody = source->nearBody;
    EXPECT_TRUE(builder->ValidateSetup());
    EXPECT_TRUE(log.Contains("Mid LOD will not reduce triangle count", LogLevel::Warning));
}

TEST_F(KeyCapBuilderTest, TheVisualCheckBeforeAnyBakeKeepsTheBodyMaterials) {
    // A grid as content loads it: baked earlier, its renderer holding the bodies.
    Area("Row", {0, 0, 0}, 3, 1);
    builder->EnsureComponents();
    // Cells are set directly, without a bake, so the builder has collected no bodies of its own.
    // Were the check below to hand over that empty collection, the renderer would lose its three
    // materials and draw letters only.
    builder->BakedData()->SetCells({1, 1}, Row(-1, 3, 3));
    KeyCapChunkRenderer& renderer = *builder->VisualRenderer();
    renderer.Configure(builder->BakedData(), source, Bodies(), &letters, 16, 18, 40, nullptr, true);
    builder->ExtractVisualFromKeyCapFbx();
    EXPECT_EQ(renderer.bodyMaterials.size(), 3u);
    EXPECT_EQ(
        Infos().back(),
        "[KeyCapGridBuilder] Render Source is valid. Visual meshes are now read directly from KeyCapRenderSource.");
    Step();
    EXPECT_EQ(render->LastFrame().Instances().size(), 6u);  // three bodies and three letters

    // After a bake it hands over what that bake collected.
    builder->defaultBodyPalette = Ref<KeyCapBodyMatPalette>(palettes[1]);
    Bake();
    // Emptied by hand, so that the one material found below can only have come from the check.
    renderer.bodyMaterials.clear();
    builder->ExtractVisualFromKeyCapFbx();
    ASSERT_EQ(renderer.bodyMaterials.size(), 1u);
    EXPECT_EQ(renderer.bodyMaterials[0].Get(), bodies[1].get());

    builder->visualSource.Reset();
    builder->ExtractVisualFromKeyCapFbx();
    EXPECT_TRUE(Errors().back().starts_with("[KeyCapGridBuilder] Render Source is required. The new Area-Bake"));
}

TEST_F(KeyCapBuilderTest, ClearingAndBakingNothingLeaveAnEmptyGrid) {
    builder->ClearBakedGrid();
    // Clearing counts as a change even when the grid was already empty, so the version goes from 0
    // to 1.
    EXPECT_EQ(builder->BakedData()->DataVersion(), 1);
    // A bake without areas is not an error: it succeeds with zero cells and logs as usual.
    Bake();
    EXPECT_EQ(builder->BakedData()->Count(), 0);
    EXPECT_EQ(Infos().back(), "[KeyCapGridBuilder] Baked 0 cells from 0 areas.");
    EXPECT_TRUE(builder->VisualRenderer()->Chunks().empty());
    // Finding the parts again adds nothing.
    builder->EnsureComponents();
    EXPECT_EQ(builder->Owner().GetComponents<KeyCapChunkRenderer>().size(), 1u);
}

}  // namespace
}  // namespace clackrun::testing
