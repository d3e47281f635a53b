/*
 * Checks the arrow's geometry, its material values and its fade, without the tutorial that
 * normally steers it. The fixture spawns one arrow and runs a frame, after which tests call it
 * directly and read the results from its transform, its quad mesh and the renderer's properties.
 * Laying and resizing take effect at once, while showing and hiding need frames to pass unless
 * ShowImmediate is used.
 */
#include "support/tutorial/WorldFlowIndicatorQZL.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "publisher/PublisherFixture.h"

namespace clackrun::testing {
namespace {

class WorldFlowIndicatorTest : public PublisherTest {
protected:
    void SetUp() override {
        PublisherTest::SetUp();
        Shader::SetContentRoot(CLACKRUN_SOURCE_DIR "/content");
        SceneObject& o = Spawn<WorldFlowIndicatorQZL>("Arrow", [](SceneObject& root) {
            // The child with a collider is there so that the arrow has something to switch off.
            SceneObject& step = SceneObject::Create("Step", &root.GetTransform());
            step.AddComponent<BoxCollider>();
        });
        arrow = o.GetComponent<WorldFlowIndicatorQZL>();
        Step();
    }
    void TearDown() override {
        // The time scale is global, and the pause test may leave early while it is 0.
        Time::SetScale(1);
        PublisherTest::TearDown();
    }
    // at() throws when the arrow has not set the property, so a missing name fails the test
    // instead of reading as 0.
    float Property(const char* name) { return arrow->meshRenderer->Properties().floats.at(name); }

    WorldFlowIndicatorQZL* arrow = nullptr;
};

TEST_F(WorldFlowIndicatorTest, ItBuildsItsQuadAndMaterialAndSwitchesOffColliders) {
    MeshRenderer* renderer = arrow->meshRenderer.Get();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->castShadow);
    ASSERT_NE(arrow->RuntimeMaterial(), nullptr);
    EXPECT_EQ(renderer->material.Get(), arrow->RuntimeMaterial());
    EXPECT_EQ(arrow->RuntimeMaterial()->shaderName, WorldFlowIndicatorQZL::ShaderName);
    EXPECT_FALSE(arrow->Owner().GetComponentInChildren<BoxCollider>(true)->Enabled());
    const Mesh& quad = *arrow->QuadMesh();
    EXPECT_EQ(quad.Name(), "WorldFlowIndicator_AreaQuad");
    ASSERT_EQ(quad.positions.size(), 4u);
    EXPECT_EQ(quad.positions[1], glm::vec3(-2, 0.025f, 0.6f));
    EXPECT_EQ(quad.uvs[3], glm::vec2(1, 0));
    EXPECT_EQ(quad.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(Property("_FlowDirection"), 1);
    EXPECT_NEAR(Property("_Opacity"), 0.62f, 1e-6);
}

TEST_F(WorldFlowIndicatorTest, LayingFlatPlacesItBetweenThePointsAndRewritesTheOneQuad) {
    Mesh* quad = arrow->QuadMesh();
    uint64_t version = quad->Version();
    // On the ground the points are 3 and 4 apart, so the length is 5 and the direction (0.6, 0,
    // 0.8). The second point's height of 5 is ignored; the middle (1.5, 2) takes its height of 2
    // from the last argument.
    arrow->AlignBetweenAtHeight({0, 0, 0}, {3, 5, 4}, 2);
    Transform& t = arrow->GetTransform();
    EXPECT_NEAR(glm::distance(t.Position(), glm::vec3(1.5f, 2, 2)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(t.Right(), glm::vec3(0.6f, 0, 0.8f)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(t.Up(), glm::vec3(0, 1, 0)), 0, 1e-5);
    EXPECT_NEAR(arrow->AreaLength(), 5, 1e-5);
    EXPECT_EQ(arrow->QuadMesh(), quad);
    // The same mesh object is kept, so the raised version is what shows that its vertices were
    // rewritten.
    EXPECT_GT(quad->Version(), version);
    EXPECT_NEAR(quad->positions[2].x, 2.5f, 1e-5);
    EXPECT_EQ(arrow->meshRenderer->mesh.Get(), quad);

    // Points 0.005 apart on the ground change nothing.
    arrow->AlignBetweenAtHeight({7, 0, 7}, {7.003f, 9, 7.004f}, 4);
    EXPECT_NEAR(t.Position().x, 1.5f, 1e-5);
    EXPECT_NEAR(arrow->AreaLength(), 5, 1e-5);
}

TEST_F(WorldFlowIndicatorTest, TheTileCountNeverFallsBelowAQuarter) {
    arrow->SetAreaLength(0.1f);
    EXPECT_NEAR(Property("_TileCount"), 0.25f, 1e-6);
    arrow->SetAreaLength(5.5f);
    EXPECT_NEAR(Property("_TileCount"), 5, 1e-5);
}

TEST_F(WorldFlowIndicatorTest, HideFadesOverGameTimeThenSwitchesTheRendererOffAndPauseHoldsIt) {
    arrow->ShowImmediate();
    arrow->Hide();
    // Five frames stop the fade part way, which the loose bounds allow for.
    Step(5);
    float part = arrow->Visibility();
    EXPECT_GT(part, 0.1f);
    EXPECT_LT(part, 0.9f);
    EXPECT_TRUE(arrow->meshRenderer->Enabled());
    Time::SetScale(0);
    Step(30);
    // Exact equality is intended: with no game time passing, the value must not move at all.
    EXPECT_EQ(arrow->Visibility(), part);
    Time::SetScale(1);
    StepSeconds(0.18);
    EXPECT_EQ(arrow->Visibility(), 0);
    EXPECT_FALSE(arrow->meshRenderer->Enabled());
    // Only the renderer goes off; the object itself stays active.
    EXPECT_TRUE(arrow->Owner().ActiveSelf());
    EXPECT_EQ(Property("_Opacity"), 0);

    // Showing an inactive arrow brings its object back first.
    arrow->Owner().SetActive(false);
    arrow->Show();
    EXPECT_TRUE(arrow->Owner().ActiveSelf());
    StepSeconds(0.25);
    EXPECT_EQ(arrow->Visibility(), 1);
    EXPECT_TRUE(arrow->meshRenderer->Enabled());
}

}  // namespace
}  // namespace clackrun::testing
