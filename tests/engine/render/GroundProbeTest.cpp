#include "engine/render/GroundProbe.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTypes.h"

#include <gtest/gtest.h>

namespace clackrun {
namespace {

// A shadow lies on the solid top under it (through triggers and its own capsule),
// and at the feet where there is no ground.
TEST(GroundProbe, ShadowsLieOnTheSolidTopUnderThem) {
    Log::SetStderr(false);
    static bool registered = false;
    if (!registered) {
        RegisterSceneTypes(TypeRegistry::Global());
        RegisterRenderTypes(TypeRegistry::Global());
        RegisterPhysicsTypes(TypeRegistry::Global());
        registered = true;
    }
    Shader::SetContentRoot(CLACKRUN_SOURCE_DIR "/content");
    {
        Runtime runtime;
        PhysicsSystem::Install(runtime);
        RenderSystem& render = runtime.AddSystem(std::make_unique<RenderSystem>());
        render.SetGroundProbe(PhysicsGroundProbe());
        runtime.CreateScene("Test");
        SceneObject& cam = SceneObject::Create("Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 4, -6});
        cam.GetTransform().LookAt({0, 0, 0});
        cam.AddComponent<Camera>();

        // A collider's shape is made when it enters the world, so fields go in first.
        auto box = [](const char* name, Vec3 at, Vec3 size, bool trigger) {
            SceneObject& o = SceneObject::Create(name);
            o.SetActive(false);
            o.GetTransform().SetPosition(at);
            auto& c = o.AddComponent<BoxCollider>();
            c.size = size;
            c.isTrigger = trigger;
            o.SetActive(true);
        };
        box("Key", {0, 0.15f, 0}, {0.5f, 0.3f, 0.5f}, false);  // top at 0.3
        box("Zone", {0, 0.6f, 0}, {0.5f, 0.2f, 0.5f}, true);
        box("Far key", {-2, 0.15f, 0}, {0.5f, 0.3f, 0.5f}, false);

        auto runner = [&](Vec3 at) -> SceneObject& {
            SceneObject& o = SceneObject::Create("Runner");
            o.SetActive(false);
            o.GetTransform().SetPosition(at);
            o.AddComponent<SphereCollider>().radius = 0.3f;  // its own body
            o.AddComponent<BlobShadow>();
            o.SetActive(true);
            return o;
        };
        runner({0, 1.5f, 0});
        runner({3, 1.5f, 0});
        // High above the view: its feet are out of sight, but the ground its shadow falls on is not.
        runner({-2, 12, 0});
        runtime.Frame(1.0 / 60.0);

        std::vector<float> heights;
        const DrawList& frame = render.LastFrame();
        for (const DrawCall& c : frame.Calls())
            if (c.material && c.material->shaderName == "BlobShadow")
                for (uint32_t i = 0; i < c.instanceCount; ++i)
                    heights.push_back(frame.Instances()[c.firstInstance + i].model[3].y);
        std::sort(heights.begin(), heights.end());
        ASSERT_EQ(heights.size(), 3u);
        EXPECT_NEAR(heights[0], 0.31f, 1e-3f);  // a hair above the key's top
        EXPECT_NEAR(heights[1], 0.31f, 1e-3f);  // the far key's, from high above
        EXPECT_NEAR(heights[2], 1.51f, 1e-3f);  // nothing under it
    }
    Log::SetStderr(true);
}

}  // namespace
}  // namespace clackrun
