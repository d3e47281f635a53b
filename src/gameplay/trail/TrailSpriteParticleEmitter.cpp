/*
 * Leaves a trail of small sprites behind a moving transform. Initialize picks the transform to
 * follow and must succeed before anything is emitted. In the late frame Emit turns the distance
 * travelled into evenly spaced particles, then Age moves, turns, scales and fades the living ones.
 * Finished particles go back to a pool that later spawns draw from first. lastPosition and
 * distanceAccumulator carry the measuring from frame to frame, and ResetEmissionPosition restarts
 * it.
 */
#include "TrailSpriteParticleEmitter.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Curve.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteImage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace clackrun {

namespace {
// Starting capacity of the living list, not a limit; maxParticles sets that.
constexpr size_t kReserved = 64;
}

void FloatRange::Describe(Type<FloatRange>& type) {
    type.Field("min", &FloatRange::min).Field("max", &FloatRange::max);
}

float FloatRange::RandomValue() const {
    return Random::Range(min, max);
}

void LifeCurve::Describe(Type<LifeCurve>& type) {
    type.Field("from", &LifeCurve::from).Field("to", &LifeCurve::to);
}

float LifeCurve::Evaluate(float t) const {
    // The x values are fractions of a particle's life and the y values the results there. From (0,
    // 1) to (1, 0) eases from 1 at birth to 0 at the end.
    return Curve::EaseInOut(from.x, from.y, to.x, to.y).Evaluate(t);
}

void TrailSpriteParticleEmitter::Describe(Type<TrailSpriteParticleEmitter>& type) {
    type.Base<Component>()
        .Field("sprites", &TrailSpriteParticleEmitter::sprites)
        .Field("sortingLayerName", &TrailSpriteParticleEmitter::sortingLayerName)
        .Field("sortingOrder", &TrailSpriteParticleEmitter::sortingOrder)
        .Field("emissionRoot", &TrailSpriteParticleEmitter::emissionRoot)
        .Field("emitOnlyWhileMoving", &TrailSpriteParticleEmitter::emitOnlyWhileMoving)
        .Field("movingSpeedThreshold", &TrailSpriteParticleEmitter::movingSpeedThreshold)
        .Field("spawnDistance", &TrailSpriteParticleEmitter::spawnDistance)
        .Field("maxSpawnPerFrame", &TrailSpriteParticleEmitter::maxSpawnPerFrame)
        .Field("maxParticles", &TrailSpriteParticleEmitter::maxParticles)
        .Field("localOffset", &TrailSpriteParticleEmitter::localOffset)
        .Field("randomLocalOffset", &TrailSpriteParticleEmitter::randomLocalOffset)
        .Field("detachParticlesToWorld", &TrailSpriteParticleEmitter::detachParticlesToWorld)
        .Field("lifetime", &TrailSpriteParticleEmitter::lifetime)
        .Field("startSize", &TrailSpriteParticleEmitter::startSize)
        .Field("endSizeMultiplier", &TrailSpriteParticleEmitter::endSizeMultiplier)
        .Field("alphaOverLife", &TrailSpriteParticleEmitter::alphaOverLife)
        .Field("scaleOverLife", &TrailSpriteParticleEmitter::scaleOverLife)
        .Field("worldDrift", &TrailSpriteParticleEmitter::worldDrift)
        .Field("randomWorldDrift", &TrailSpriteParticleEmitter::randomWorldDrift)
        .Field("randomSpin", &TrailSpriteParticleEmitter::randomSpin)
        .Field("faceCamera", &TrailSpriteParticleEmitter::faceCamera);
}

bool TrailSpriteParticleEmitter::Initialize(Transform* worldRoot, Transform* camera, Transform* emissionRootOverride) {
    aliveParticles.reserve(kReserved);
    // The caller's override comes first, then the root set in the scene, then this object.
    runtimeEmissionRoot = emissionRootOverride ? emissionRootOverride
                          : emissionRoot       ? emissionRoot.Get()
                                               : &GetTransform();
    particleWorldRoot = worldRoot;
    targetCamera = camera;
    const char* problem = nullptr;
    if (detachParticlesToWorld && !worldRoot) {
        problem = "[TrailSpriteParticleEmitter] World particle root is required when detached particles are enabled.";
    } else if (faceCamera && !camera) {
        problem = "[TrailSpriteParticleEmitter] Target camera is required when Face Camera is enabled.";
    }
    if (problem) {
        Log::Error("{}", problem);
        // Cleared before the emitter is disabled, so that Clear skips reading a position for an
        // emitter that is not set up.
        initialized = false;
        SetEnabled(false);
        return false;
    }
    // Set before enabling because OnEnable resets the position just for an initialized emitter.
    // The reset below does not depend on SetEnabled calling OnEnable.
    initialized = true;
    SetEnabled(true);
    ResetEmissionPosition();
    return true;
}

void TrailSpriteParticleEmitter::SetEmissionRoot(Transform* root, bool resetPosition) {
    if (!initialized) {
        Log::Error("[TrailSpriteParticleEmitter] Initialize must be called before changing the emission root.");
        return;
    }
    if (!root) {
        Log::Error("[TrailSpriteParticleEmitter] Emission root cannot be null.");
        return;
    }
    runtimeEmissionRoot = root;
    // Without the reset, the gap between the old and new root counts as distance travelled in the
    // next Emit and may be filled with particles.
    if (resetPosition) ResetEmissionPosition();
}

void TrailSpriteParticleEmitter::ResetEmissionPosition() {
    // Needed after a jump too: otherwise the next Emit would treat the jump as movement.
    lastPosition = EmissionTransform().Position();
    distanceAccumulator = 0;
}

void TrailSpriteParticleEmitter::SetSprites(const std::vector<Ref<SpriteImage>>& newSprites) {
    // Affects later spawns; living particles keep the image they were given.
    sprites = newSprites;
}

std::vector<SceneObject*> TrailSpriteParticleEmitter::AliveObjects() const {
    std::vector<SceneObject*> out;
    for (const ParticleItem& item : aliveParticles)
        if (SceneObject* o = item.object.Get()) out.push_back(o);
    return out;
}

Transform& TrailSpriteParticleEmitter::EmissionTransform() const {
    // The chosen root may have been destroyed since, in which case this object's own transform
    // takes over.
    if (Transform* root = runtimeEmissionRoot.Get()) return *root;
    return GetTransform();
}

void TrailSpriteParticleEmitter::OnEnable() {
    // Movement made while disabled is not to be counted.
    if (initialized) ResetEmissionPosition();
}

void TrailSpriteParticleEmitter::OnDisable() {
    Clear();
}

void TrailSpriteParticleEmitter::OnLateFrame() {
    if (!initialized) return;
    float dt = Time::Delta();
    // Emit comes first, so a new particle is already aged by one frame step when this call ends.
    Emit(dt);
    Age(dt);
}

void TrailSpriteParticleEmitter::Emit(float dt) {
    Vec3 previous = lastPosition;
    Vec3 position = EmissionTransform().Position();
    // Updated even when emission is switched off, so switching it on again does not fill the
    // stretch covered meanwhile.
    lastPosition = position;
    if (!externalEmitting) return;
    float d = glm::length(position - previous);
    // Speed is distance over time: 0.1 metres in 0.02 seconds is 5 metres per second. The lower
    // bound on dt avoids dividing by zero in a frame of no length.
    if (emitOnlyWhileMoving && d / std::max(dt, 0.0001f) < movingSpeedThreshold) return;
    // Also guards the division by d below and the random sprite pick in EmitParticle.
    if (sprites.empty() || d <= 0.0001f) return;
    distanceAccumulator += d;
    float step = std::max(spawnDistance, 0.01f);
    Vec3 along = (position - previous) / d;
    int spawned = 0;
    // What remains in the accumulator is how far behind the current position the particle belongs.
    // With a spacing of 0.5, 0.2 left over and a move of 1.0, the sum is 1.2: particles land 0.7
    // and 0.2 behind, and 0.2 is carried on. Distance beyond the per-frame limit is carried over
    // as well.
    while (distanceAccumulator >= step && spawned < maxSpawnPerFrame) {
        distanceAccumulator -= step;
        EmitParticle(position - along * distanceAccumulator);
        ++spawned;
    }
}

TrailSpriteParticleEmitter::ParticleItem TrailSpriteParticleEmitter::TakeParticle() {
    while (!pool.empty()) {
        ParticleItem item = std::move(pool.front());
        pool.pop_front();
        // A pooled object can be destroyed from outside, for instance along with its parent; such
        // items are dropped and the search goes on.
        if (item.object && item.renderer) return item;
    }
    ParticleItem item;
    SceneObject& object = SceneObject::Create("Trail Sprite Particle");
    item.object = &object;
    item.renderer = &object.AddComponent<SpriteRenderer>();
    return item;
}

void TrailSpriteParticleEmitter::EmitParticle(Vec3 point) {
    // New particles are appended, so the front one is the oldest and gives way. A limit of zero or
    // less means no limit.
    if (maxParticles > 0 && static_cast<int>(aliveParticles.size()) >= maxParticles) {
        ParticleItem oldest = std::move(aliveParticles.front());
        aliveParticles.erase(aliveParticles.begin());
        Recycle(oldest);
    }
    ParticleItem item = TakeParticle();
    Transform& t = item.object->GetTransform();
    // Set at each spawn, since a reused particle still has its former parent. Detached particles
    // stay where they were dropped; the others move with this object.
    t.SetParent(detachParticlesToWorld ? particleWorldRoot.Get() : &GetTransform(), true);
    item.age = 0;
    // The lower bounds keep a range set to zero or below from giving a particle no life or no
    // size.
    item.life = std::max(0.05f, lifetime.RandomValue());
    item.startSize = std::max(0.01f, startSize.RandomValue());
    item.endSizeMultiplier = std::max(0.01f, endSizeMultiplier.RandomValue());
    item.spin = randomSpin.RandomValue();
    item.velocity = worldDrift + Vec3(Random::Range(-randomWorldDrift.x, randomWorldDrift.x),
                                      Random::Range(-randomWorldDrift.y, randomWorldDrift.y),
                                      Random::Range(-randomWorldDrift.z, randomWorldDrift.z));
    Vec3 offset = localOffset + Vec3(Random::Range(-randomLocalOffset.x, randomLocalOffset.x),
                                     Random::Range(-randomLocalOffset.y, randomLocalOffset.y),
                                     Random::Range(-randomLocalOffset.z, randomLocalOffset.z));
    // The offset turns with the emission root, whereas the drift in velocity stays in world axes.
    t.SetPosition(point + EmissionTransform().Rotation() * offset);
    t.SetRotation(glm::angleAxis(glm::radians(Random::Range(0.0f, 360.0f)), Vec3(0, 0, 1)));
    t.SetLocalScale(Vec3(item.startSize));
    SpriteRenderer& renderer = *item.renderer;
    renderer.image = sprites[static_cast<size_t>(Random::Range(0, static_cast<int>(sprites.size())))];
    item.baseColor = Color::White();
    renderer.color = item.baseColor;
    renderer.SetEnabled(true);
    item.object->SetActive(true);
    aliveParticles.push_back(std::move(item));
}

void TrailSpriteParticleEmitter::Age(float dt) {
    Transform* camera = targetCamera.Get();
    // Walked from the back, so that erasing an item does not shift those still to be visited.
    for (size_t i = aliveParticles.size(); i-- > 0;) {
        ParticleItem& item = aliveParticles[i];
        // Destroyed from outside: there is nothing left to put in the pool.
        if (!item.object || !item.renderer) {
            aliveParticles.erase(aliveParticles.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        item.age += dt;
        float t = item.age / std::max(item.life, 0.0001f);
        if (t >= 1) {
            // Moved out first, because item is a reference into the vector and the erase would
            // leave it pointing at something else.
            ParticleItem done = std::move(item);
            aliveParticles.erase(aliveParticles.begin() + static_cast<std::ptrdiff_t>(i));
            Recycle(done);
            continue;
        }
        Transform& transform = item.object->GetTransform();
        transform.SetPosition(transform.Position() + item.velocity * dt);
        if (faceCamera && camera) {
            Vec3 away = transform.Position() - camera->Position();
            // Closer than 0.01 metres there is no reliable direction to normalize, so the particle
            // keeps its rotation.
            if (glm::dot(away, away) > 0.0001f)
                transform.SetRotation(glm::quatLookAtLH(glm::normalize(away), camera->Up()));
        }
        transform.SetRotation(transform.Rotation() * glm::angleAxis(glm::radians(item.spin * dt), Vec3(0, 0, 1)));
        float grow = std::clamp(scaleOverLife.Evaluate(t), 0.0f, 1.0f);
        // Goes from startSize to startSize times the multiplier. With size 0.4, multiplier 0.5 and
        // grow 0.5 the factor is 0.75 and the scale 0.3.
        transform.SetLocalScale(Vec3(item.startSize * (1 + (item.endSizeMultiplier - 1) * grow)));
        Color c = item.baseColor;
        c.a = alphaOverLife.Evaluate(t);
        item.renderer->color = c;
    }
}

void TrailSpriteParticleEmitter::Recycle(ParticleItem& item) {
    // An item that lost its object or renderer is not pooled.
    if (!item.object || !item.renderer) return;
    item.renderer->SetEnabled(false);
    // Lets go of the image, so that an idle particle does not hold on to a sprite set no longer in
    // use.
    item.renderer->image.Reset();
    item.object->SetActive(false);
    pool.push_back(std::move(item));
}

void TrailSpriteParticleEmitter::Clear() {
    for (size_t i = aliveParticles.size(); i-- > 0;) Recycle(aliveParticles[i]);
    // Recycle has moved the usable items into the pool; what is left here are emptied shells and
    // dead items.
    aliveParticles.clear();
    distanceAccumulator = 0;
    if (initialized) lastPosition = EmissionTransform().Position();
}

void TrailSpriteParticleEmitter::OnDestroy() {
    // Detached particles hang under the world root and would outlive this emitter, so they are
    // destroyed one by one, the pooled ones included.
    for (ParticleItem& item : aliveParticles)
        if (SceneObject* o = item.object.Get()) SceneObject::Destroy(*o);
    for (ParticleItem& item : pool)
        if (SceneObject* o = item.object.Get()) SceneObject::Destroy(*o);
    aliveParticles.clear();
    pool.clear();
}

}  // namespace clackrun
