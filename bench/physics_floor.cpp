// Physics cost of one frame over a keycap floor: a capsule runs a circle at
// 10 m/s over separate keys (each a solid box and a trigger above it), with the
// game's gravity, its contact sensor's capsule overlap every frame and the 50 Hz
// trigger step. The cost must not grow with the number of resting keys.
#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/physics/CharacterMotor.h"

namespace clackrun {
namespace {

constexpr float kPitch = 0.9f;  // metres between key centres
constexpr float kFrame = 1.0f / 60;
constexpr float kStep = 0.02f;

struct Floor {
    PhysicsWorld world;
    std::unique_ptr<CharacterMotor> motor;
    float angle = 0;
    float vy = 0;
    float accumulator = 0;
    size_t contacts = 0;

    explicit Floor(int keys) {
        int side = int(std::ceil(std::sqrt(float(keys))));
        float offset = side * kPitch * 0.5f;
        for (int i = 0; i < keys; ++i) {
            glm::vec3 top{(i % side) * kPitch - offset, 0, (i / side) * kPitch - offset};
            BodyDesc body;
            body.shape = ShapeDesc::Box({kPitch * 0.5f, 0.25f, kPitch * 0.5f});
            body.position = top - glm::vec3(0, 0.25f, 0);
            world.AddBody(body);
            BodyDesc trigger;
            trigger.shape = ShapeDesc::Box({kPitch * 0.5f, 0.15f, kPitch * 0.5f});
            trigger.position = top + glm::vec3(0, 0.05f, 0);
            trigger.trigger = true;
            trigger.layer = 8;
            world.AddBody(trigger);
        }
        CharacterSettings s;
        s.radius = 0.3f;
        s.height = 1.6f;
        s.skinWidth = 0.03f;
        s.stepOffset = 0.3f;
        motor = std::make_unique<CharacterMotor>(world, s, Position());
        for (int i = 0; i < 120; ++i) Frame();  // settle the broadphase and land
    }

    // A circle of 20 m radius about the floor's middle, whatever its size.
    glm::vec3 Position() const { return {20 * std::cos(angle), 0.85f, 20 * std::sin(angle)}; }

    void Frame() {
        angle += 10 * kFrame / 20;
        glm::vec3 run = glm::vec3(-std::sin(angle), 0, std::cos(angle)) * 10.0f;
        vy = motor->IsGrounded() ? -2.0f : vy - 30 * kFrame;
        motor->Move((run + glm::vec3(0, vy, 0)) * kFrame, kFrame);
        // The contact sensor's pass: one capsule overlap with triggers included.
        glm::vec3 c = motor->Center();
        auto touched = world.OverlapCapsule(c - glm::vec3(0, 0.5f, 0), c + glm::vec3(0, 0.5f, 0), 0.3f,
                                            {1u << 8, TriggerQuery::Collide, {}});
        contacts += touched.size();
        for (accumulator += kFrame; accumulator >= kStep; accumulator -= kStep) {
            contacts += world.StepTriggers().size();
        }
    }
};

void BM_PhysicsFrame(benchmark::State& state) {
    auto start = std::chrono::steady_clock::now();
    Floor floor(int(state.range(0)));
    state.counters["buildMs"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (auto _ : state) floor.Frame();
    benchmark::DoNotOptimize(floor.contacts);
    state.counters["grounded"] = floor.motor->IsGrounded() ? 1 : 0;
    state.counters["keys"] = double(state.range(0));
}

BENCHMARK(BM_PhysicsFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace clackrun

BENCHMARK_MAIN();
