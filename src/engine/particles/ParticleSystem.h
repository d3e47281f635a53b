#pragma once
// Emits, moves and ages small camera-facing quads: sparks, confetti, trail
// puffs. It simulates itself each frame after OnFrame, so the distance its
// object moved that frame is known (rate over distance, for trails). Draws come
// from its own generator, seeded from `seed` (or from the shared one when 0), so
// a run repeats. The renderer reads the live particles through CollectQuads,
// and finds the systems that may have any through ParticleSystem::Live(); a
// system leaves that list when disabled or destroyed.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"

namespace clackrun {

// A constant (min equal to max) or a uniform draw between two values.
struct ParticleRange {
    static void Describe(Type<ParticleRange>& type);
    ParticleRange() = default;
    ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a number reads as a constant
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    float Draw(RandomGenerator& random) const { return min == max ? min : random.Range(min, max); }
    float min = 0;
    float max = 0;
};

// A colour, or a blend at a random point between two.
struct ParticleColorRange {
    static void Describe(Type<ParticleColorRange>& type);
    Color min = Color::White();
    Color max = Color::White();
};

// A value over a particle's life, 0 at birth and 1 at death, through (t, value) points.
struct ParticleCurve {
    static void Describe(Type<ParticleCurve>& type);
    bool enabled = false;
    std::vector<glm::vec2> points;  // (normalized age, value), by rising age; linear between
    float Evaluate(float t) const;
};

struct ParticleColorKey {
    static void Describe(Type<ParticleColorKey>& type);
    float time = 0;  // normalized age
    Color color = Color::White();
};

// Multiplies the start colour over a particle's life.
struct ParticleGradient {
    static void Describe(Type<ParticleGradient>& type);
    bool enabled = false;
    std::vector<ParticleColorKey> keys;  // by rising time; linear between
    Color Evaluate(float t) const;
};

struct ParticleBurst {
    static void Describe(Type<ParticleBurst>& type);
    float time = 0;  // seconds into each cycle of the duration
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;  // seconds between cycles
};

enum class ParticleShape {
    Cone,    // from a disc of `radius` in the local XZ plane, spreading up to `angle` from +Y
    Sphere,  // inside a ball of `radius`, outward
    Box,     // inside `boxSize` about the origin, along +Y
    Edge,    // along a line on local X from -radius to +radius, along +Y
};

enum class ParticleSpace {
    Local,  // particles move with the object
    World,  // particles stay where they were born
};

// One live particle. Position and velocity are in the simulation space.
struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};  // per second
    float age = 0;          // seconds
    float lifetime = 1;     // seconds
    float startSize = 1;    // metres
    Color startColor = Color::White();
};

// What the renderer draws for one particle: a camera-facing square.
struct ParticleQuad {
    glm::vec3 position{0};  // world
    float size = 1;         // metres across
    Color color = Color::White();
};

class ParticleSystem final : public Component {
public:
    static void Describe(Type<ParticleSystem>& type);

    // Main.
    float duration = 5;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startLifetime{5};  // seconds
    ParticleRange startSpeed{5};     // metres per second
    ParticleRange startSize{1};      // metres
    ParticleColorRange startColor;
    float gravityModifier = 0;  // times 9.81 m/s^2 downwards
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    int seed = 0;  // 0 draws one from the shared generator at creation

    // Emission.
    ParticleRange rateOverTime{10};     // particles per second
    ParticleRange rateOverDistance{0};  // particles per metre the object moves
    std::vector<ParticleBurst> bursts;

    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float angle = 25;  // degrees, cone
    float radius = 1;  // metres
    glm::vec3 boxSize{1};

    // Over lifetime.
    ParticleGradient colorOverLifetime;
    ParticleCurve sizeOverLifetime;

    // Starts emitting from the beginning of a cycle; live particles stay.
    void Play();
    // Ends emission; live particles finish their lives unless clear is set.
    void Stop(bool clear = false);
    // Removes every live particle.
    void Clear();
    // Emits count particles now, playing or not.
    void Emit(int count);
    // From Play until Stop, or until a cycle that does not loop has ended and its
    // particles have died.
    bool IsPlaying() const { return playing_; }
    // Live particles or emission to come.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    bool IsEmitting() const { return emitting_; }
    float Time() const { return time_; }  // seconds into the current cycle

    // Restarts the generator from this seed (0: one drawn from the shared generator).
    void SetSeed(int newSeed);

    // Advances by deltaTime seconds; the frame hook calls it with the game delta.
    void Simulate(float deltaTime);

    std::span<const Particle> Particles() const { return particles_; }
    size_t ParticleCount() const { return particles_.size(); }
    // Appends the live particles as world-space quads.
    void CollectQuads(std::vector<ParticleQuad>& out) const;

    // The systems that are enabled and active; for the renderer.
    static std::span<ParticleSystem* const> Live() { return live_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;
    ~ParticleSystem() override;

private:
    void FireBursts(float from, float to, bool fresh, const glm::mat4& world);
    void EmitAt(const glm::mat4& emitter, float age);
    void EmitAlong(int count, const glm::mat4& from, const glm::mat4& to, float dt);
    glm::vec3 Gravity() const;

    static inline std::vector<ParticleSystem*> live_;

    std::vector<Particle> particles_;
    RandomGenerator random_{0};
    glm::mat4 lastWorld_{1};
    bool hasLast_ = false;
    float time_ = 0;
    float timeCarry_ = 0;      // fractional particles of rate over time
    float distanceCarry_ = 0;  // fractional particles of rate over distance
    bool playing_ = false;
    bool emitting_ = false;
    bool seeded_ = false;
    bool cycleFresh_ = false;  // bursts at the cycle's start time are still due
    bool awoken_ = false;
};

}  // namespace clackrun
