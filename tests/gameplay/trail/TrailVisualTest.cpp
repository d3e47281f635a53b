/*
 * Moves objects by hand, one fixed frame at a time, and checks how trails are laid, limited, faded
 * and cleaned up on three levels: the emitter that drops sprites along a path, the controller that
 * switches an effect's parts by movement, and the visual that hangs an effect on the player. Each
 * level is initialized with a particle root and a camera before use. A frame lasts 1/60 s, so a
 * distance per step stands for a speed: 0.1 a step is 6 units a second.
 */
#include "gameplay/trail/TrailVisual.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RibbonRenderer.h"
#include "engine/render/SpriteImage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "gameplay/trail/TrailSpriteParticleEmitter.h"
#include "gameplay/trail/TrailVfxController.h"
#include "publisher/PublisherFixture.h"

namespace clackrun::testing {
namespace {

// Supplies the particle root, camera and sprite that the effects need. The two transforms are
// borrowed from spawned objects; the sprite is a member whose address the emitters hold, so it
// must live as long as they use it.
class TrailTest : public PublisherTest {
protected:
    void SetUp() override {
        PublisherTest::SetUp();
        Random::Seed(7);
        world = &Spawn<>("ParticleRoot").GetTransform();
        camera = &Spawn<>("Camera").GetTransform();
        camera->SetPosition({0, 3, -6});
        sprite.shape = SpriteShape::Star;
    }
    // An emitter whose particles land exactly on the path and do not drift.
    TrailSpriteParticleEmitter& StillEmitter(SceneObject& o) {
        auto& e = o.AddComponent<TrailSpriteParticleEmitter>();
        e.sprites = {&sprite};
        e.randomLocalOffset = Vec3(0);
        e.worldDrift = Vec3(0);
        e.randomWorldDrift = Vec3(0);
        e.faceCamera = false;
        return e;
    }
    // Points from the particle to the emitter, so a sprite left behind by an emitter moving along
    // +z gets a positive z.
    Vec3 Behind(SceneObject& particle, SceneObject& emitter) {
        return emitter.GetTransform().Position() - particle.GetTransform().Position();
    }
    // A ribbon, a particle system and a sprite emitter under one controller.
    SceneObject& Effect() {
        SceneObject& fx = Spawn<>("Effect");
        auto& ribbon = fx.AddComponent<RibbonRenderer>();
        auto& particles = fx.AddComponent<ParticleSystem>();
        particles.playOnAwake = false;
        particles.rateOverTime = ParticleRange(10, 20);
        auto& emitter = StillEmitter(fx);
        auto& controller = fx.AddComponent<TrailVfxController>();
        controller.trailRenderers = {&ribbon};
        controller.movementParticles = {&particles};
        controller.spriteEmitters = {&emitter};
        return fx;
    }

    SpriteImage sprite;
    Transform* world = nullptr;
    Transform* camera = nullptr;
};

TEST_F(TrailTest, SpritesLieOnThePathAtTheSpawnDistanceAndTheRestCarriesOver) {
    struct Case {
        float move;
        std::vector<float> behind;  // of each new sprite, oldest first
        float carried;
    };
    // The spacing is 0.35. A move of 1 puts sprites at 0.35 and 0.70, which are 0.65 and 0.30
    // behind, and carries 0.30. A move of 2 has room for five, but one frame makes at most three:
    // they lie at 0.35, 0.70 and 1.05, and the unspent 0.95 is carried, not thrown away.
    for (Case c : {Case{1, {0.65f, 0.30f}, 0.30f}, Case{2, {1.65f, 1.30f, 0.95f}, 0.95f}}) {
        SceneObject& o = Spawn<>("Emitter");
        auto& emitter = StillEmitter(o);
        ASSERT_TRUE(emitter.Initialize(world, camera, nullptr));
        emitter.SetEmitting(true);
        o.GetTransform().SetPosition({0, 0, c.move});
        Step();
        std::vector<SceneObject*> alive = emitter.AliveObjects();
        ASSERT_EQ(alive.size(), c.behind.size()) << "move " << c.move;
        for (size_t i = 0; i < alive.size(); ++i) {
            EXPECT_NEAR(Behind(*alive[i], o).z, c.behind[i], 1e-4f);
            EXPECT_EQ(alive[i]->Parent(), &world->Owner());
        }
        EXPECT_NEAR(emitter.DistanceAccumulator(), c.carried, 1e-4f);
    }
}

TEST_F(TrailTest, TheLiveCapRecyclesTheOldestAndParticlesReturnToThePool) {
    SceneObject& o = Spawn<>("Emitter");
    auto& emitter = StillEmitter(o);
    // Ten seconds outlast the test, so a sprite can leave by the cap but not by age.
    emitter.lifetime = {10, 10};
    ASSERT_TRUE(emitter.Initialize(world, camera, nullptr));
    emitter.SetEmitting(true);
    // 3 sprites a frame, the most one frame makes.
    for (int frame = 1; frame <= 16; ++frame) {
        // 1.2 a frame holds three spacings of 0.35 (1.05) with some to spare, so 16 frames give 16
        // x 3 = 48 sprites.
        o.GetTransform().SetPosition({0, 0, 1.2f * static_cast<float>(frame)});
        Step();
    }
    ASSERT_EQ(emitter.AliveCount(), 48u);
    SceneObject* oldest = emitter.AliveObjects().front();
    SceneObject* fourth = emitter.AliveObjects()[3];
    o.GetTransform().SetPosition({0, 0, 1.2f * 17});
    Step();
    EXPECT_EQ(emitter.AliveCount(), 48u);
    // Three new sprites pushed out the three oldest, whose objects came straight back.
    EXPECT_EQ(emitter.AliveObjects().front(), fourth);
    // The pool is empty although three sprites were pushed out: their objects were taken again for
    // the three new ones, which is why the oldest object is active below.
    EXPECT_EQ(emitter.PooledCount(), 0u);
    EXPECT_TRUE(oldest->ActiveSelf());

    emitter.Clear();
    EXPECT_EQ(emitter.AliveCount(), 0u);
    EXPECT_EQ(emitter.PooledCount(), 48u);
    EXPECT_FALSE(oldest->ActiveSelf());
    EXPECT_FALSE(oldest->GetComponent<SpriteRenderer>()->image);
}

TEST_F(TrailTest, ParticlesAgeFadeAndGoBackToThePoolAtTheEndOfTheirLife) {
    SceneObject& o = Spawn<>("Emitter");
    auto& emitter = StillEmitter(o);
    emitter.lifetime = {0.5f, 0.5f};
    emitter.worldDrift = {0, 1, 0};
    ASSERT_TRUE(emitter.Initialize(world, camera, nullptr));
    emitter.SetEmitting(true);
    // 0.4 passes one spacing of 0.35, so a single sprite appears; the emitter then stands still
    // and adds no more.
    o.GetTransform().SetPosition({0, 0, 0.4f});
    Step();
    ASSERT_EQ(emitter.AliveCount(), 1u);
    SceneObject& p = *emitter.AliveObjects().front();
    float startY = p.GetTransform().Position().y;
    Step(14);
    // Drift is 1 unit a second upwards, so 14 frames lift the sprite by 14/60, about 0.233. It is
    // then about halfway through its 0.5 s, which is why its alpha lies strictly between 0 and 1.
    EXPECT_NEAR(p.GetTransform().Position().y - startY, 14.0f / 60, 1e-4f);
    float alpha = p.GetComponent<SpriteRenderer>()->color.a;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    Step(16);
    EXPECT_EQ(emitter.AliveCount(), 0u);
    EXPECT_EQ(emitter.PooledCount(), 1u);
}

TEST_F(TrailTest, AnEmitterRefusesToStartWithoutTheObjectsItNeeds) {
    struct Case {
        bool detach;
        bool face;
        bool root;
        bool cam;
        const char* error;
    };
    // Each case withholds the one object its setting calls for and supplies the other: detached
    // particles need a root, camera facing needs a camera.
    for (Case c : {Case{true, false, false, true, "World particle root is required"},
                   Case{false, true, true, false, "Target camera is required"}}) {
        SceneObject& o = Spawn<>("Emitter");
        auto& emitter = o.AddComponent<TrailSpriteParticleEmitter>();
        emitter.detachParticlesToWorld = c.detach;
        emitter.faceCamera = c.face;
        LogCapture log;
        EXPECT_FALSE(emitter.Initialize(c.root ? world : nullptr, c.cam ? camera : nullptr, nullptr));
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error));
        EXPECT_FALSE(emitter.Enabled());
    }
    SceneObject& o = Spawn<>("Emitter");
    auto& emitter = o.AddComponent<TrailSpriteParticleEmitter>();
    LogCapture log;
    emitter.SetEmissionRoot(camera, true);
    EXPECT_TRUE(log.Contains("Initialize must be called before changing the emission root.", LogLevel::Error));
}

TEST_F(TrailTest, EffectsRunOnlyWhileMovingAndStopShortlyAfterTheObjectStands) {
    SceneObject& fx = Effect();
    auto& controller = *fx.GetComponent<TrailVfxController>();
    auto& ribbon = *fx.GetComponent<RibbonRenderer>();
    auto& particles = *fx.GetComponent<ParticleSystem>();
    auto& emitter = *fx.GetComponent<TrailSpriteParticleEmitter>();
    ASSERT_TRUE(controller.Initialize(world, camera, nullptr));
    EXPECT_FALSE(ribbon.emitting);
    controller.StartRuntimeEmission();
    for (int i = 1; i <= 5; ++i) {
        fx.GetTransform().SetPosition({0, 0, 0.1f * static_cast<float>(i)});
        Step();
    }
    EXPECT_TRUE(ribbon.emitting);
    EXPECT_TRUE(particles.IsPlaying());
    EXPECT_TRUE(emitter.IsEmitting());
    Step(3);  // 0.05 s standing: still inside the stop delay
    EXPECT_TRUE(ribbon.emitting);
    // Five frames standing, about 0.083 s, is past the stop delay, which therefore lies between
    // 0.05 s and that. The delay keeps a single still frame from breaking the trail.
    Step(2);
    EXPECT_FALSE(ribbon.emitting);
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_FALSE(emitter.IsEmitting());
    fx.GetTransform().SetPosition({0, 0, 1});
    Step();
    EXPECT_TRUE(ribbon.emitting);
    EXPECT_TRUE(emitter.IsEmitting());

    controller.StopRuntimeEmission();
    // After an explicit stop, movement no longer switches the effects on.
    fx.GetTransform().SetPosition({0, 0, 2});
    Step();
    EXPECT_FALSE(ribbon.emitting);
    EXPECT_FALSE(emitter.IsEmitting());
}

TEST_F(TrailTest, ParticleRatesFollowTheSpeedBetweenTheIdleAndMovingMultipliers) {
    SceneObject& fx = Effect();
    auto& controller = *fx.GetComponent<TrailVfxController>();
    auto& particles = *fx.GetComponent<ParticleSystem>();
    controller.scaleParticleRateBySpeed = true;
    ASSERT_TRUE(controller.Initialize(world, camera, nullptr));
    controller.StartRuntimeEmission();
    struct Case {
        float speed;
        float min;
        float max;
    };
    float z = 0;
    // The base rate is 10 to 20. Speed 6 halves it to 5 to 10, speed 12 gives it in full and speed
    // 30 is held at full. Scaling starts from the base each time: multiplying the current rate
    // would leave speed 12 at 5 to 10.
    for (Case c : {Case{6, 5, 10}, Case{12, 10, 20}, Case{30, 10, 20}}) {
        z += c.speed / 60;
        fx.GetTransform().SetPosition({0, 0, z});
        Step();
        EXPECT_NEAR(particles.rateOverTime.min, c.min, 1e-3f) << c.speed;
        EXPECT_NEAR(particles.rateOverTime.max, c.max, 1e-3f) << c.speed;
    }
}

TEST_F(TrailTest, AControllerNamesItsFirstMissingElementAndIsUnusableUntilInitialized) {
    SceneObject& fx = Effect();
    auto& controller = *fx.GetComponent<TrailVfxController>();
    EXPECT_THROW(controller.EnsureInitialized(), std::logic_error);
    EXPECT_THROW(controller.StartRuntimeEmission(), std::logic_error);
    // Index 0 is the valid particle system from Effect, so the null sits at index 1, the number
    // the error names.
    controller.movementParticles.push_back(nullptr);
    LogCapture log;
    EXPECT_FALSE(controller.Initialize(world, camera, nullptr));
    EXPECT_TRUE(log.Contains("[TrailVfxController] Movement Particles contains a missing reference at index 1.",
                             LogLevel::Error));
    EXPECT_FALSE(controller.Enabled());
}

// Adds two templates to the shared scene: one complete, one without a controller. The fixture owns
// both, and visuals are given plain pointers to them.
class TrailVisualTest : public TrailTest {
protected:
    void SetUp() override {
        TrailTest::SetUp();
        templ = SceneObject::CreateDetached("Sparkles");
        auto& ribbon = templ->AddComponent<RibbonRenderer>();
        auto& emitter = StillEmitter(*templ);
        auto& controller = templ->AddComponent<TrailVfxController>();
        controller.trailRenderers = {&ribbon};
        controller.spriteEmitters = {&emitter};
        templ->MarkTemplate();
        bare = SceneObject::CreateDetached("Bare");
        bare->MarkTemplate();
    }
    TrailVisual& Visual(Vec3 scale = Vec3(1)) {
        SceneObject& player = Spawn<TrailVisual>("Player", [&](SceneObject& o) {
            SceneObject& anchor = SceneObject::Create("TrailAnchor", &o.GetTransform());
            TrailVisual& v = *o.GetComponent<TrailVisual>();
            // Fields are set while the object is being spawned, because the visual checks them
            // then: a zero scale is logged by Spawn, with no step in between.
            v.trailAnchor = &anchor.GetTransform();
            v.localPosition = {0, 0.5f, -0.2f};
            v.localScale = scale;
        });
        return *player.GetComponent<TrailVisual>();
    }
    RibbonRenderer& Ribbon(TrailVisual& v) { return *v.CurrentTrailVisual()->GetComponent<RibbonRenderer>(); }
    TrailSpriteParticleEmitter& Sprites(TrailVisual& v) {
        return *v.CurrentTrailVisual()->GetComponent<TrailSpriteParticleEmitter>();
    }

    std::unique_ptr<SceneObject> templ;
    std::unique_ptr<SceneObject> bare;
};

TEST_F(TrailVisualTest, AnAppliedTrailSitsUnderTheAnchorAndEmitsWhileThePlayerRuns) {
    TrailVisual& visual = Visual();
    LogCapture log;
    visual.SetTrailVisual(templ.get());
    EXPECT_TRUE(log.Contains("[TrailVisual] Initialize must be called before applying a Trail.", LogLevel::Error));
    EXPECT_EQ(visual.CurrentTrailVisual(), nullptr);

    ASSERT_TRUE(visual.Initialize(world, camera));
    visual.SetTrailVisual(templ.get());
    SceneObject* trail = visual.CurrentTrailVisual();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->Parent()->Name(), "TrailAnchor");
    EXPECT_NEAR(trail->GetTransform().LocalPosition().y, 0.5f, 1e-6f);
    EXPECT_TRUE(visual.CurrentController()->IsActiveTrail());
    for (int i = 1; i <= 10; ++i) {
        // The player moves, not the trail; the trail follows through the anchor, and its
        // controller sees that as running.
        visual.GetTransform().SetPosition({0, 0, 0.1f * static_cast<float>(i)});
        Step();
    }
    EXPECT_TRUE(Ribbon(visual).emitting);

    visual.Shutdown();
    Step();
    EXPECT_EQ(visual.CurrentTrailVisual(), nullptr);
    EXPECT_FALSE(visual.IsInitialized());
}

TEST_F(TrailVisualTest, ARelocationHidesTheTrailAndOnlyShowsItAgainIfItWasVisible) {
    TrailVisual& visual = Visual();
    ASSERT_TRUE(visual.Initialize(world, camera));
    visual.SetTrailVisual(templ.get());
    SceneObject& trail = *visual.CurrentTrailVisual();
    for (int i = 1; i <= 10; ++i) {
        visual.GetTransform().SetPosition({0, 0, 0.2f * static_cast<float>(i)});
        Step();
    }
    ASSERT_GT(Sprites(visual).AliveCount(), 0u);

    visual.PrepareForRelocation();
    EXPECT_FALSE(trail.ActiveSelf());
    EXPECT_EQ(Sprites(visual).AliveCount(), 0u);
    // The jump spans 78 units, from 2 to 80. Without a fresh start on completion, the path would
    // count it and drop sprites for it.
    visual.GetTransform().SetPosition({0, 0, 80});
    visual.CompleteRelocation();
    EXPECT_TRUE(trail.ActiveSelf());
    EXPECT_TRUE(visual.CurrentController()->IsActiveTrail());
    // No streak across the jump: the first frame after it starts a fresh path.
    Step();
    EXPECT_EQ(Sprites(visual).AliveCount(), 0u);
    // 0.5 holds one spacing of 0.35, so normal emission is back with exactly one sprite.
    visual.GetTransform().SetPosition({0, 0, 80.5f});
    Step();
    EXPECT_EQ(Sprites(visual).AliveCount(), 1u);

    // Preparing remembers whether the trail was visible; showing it regardless would bring back
    // one that something else had hidden.
    trail.SetActive(false);  // hidden by someone else before the jump
    visual.PrepareForRelocation();
    visual.CompleteRelocation();
    EXPECT_FALSE(trail.ActiveSelf());
}

TEST_F(TrailVisualTest, TemplatesWithoutAControllerAndAZeroScaleAreRefused) {
    {
        TrailVisual& visual = Visual();
        ASSERT_TRUE(visual.Initialize(world, camera));
        LogCapture log;
        visual.SetTrailVisual(bare.get());
        EXPECT_TRUE(log.Contains("must contain a TrailVfxController", LogLevel::Error));
        EXPECT_EQ(visual.CurrentTrailVisual(), nullptr);
    }
    LogCapture log;
    // The root and camera passed to the first Initialize below are valid, so its refusal stems
    // from the scale alone.
    TrailVisual& flat = Visual(Vec3(0));
    EXPECT_TRUE(log.Contains("[TrailVisual] Local Scale cannot be zero.", LogLevel::Error));
    EXPECT_FALSE(flat.Initialize(world, camera));
    flat.SetTrailVisual(templ.get());
    EXPECT_EQ(flat.CurrentTrailVisual(), nullptr);
    EXPECT_FALSE(flat.Initialize(nullptr, nullptr));

    TrailVisual& noCamera = Visual();
    EXPECT_FALSE(noCamera.Initialize(world, nullptr));
    EXPECT_TRUE(log.Contains("[TrailVisual] World Particle Root and Target Camera are required.", LogLevel::Error));
}

}  // namespace
}  // namespace clackrun::testing
