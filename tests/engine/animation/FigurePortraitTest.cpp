/*
 * Portraits of the shipped figures are drawn straight into RGBA buffers and judged by their
 * pixels. One test looks at a single portrait's corners, chest and outline; the other compares the
 * skins with each other. Both can also leave their pictures on disk for a person to look at.
 */
#include "engine/animation/FigurePortrait.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AnimationFixture.h"
#include "engine/animation/FigureBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Content.h"

namespace clackrun::testing {
namespace {

class FigurePortraitTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        content = std::make_unique<Content>(std::filesystem::path(CLACKRUN_SOURCE_DIR) / "content");
    }
    const FigureDescription& Figure(const std::string& name) {
        auto* figure = content->Load<FigureDescription>("models/figures/" + name);
        EXPECT_NE(figure, nullptr) << name;
        return *figure;
    }
    // Pixel (x, y) from the bottom left.
    static const uint8_t* At(const std::vector<uint8_t>& rgba, int size, int x, int y) {
        // Rows are stored bottom first with four bytes a pixel. Widening y first keeps the whole
        // index calculation in size_t.
        return &rgba[(static_cast<size_t>(y) * size + x) * 4];
    }
    // Writes the portrait where screenshots go, for a look by eye.
    static void Keep(const std::vector<uint8_t>& rgba, int size, const std::string& name) {
        // Without this variable nothing is written, so ordinary runs leave no files behind.
        const char* dir = std::getenv("CLACKRUN_SHOT_DIR");
        if (!dir) return;
        Renderer::WritePng((std::filesystem::path(dir) / (name + ".png")).string(), size, size, rgba.data());
    }

    std::unique_ptr<Content> content;
};

TEST_F(FigurePortraitTest, TheFigureFillsTheMiddleWithAnOutlineAndClearCorners) {
    constexpr int kSize = 96;
    std::vector<uint8_t> rgba = FigurePortrait::Draw(Figure("SkinRunner"), {.size = kSize});
    ASSERT_EQ(rgba.size(), static_cast<size_t>(kSize * kSize * 4));
    Keep(rgba, kSize, "portrait_runner");
    for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}}) {
        EXPECT_EQ(At(rgba, kSize, x, y)[3], 0) << x << "," << y;
    }
    // For size 96 this is column 48, row 57 from the bottom, a little above the middle.
    const uint8_t* chest = At(rgba, kSize, kSize / 2, kSize * 6 / 10);
    EXPECT_EQ(chest[3], 255);
    EXPECT_GT(chest[2], chest[0]) << "the runner's shirt is blue";
    // Walking in from the left edge along the middle row, the first opaque pixel is the dark outline.
    for (int x = 0; x < kSize; ++x) {
        const uint8_t* p = At(rgba, kSize, x, kSize / 2);
        // Pixels with alpha below 200 are passed over, so a faint, partly covered edge is not
        // mistaken for the outline.
        if (p[3] < 200) continue;
        EXPECT_LT(p[0] + p[1] + p[2], 150) << "outline at " << x;
        // Only the first solid pixel matters; those further in belong to the figure.
        break;
    }
}

TEST_F(FigurePortraitTest, EverySkinLooksDifferent) {
    const char* skins[] = {"SkinRunner", "SkinOcean", "SkinLime",  "SkinSunset", "SkinBerry", "SkinGhost",
                           "SkinLava",   "SkinMint",  "SkinNight", "SkinCandy",  "SkinGold",  "SkinRobot"};
    std::vector<std::vector<uint8_t>> portraits;
    for (const char* skin : skins) {
        portraits.push_back(FigurePortrait::Draw(Figure(skin), {.size = 64}));
        Keep(portraits.back(), 64, std::string("portrait_") + skin);
    }
    for (size_t a = 0; a < portraits.size(); ++a) {
        // Starting at a + 1 compares each pair once and never a portrait with itself.
        for (size_t b = a + 1; b < portraits.size(); ++b) {
            size_t differing = 0;
            for (size_t i = 0; i < portraits[a].size(); i += 4) {
                int d = 0;
                // The differences of red, green, blue and alpha are added up, so a pixel counts as
                // different only when the sum passes 60 and slight shading is ignored.
                for (int k = 0; k < 4; ++k) d += std::abs(portraits[a][i + k] - portraits[b][i + k]);
                if (d > 60) ++differing;
            }
            // The integer limit is 4096 / 20 = 204, so at least 205 pixels, about a twentieth of
            // the picture, must differ.
            EXPECT_GT(differing, 64u * 64 / 20) << skins[a] << " and " << skins[b];
        }
    }
}

}  // namespace
}  // namespace clackrun::testing
