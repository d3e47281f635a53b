/*
 * Checks the quads, vertices and batches that small UI trees turn into. BuildMesh reads the
 * component fields as they stand at the call and fills the mesh afresh, so a test changes a field
 * and builds again into the same UiMesh. Vertex positions are screen pixels with y going up, which
 * means canvas units times the canvas scale. The last test goes through UISystem::Update instead,
 * which keeps one draw per canvas.
 */
#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace clackrun::testing {
namespace {

TEST_F(UiTest, OutlineDrawsEightCopiesBehindEachGlyph) {
    Canvas& canvas = MakeCanvas("Canvas");
    Text& text = MakeRect(canvas.Owner(), "Label", {{0, 0}, {400, 100}}).Owner().AddComponent<Text>();
    text.text = "ab";
    UiMesh mesh;
    UISystem::BuildMesh(canvas, mesh);
    EXPECT_EQ(mesh.QuadCount(), 2u);
    text.outlineWidth = 2;
    text.outlineColor = {0, 0, 0, 1};
    UISystem::BuildMesh(canvas, mesh);
    // Two glyphs with eight copies and the glyph itself: 2 x 9 = 18.
    ASSERT_EQ(mesh.QuadCount(), 18u);
    // Outline copies come first so the glyphs draw over them, and all share one batch.
    EXPECT_EQ(mesh.Vertices()[0].color, UiMesh::PackColor({0, 0, 0, 1}));
    EXPECT_EQ(mesh.Vertices().back().color, UiMesh::PackColor({1, 1, 1, 1}));
    EXPECT_EQ(mesh.Batches().size(), 1u);
}

TEST_F(UiTest, ImagesFillSliceAndClipInScreenPixels) {
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.scaleFactor = 2;  // canvas units are two pixels
    Sprite::MakeDefaults();
    Image& image = MakeImage(canvas.Owner(), "Bar", {{10, 10}, {100, 20}});
    image.type = ImageType::Filled;
    image.fillAmount = 0.25f;
    UiMesh mesh;
    UISystem::BuildMesh(canvas, mesh);
    ASSERT_EQ(mesh.QuadCount(), 1u);
    // At scale 2 the bar covers x 20 to 220 and y 20 to 60. Vertex 0 is the lower-left corner and
    // vertex 2 the upper-right, and a quarter of 200 pixels is 50.
    EXPECT_EQ(mesh.Vertices()[0].position, glm::vec2(20, 20));
    EXPECT_EQ(mesh.Vertices()[2].position, glm::vec2(20 + 50, 60));
    image.fillOrigin = 1;  // from the right
    UISystem::BuildMesh(canvas, mesh);
    EXPECT_EQ(mesh.Vertices()[0].position, glm::vec2(220 - 50, 20));

    image.type = ImageType::Sliced;
    image.sprite.Reset(Sprite::Find("panel"));
    image.GetRect().SetSizeDelta({200, 100});
    UISystem::BuildMesh(canvas, mesh);
    EXPECT_EQ(mesh.QuadCount(), 9u);
    // Corners keep the sprite's border size: the first quad is border x border units.
    float border = Sprite::Find("panel")->Border().x;
    // The factor 2 is the canvas scale.
    EXPECT_EQ(mesh.Vertices()[2].position - mesh.Vertices()[0].position, glm::vec2(border * 2));

    // A mask cuts what crosses it and drops what lies outside, in one batch.
    image.type = ImageType::Simple;
    image.GetRect().SetSizeDelta({100, 20});
    image.Owner().GetTransform().SetParent(&MakeRect(canvas.Owner(), "Mask", {{0, 0}, {60, 100}}).GetTransform(),
                                           false);
    image.Owner().Parent()->AddComponent<RectMask>();
    MakeImage(*image.Owner().Parent(), "Outside", {{70, 0}, {10, 10}});
    UISystem::BuildMesh(canvas, mesh);
    // In canvas units the bar spans x 10 to 110 and the mask ends at 60, so its right edge is cut
    // to 120 pixels. The other image starts at 70 and gives no quad.
    ASSERT_EQ(mesh.QuadCount(), 1u);
    EXPECT_EQ(mesh.Vertices()[2].position, glm::vec2(120, 60));
    EXPECT_EQ(mesh.Batches().size(), 1u);
}

TEST_F(UiTest, CanvasesDrawBackToFrontAndGroupsFade) {
    // Made first although it draws last, so creation order alone cannot pass the test.
    Canvas& top = MakeCanvas("Top", 10);
    Canvas& bottom = MakeCanvas("Bottom", 0);
    MakeImage(top.Owner(), "A", {{0, 0}, {10, 10}});
    Image& b = MakeImage(bottom.Owner(), "B", {{0, 0}, {10, 10}});
    CanvasGroup& outer = bottom.Owner().AddComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    b.Owner().AddComponent<CanvasGroup>().alpha = 0.5f;
    UISystem ui;
    ui.Update();
    ASSERT_EQ(ui.Draws().size(), 2u);
    EXPECT_EQ(ui.Draws()[0].canvas.Get(), &bottom);
    // Nested groups multiply, 0.5 x 0.5, and the packed colour keeps alpha in its top byte.
    EXPECT_EQ(ui.Draws()[0].mesh.Vertices()[0].color >> 24, 64u);  // 0.25 of 255, rounded
    outer.alpha = 0;
    ui.Update();
    // A fully faded canvas keeps its place in the list but has nothing to draw.
    EXPECT_EQ(ui.Draws()[0].mesh.QuadCount(), 0u);
}

}  // namespace
}  // namespace clackrun::testing
