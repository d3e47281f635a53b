// Figures and particles as the render system draws them: few calls however many
// there are, culled with the camera, and the animator told what is seen.
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/FigureBuilder.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTypes.h"

#include <gtest/gtest.h>

namespace clackrun {
namespace {

// Gives each test a runtime with a render system, a scene and a main camera at z = -6 looking
// towards +z. Objects with z well below -6 are therefore behind the view.
class FigureDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderr(false);
        // SetUp runs before every test but the type registry is global, so the types are
        // registered only once per process.
        static bool registered = false;
        if (!registered) {
            RegisterSceneTypes(TypeRegistry::Global());
            RegisterRenderTypes(TypeRegistry::Global());
            RegisterAnimationTypes(TypeRegistry::Global());
            RegisterParticleTypes(TypeRegistry::Global());
            registered = true;
        }
        Shader::SetContentRoot(CLACKRUN_SOURCE_DIR "/content");
        content = std::make_unique<Content>(CLACKRUN_SOURCE_DIR "/content");
        runtime = std::make_unique<Runtime>();
        system = &runtime->AddSystem(std::make_unique<RenderSystem>());
        // The scene has to exist before the first SceneObject::Create, which is given no scene of
        // its own to go into.
        runtime->CreateScene("Test");
        SceneObject& cam = SceneObject::Create("Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 2, -6});
        cam.GetTransform().LookAt({0, 1, 0});
        cam.AddComponent<Camera>();
    }
    void TearDown() override {
        // The runtime goes first because its objects were built from descriptions that content
        // handed out as plain pointers.
        runtime.reset();
        content.reset();
        Log::SetStderr(true);
    }
    // Builds the figure's parts under a new object and then adds an animator that may stop
    // completely when culled, which lets the tests check that the renderer's culling reaches it.
    Animator& Figure(glm::vec3 at) {
        SceneObject& o = SceneObject::Create("Runner");
        o.GetTransform().SetPosition(at);
        auto* description = content->Load<FigureDescription>("models/figures/SkinRunner");
        EXPECT_NE(description, nullptr);
        FigureBuilder::Build(*description, o.GetTransform());
        auto& animator = o.AddComponent<Animator>();
        animator.cullingMode = AnimatorCullingMode::CullCompletely;
        return animator;
    }
    // Leaves out the outline pass, so figures drawn again for their outline are not counted twice.
    // The pointers refer to the last frame's own list, so ask again after each Step.
    std::vector<const DrawCall*> CallsOf(std::string_view shader) const {
        std::vector<const DrawCall*> out;
        for (const DrawCall& c : system->LastFrame().Calls())
            if (c.material && c.material->shaderName == shader && c.pass != DrawPass::Outline) out.push_back(&c);
        return out;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Frame(1.0 / 60.0);
    }

    // Declared before runtime so that it is also destroyed after it.
    std::unique_ptr<Content> content;
    std::unique_ptr<Runtime> runtime;
    RenderSystem* system = nullptr;
};

TEST_F(FigureDrawTest, TenFiguresShareOneCallAndCullingReachesTheirAnimators) {
    std::vector<Animator*> crowd;
    // Ten figures in a row from x = -2.7 to 2.7, eight units in front of the camera.
    for (int i = 0; i < 10; ++i) crowd.push_back(&Figure({i * 0.6f - 2.7f, 0, 2}));
    Animator& behind = Figure({0, 0, -12});
    Step();
    std::vector<FigurePart*> boxes;
    crowd[0]->Owner().GetComponentsInChildren(boxes);
    const size_t parts = boxes.size();
    // Guards the instance count below, which would mean little for a figure with hardly any parts.
    ASSERT_GT(parts, 10u);
    auto calls = CallsOf("Standard");
    ASSERT_EQ(calls.size(), 1u);
    // Eleven figures exist, but the one at z = -12 must add no instances.
    EXPECT_EQ(calls[0]->instanceCount, 10 * parts);
    for (Animator* a : crowd) EXPECT_TRUE(a->IsVisible());
    EXPECT_FALSE(behind.IsVisible());

    // A part follows its joint, and a hidden figure leaves the frame.
    behind.GetTransform().SetPosition({0, 0, 3});
    crowd[0]->Owner().SetActive(false);
    Step();
    EXPECT_TRUE(behind.IsVisible());
    // One figure came into view and one was switched off, so the total is again ten figures'
    // worth.
    EXPECT_EQ(CallsOf("Standard")[0]->instanceCount, 10 * parts);
}

TEST_F(FigureDrawTest, ParticlesAreCameraFacingQuadsInOneBlendedCallPerSystem) {
    // With no speed, no steady emission and a life of 10 seconds, each system keeps exactly its 40
    // particles for the few frames the test runs.
    auto emitter = [&](glm::vec3 at) -> ParticleSystem& {
        SceneObject& o = SceneObject::Create("Puffs");
        o.GetTransform().SetPosition(at);
        auto& p = o.AddComponent<ParticleSystem>();
        p.startSpeed = 0;
        p.startLifetime = 10;
        p.rateOverTime = 0;
        p.Emit(40);
        return p;
    };
    ParticleSystem& near = emitter({-1, 1, 0});
    emitter({1, 1, 4});
    ParticleSystem& off = emitter({0, 1, -20});
    Step();
    // Both systems in view go out in one blended call, the farther one first;
    // the one behind the camera is left out.
    auto calls = CallsOf("Sprite");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->pass, DrawPass::Transparent);
    ASSERT_EQ(calls[0]->instanceCount, 80u);
    const DrawList& frame = system->LastFrame();
    // Instances of all calls share one array, so a call's own start at firstInstance.
    const InstanceData* quads = frame.Instances().data() + calls[0]->firstInstance;
    // Blending needs the farther quads drawn first, so the first instance comes from the system at
    // z = 4 and the last from the one at z = 0.
    EXPECT_GT(quads[0].model[3].z, quads[79].model[3].z);
    // Checks the first and last quad, one from each system. The quad's z axis must run along the
    // camera's forward direction, and its x axis must be at right angles to the camera's up, so it
    // isn't rolled.
    for (int i : {0, 79}) {
        const glm::mat4& m = quads[i].model;
        EXPECT_NEAR(glm::dot(glm::normalize(glm::vec3(m[2])), frame.camera.Forward()), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(glm::vec3(m[0]), frame.camera.Up()), 0.0f, 1e-4f);
    }

    // Emptying the nearer system leaves only the 40 particles at z = 4.
    near.Clear();
    off.Owner().SetActive(false);
    Step();
    ASSERT_EQ(CallsOf("Sprite").size(), 1u);
    EXPECT_EQ(CallsOf("Sprite")[0]->instanceCount, 40u);
}

}  // namespace
}  // namespace clackrun
