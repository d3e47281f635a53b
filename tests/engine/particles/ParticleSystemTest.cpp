/*
 * Checks emission, lifetimes, curves and the live list by stepping one ParticleSystem by hand,
 * mostly in fixed frames of 1/60 s, so particle counts can be worked out in advance. The fixture
 * stops the system that started on its own and gives it quiet defaults; each test then sets what
 * it measures, calls Play or Emit, and simulates.
 */
#include <gtest/gtest.h>
#include "engine/scene/SceneFixture.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTypes.h"

namespace clackrun {
namespace {

constexpr float kFrame = 1.0f / 60;

class ParticleTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        RegisterParticleTypes(TypeRegistry::Global());
        object = &SceneObject::Create("Emitter");
        system = &object->AddComponent<ParticleSystem>();
        system->Stop(true);  // it played on awake with the defaults
        system->SetSeed(7);
        // Longer than any run here, so counts show emission alone unless a test shortens it. The
        // zero rate below keeps the system from emitting until a test asks.
        system->startLifetime = 100;
        system->rateOverTime = 0;
    }
    void TearDown() override { SceneTest::TearDown(); }
    void Run(float seconds) {
        // Rounded, not truncated, because the division may land just under a whole number; 0.4 s
        // has to give 24 frames, not 23.
        int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) system->Simulate(kFrame);
    }

    SceneObject* object = nullptr;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleTest, RateOverTimeEmitsThatManyASecond) {
    system->rateOverTime = 12;
    system->Play();
    Run(2);
    // 12 a second over 120 frames is 0.2 of a particle a frame, so the fraction must carry over
    // from frame to frame to reach 24.
    EXPECT_EQ(system->ParticleCount(), 24u);
    EXPECT_TRUE(system->IsPlaying());
}

TEST_F(ParticleTest, RateOverDistanceEmitsOnlyWhileMoving) {
    system->rateOverDistance = 5;  // per metre
    system->simulationSpace = ParticleSpace::World;
    // With no speed and no radius each particle stays where it was born, so the positions below
    // show the points of emission.
    system->startSpeed = 0;
    system->radius = 0;
    system->Play();
    Run(1);
    EXPECT_EQ(system->ParticleCount(), 0u) << "standing still";

    for (int i = 1; i <= 10; ++i) {
        object->GetTransform().SetPosition({0.2f * i, 0, 0});
        system->Simulate(kFrame);
    }
    ASSERT_EQ(system->ParticleCount(), 10u) << "2 m at 5 a metre";
    // Laid along the path, one every 0.2 m.
    for (size_t i = 0; i < 10; ++i) EXPECT_NEAR(system->Particles()[i].position.x, 0.2f * (i + 1), 1e-4f);

    // A jump while stopped does not count once playing again.
    system->Stop();
    // Counted as travel, the 48 m from x = 2 would emit 240 particles.
    object->GetTransform().SetPosition({50, 0, 0});
    system->Play();
    system->Simulate(kFrame);
    EXPECT_EQ(system->ParticleCount(), 10u);
}

TEST_F(ParticleTest, LifetimeRemovesParticlesAndEndsAOneShot) {
    system->looping = false;
    system->duration = 0.1f;
    system->startLifetime = 0.5f;
    // Six particles at 0 s, in one round.
    system->bursts = {{0, 6, 1, 0}};
    system->Play();
    system->Simulate(kFrame);
    EXPECT_EQ(system->ParticleCount(), 6u);
    // 25 frames in, the particles are about 0.42 s old, past the 0.1 s duration but short of their
    // 0.5 s lifetime. Twelve more frames take them to about 0.62 s.
    Run(0.4f);
    EXPECT_EQ(system->ParticleCount(), 6u);
    EXPECT_TRUE(system->IsPlaying()) << "emission over, particles alive";
    Run(0.2f);
    EXPECT_EQ(system->ParticleCount(), 0u);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
    system->rateOverTime = 1000;
    system->maxParticles = 50;
    system->Play();
    Run(1);
    EXPECT_EQ(system->ParticleCount(), 50u);
    // Emit called by hand obeys the cap too.
    system->Emit(10);
    EXPECT_EQ(system->ParticleCount(), 50u);
}

TEST_F(ParticleTest, BurstsRepeatEachCycleOfALoop) {
    system->duration = 1;
    system->bursts = {{0, 3, 2, 0.25f}};  // 3 at 0 s and 3 at 0.25 s of every cycle
    system->Play();
    Run(2.5f);
    // Cycles start at 0, 1 and 2 s, and the third reaches its 0.25 s burst before 2.5 s: 3 cycles
    // of 6 make 18.
    EXPECT_EQ(system->ParticleCount(), 18u);
}

TEST_F(ParticleTest, StopEndsEmissionAndLetsParticlesLive) {
    system->rateOverTime = 10;
    system->Play();
    Run(1);
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->IsAlive());
    Run(1);
    EXPECT_EQ(system->ParticleCount(), 10u);
    // With true, Stop also clears the living particles, which the plain Stop above left alone.
    system->Stop(true);
    EXPECT_EQ(system->ParticleCount(), 0u);
}

TEST_F(ParticleTest, SameSeedSameParticlesAndQuadsFollowTheCurves) {
    auto run = [&](int seed) {
        // Clearing and reseeding first keeps one run's particles and random state out of the next.
        system->Stop(true);
        system->SetSeed(seed);
        system->rateOverTime = 30;
        system->startSpeed = {1, 3};
        system->startColor = {Color::Red(), Color::Blue()};
        system->Play();
        Run(0.5f);
        std::vector<glm::vec3> out;
        for (auto& p : system->Particles()) out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(run(3), run(3));
    EXPECT_NE(run(3), run(4));

    system->Stop(true);
    system->startLifetime = 1;
    system->startSize = 2;
    system->startColor = {Color::White(), Color::White()};
    system->sizeOverLifetime = {true, {{0, 1}, {1, 0}}};
    system->colorOverLifetime = {true, {{0, Color::White()}, {1, Color::Clear()}}};
    object->GetTransform().SetPosition({0, 5, 0});
    system->Emit(1);
    system->Simulate(0.25f);
    std::vector<ParticleQuad> quads;
    system->CollectQuads(quads);
    ASSERT_EQ(quads.size(), 1u);
    // At a quarter of its 1 s life the size curve gives 0.75, times a start size of 2 is 1.5.
    // Alpha falls from 1 to 0.75 the same way.
    EXPECT_NEAR(quads[0].size, 1.5f, 1e-5f);
    EXPECT_NEAR(quads[0].color.a, 0.75f, 1e-5f);
    EXPECT_GT(quads[0].position.y, 5) << "local particles are drawn where the emitter is";
}

TEST_F(ParticleTest, GravityPullsWorldParticlesDown) {
    system->simulationSpace = ParticleSpace::World;
    system->startSpeed = 0;
    system->gravityModifier = 1;
    system->shape = ParticleShape::Box;
    system->boxSize = glm::vec3(0);
    system->Emit(1);
    Run(1);
    // Half of 9.8 times 1 s squared is 4.9 m; the tolerance leaves room for integrating in steps.
    EXPECT_NEAR(system->Particles()[0].position.y, -4.9f, 0.1f);
}

TEST_F(ParticleTest, LiveListFollowsEnable) {
    auto live = [&] {
        auto list = ParticleSystem::Live();
        return std::find(list.begin(), list.end(), system) != list.end();
    };
    // SetUp stopped the system, so being listed depends on the object being active, not on
    // playing.
    EXPECT_TRUE(live());
    object->SetActive(false);
    EXPECT_FALSE(live());
    object->SetActive(true);
    EXPECT_TRUE(live());
}

}  // namespace
}  // namespace clackrun
