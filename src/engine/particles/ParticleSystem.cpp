/*
 * Runs a pool of particles from birth to quads. Simulate first ages and moves the existing ones,
 * drops the expired, then emits the newcomers owed for the step by bursts, time and distance
 * travelled; those born partway through the step get their share of movement at once. Play, Stop
 * and the end of a cycle that does not loop only steer that emission, except when Stop is told to
 * clear. Random draws come from one generator per system, so their order is part of what a seed
 * reproduces.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace clackrun {

void ParticleRange::Describe(Type<ParticleRange>& type) {
    type.Field("min", &ParticleRange::min).Field("max", &ParticleRange::max);
}

void ParticleColorRange::Describe(Type<ParticleColorRange>& type) {
    type.Field("min", &ParticleColorRange::min).Field("max", &ParticleColorRange::max);
}

void ParticleCurve::Describe(Type<ParticleCurve>& type) {
    type.Field("enabled", &ParticleCurve::enabled).Field("points", &ParticleCurve::points);
}

void ParticleColorKey::Describe(Type<ParticleColorKey>& type) {
    type.Field("time", &ParticleColorKey::time).Field("color", &ParticleColorKey::color);
}

void ParticleGradient::Describe(Type<ParticleGradient>& type) {
    type.Field("enabled", &ParticleGradient::enabled).Field("keys", &ParticleGradient::keys);
}

void ParticleBurst::Describe(Type<ParticleBurst>& type) {
    type.Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval);
}

// 1 is the neutral factor for a curve that is off or empty. Ages outside the points hold the end
// values. With points (0, 0), (0.5, 1), (1, 0), an age of 0.25 gives 0.5. Two points at one age
// make a step, where the earlier value holds at that exact age.
float ParticleCurve::Evaluate(float t) const {
    if (!enabled || points.empty()) return 1;
    if (t <= points.front().x) return points.front().y;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec2& a = points[i];
        const glm::vec2& b = points[i + 1];
        if (t <= b.x) return b.x > a.x ? Math::LerpUnclamped(a.y, b.y, (t - a.x) / (b.x - a.x)) : b.y;
    }
    return points.back().y;
}

Color ParticleGradient::Evaluate(float t) const {
    // White leaves the start colour unchanged when multiplied in CollectQuads.
    if (!enabled || keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const auto& a = keys[i];
        const auto& b = keys[i + 1];
        if (t <= b.time) return Color::Lerp(a.color, b.color, b.time > a.time ? (t - a.time) / (b.time - a.time) : 1);
    }
    return keys.back().color;
}

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
    type.Base<Component>()
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("seed", &ParticleSystem::seed)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("rateOverDistance", &ParticleSystem::rateOverDistance)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("angle", &ParticleSystem::angle)
        .Field("radius", &ParticleSystem::radius)
        .Field("boxSize", &ParticleSystem::boxSize)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Action("Play", &ParticleSystem::Play)
        .Action("Stop", &ParticleSystem::Stop)
        .Action("Clear", &ParticleSystem::Clear)
        .Action("Emit", &ParticleSystem::Emit);
}

ParticleSystem::~ParticleSystem() {
    std::erase(live_, this);
}

// Called by Play, Emit, Simulate and SetSeed as well as being a lifecycle hook; seeded_ makes
// repeats do nothing, so the sequence is not restarted midway.
void ParticleSystem::OnCreate() {
    if (seeded_) return;
    random_.Seed(seed != 0 ? static_cast<uint64_t>(seed) : Random::Generator().NextBits());
    seeded_ = true;
}

void ParticleSystem::SetSeed(int newSeed) {
    seed = newSeed;
    seeded_ = false;
    OnCreate();
}

void ParticleSystem::OnEnable() {
    if (std::find(live_.begin(), live_.end(), this) == live_.end()) live_.push_back(this);
    // Only the first enable autoplays; later ones resume whatever state was left, stopped or
    // emitting.
    if (!awoken_) {
        awoken_ = true;
        if (playOnAwake) Play();
    }
}

void ParticleSystem::OnDisable() {
    std::erase(live_, this);
}

void ParticleSystem::OnLateFrame() {
    Simulate(Time::Delta());
}

void ParticleSystem::Play() {
    // A one-shot system whose last particles are still alive is playing but no longer emitting, so
    // it may start again.
    if (playing_ && emitting_) return;
    OnCreate();
    playing_ = emitting_ = true;
    time_ = 0;
    timeCarry_ = distanceCarry_ = 0;
    cycleFresh_ = true;
    // Distance counts from here, not from wherever the object was when it stopped.
    hasLast_ = false;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
    timeCarry_ = distanceCarry_ = 0;
}

void ParticleSystem::Emit(int count) {
    OnCreate();
    glm::mat4 world = GetTransform().LocalToWorld();
    for (int i = 0; i < count; ++i) EmitAt(world, 0);
}

glm::vec3 ParticleSystem::Gravity() const {
    glm::vec3 g(0, -9.81f * gravityModifier, 0);
    if (simulationSpace == ParticleSpace::World || gravityModifier == 0) return g;
    // World down is turned into the object's axes so particles fall downwards even when it is
    // tilted.
    return GetTransform().InverseTransformDirection(g);
}

void ParticleSystem::EmitAt(const glm::mat4& emitter, float age) {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    glm::vec3 pos(0), dir(0, 1, 0);
    switch (shape) {
        case ParticleShape::Cone: {
            // One point sets both place and tilt: the centre goes straight up and the rim leans by
            // the full angle. At 25 degrees the rim direction is (0.466, 1, 0) before normalizing.
            // The clamp stops short of 90, where the tangent has no bound.
            glm::vec2 u = random_.InsideUnitCircle();
            float spread = std::tan(Math::Clamp(angle, 0.0f, 89.0f) * Math::kDeg2Rad);
            pos = {u.x * radius, 0, u.y * radius};
            dir = glm::normalize(glm::vec3(u.x * spread, 1, u.y * spread));
            break;
        }
        case ParticleShape::Sphere: {
            glm::vec3 p = random_.InsideUnitSphere();
            pos = p * radius;
            dir = Math::Normalize(p);
            // A point at the very centre has no outward direction, so one is drawn.
            if (dir == glm::vec3(0)) dir = random_.OnUnitSphere();
            break;
        }
        case ParticleShape::Box:
            pos = {random_.Range(-0.5f, 0.5f) * boxSize.x, random_.Range(-0.5f, 0.5f) * boxSize.y,
                   random_.Range(-0.5f, 0.5f) * boxSize.z};
            break;
        case ParticleShape::Edge:
            pos = {random_.Range(-radius, radius), 0, 0};
            break;
    }
    Particle p;
    // Kept above zero because CollectQuads divides by it.
    p.lifetime = std::max(startLifetime.Draw(random_), 1e-4f);
    float speedValue = startSpeed.Draw(random_);
    p.startSize = startSize.Draw(random_);
    p.startColor = Color::Lerp(startColor.min, startColor.max, random_.Value());
    if (simulationSpace == ParticleSpace::World) {
        pos = glm::vec3(emitter * glm::vec4(pos, 1));
        // Normalized again so the object's scale does not change the speed.
        dir = Math::Normalize(glm::mat3(emitter) * dir);
    } else {
        // In local space the emitter's own pose is applied when drawing; only
        // the offset along the path (a fraction of a frame) is kept.
        glm::mat4 world = GetTransform().LocalToWorld();
        glm::vec3 shift = glm::vec3(emitter[3]) - glm::vec3(world[3]);
        pos += GetTransform().InverseTransformDirection(shift);
    }
    p.position = pos;
    p.velocity = dir * speedValue;
    if (age > 0) {
        // Its whole life fits inside the part of the step already past, so it is not added.
        if (age >= p.lifetime) return;
        p.age = age;
        p.position += p.velocity * age;
    }
    particles_.push_back(p);
}

void ParticleSystem::EmitAlong(int count, const glm::mat4& from, const glm::mat4& to, float dt) {
    for (int i = 0; i < count; ++i) {
        // Spread over the frame's path, the first born oldest and farthest back.
        float f = static_cast<float>(i + 1) / static_cast<float>(count);
        glm::mat4 m = to;
        // Only position is blended; rotation and scale are those at the end of the step. With 4
        // particles over 0.02 s, f runs 0.25, 0.5, 0.75, 1 and the ages 0.015, 0.01, 0.005, 0.
        m[3] = glm::mix(from[3], to[3], f);
        EmitAt(m, (1 - f) * dt);
    }
}

void ParticleSystem::FireBursts(float from, float to, bool fresh, const glm::mat4& world) {
    for (const ParticleBurst& b : bursts) {
        for (int c = 0; c < std::max(b.cycles, 1); ++c) {
            float at = b.time + static_cast<float>(c) * b.interval;
            // The window leaves out from and includes to, so a burst on the border of two steps
            // fires once. A fresh cycle includes from as well, or a burst at time 0 would be
            // missed.
            if (at <= to && (at > from || (fresh && at >= from))) {
                for (int i = 0; i < b.count; ++i) EmitAt(world, to - at);
            }
        }
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    OnCreate();
    float dt = std::max(deltaTime, 0.0f);
    glm::vec3 g = Gravity() * dt;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += g;
        p.position += p.velocity * dt;
    }
    // Expired ones go before emission so their slots under maxParticles are free again in this
    // step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    glm::mat4 world = GetTransform().LocalToWorld();
    if (!hasLast_) lastWorld_ = world;
    if (emitting_) {
        float from = time_;
        time_ += dt;
        bool ended = false;
        if (time_ >= duration) {
            // With duration 5, time 4.9 and dt 0.3, this call covers 4.9 to 5, then time wraps to
            // 0.2 and the second call covers 0 to 0.2 as a fresh cycle.
            FireBursts(from, duration, cycleFresh_, world);
            if (looping && duration > 0) {
                time_ = std::fmod(time_, duration);
                FireBursts(0, time_, true, world);
            } else {
                ended = true;
            }
        } else {
            FireBursts(from, time_, cycleFresh_, world);
        }
        cycleFresh_ = false;

        timeCarry_ += std::max(rateOverTime.Draw(random_), 0.0f) * dt;
        // A hair of slack so exact rates do not lose a particle to rounding.
        int byTime = static_cast<int>(std::floor(timeCarry_ + 1e-4f));
        // The fraction carries over: at 10 per second and 0.016 s steps, 0.16 builds up each time
        // and the seventh step emits one, leaving 0.12. The slack can leave the carry slightly
        // below zero, which evens out later.
        timeCarry_ -= static_cast<float>(byTime);
        EmitAlong(byTime, lastWorld_, world, dt);

        float moved = glm::distance(glm::vec3(lastWorld_[3]), glm::vec3(world[3]));
        float perMetre = std::max(rateOverDistance.Draw(random_), 0.0f);
        if (perMetre > 0 && moved > 0) {
            distanceCarry_ += perMetre * moved;
            int byDistance = static_cast<int>(std::floor(distanceCarry_ + 1e-4f));
            distanceCarry_ -= static_cast<float>(byDistance);
            EmitAlong(byDistance, lastWorld_, world, dt);
        }
        // Left until after the rates have run so the final step still emits.
        if (ended) {
            emitting_ = false;
            time_ = duration;
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    lastWorld_ = world;
    hasLast_ = true;
}

void ParticleSystem::CollectQuads(std::vector<ParticleQuad>& out) const {
    const glm::mat4& world = GetTransform().LocalToWorld();
    bool local = simulationSpace == ParticleSpace::Local;
    for (const Particle& p : particles_) {
        // Stays below 1 because Simulate and EmitAt keep no particle that has reached its
        // lifetime.
        float t = p.age / p.lifetime;
        ParticleQuad q;
        q.position = local ? glm::vec3(world * glm::vec4(p.position, 1)) : p.position;
        q.size = p.startSize * sizeOverLifetime.Evaluate(t);
        q.color = p.startColor * colorOverLifetime.Evaluate(t);
        out.push_back(q);
    }
}

}  // namespace clackrun
