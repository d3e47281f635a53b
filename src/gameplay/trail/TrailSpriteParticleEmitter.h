#pragma once
// A light sprite-particle trail: drops camera-facing sprites at fixed distances
// along the path of its emission root and ages, drifts, spins, fades and
// resizes them. Particle objects are pooled: each is made once and then cycles
// between alive and pooled, so steady emission allocates nothing. Detached
// particles live under the world's particle root; all of them, alive or
// pooled, are destroyed with the emitter.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace clackrun {

class SceneObject;
class SpriteImage;
class SpriteRenderer;
class Transform;

// A uniform draw between two values, both included.
struct FloatRange {
    static void Describe(Type<FloatRange>& type);
    float min = 0;
    float max = 0;
    float RandomValue() const;
};

// A smooth value over a particle's life, eased in and out from one (t, value)
// point to the other and held beyond them.
struct LifeCurve {
    static void Describe(Type<LifeCurve>& type);
    Vec2 from{0, 0};
    Vec2 to{1, 1};
    float Evaluate(float t) const;
};

class TrailSpriteParticleEmitter final : public Component {
public:
    static void Describe(Type<TrailSpriteParticleEmitter>& type);

    // worldRoot is where detached particles go; camera is what they face. The
    // override, if any, replaces emissionRoot. False, with an error, when either
    // needed object is missing; the emitter then disables itself.
    bool Initialize(Transform* worldRoot, Transform* camera, Transform* emissionRootOverride);
    void SetEmissionRoot(Transform* root, bool resetPosition);
    void ResetEmissionPosition();
    void SetSprites(const std::vector<Ref<SpriteImage>>& newSprites);
    // Recycles every alive particle and forgets the path behind.
    void Clear();

    bool IsEmitting() const { return externalEmitting; }
    void SetEmitting(bool emitting) { externalEmitting = emitting; }
    bool IsInitialized() const { return initialized; }
    size_t AliveCount() const { return aliveParticles.size(); }
    size_t PooledCount() const { return pool.size(); }
    float DistanceAccumulator() const { return distanceAccumulator; }
    // The live particle objects, oldest first.
    std::vector<SceneObject*> AliveObjects() const;

    std::vector<Ref<SpriteImage>> sprites;
    std::string sortingLayerName = "Default";
    int sortingOrder = 25;
    Ref<Transform> emissionRoot;  // none: the emitter's own object
    bool emitOnlyWhileMoving = true;
    float movingSpeedThreshold = 0.05f;  // units per second
    float spawnDistance = 0.35f;         // path length between two particles, at least 0.01
    int maxSpawnPerFrame = 3;
    int maxParticles = 48;  // alive at once; the oldest is recycled
    Vec3 localOffset{0, 0, 0};
    Vec3 randomLocalOffset{0.28f, 0.18f, 0.16f};  // +- per axis, in the emission root's axes
    bool detachParticlesToWorld = true;
    FloatRange lifetime{0.45f, 0.9f};  // seconds, at least 0.05
    FloatRange startSize{0.18f, 0.34f};
    FloatRange endSizeMultiplier{0.65f, 1.05f};
    LifeCurve alphaOverLife{{0, 1}, {1, 0}};
    LifeCurve scaleOverLife{{0, 0.65f}, {1, 1}};
    Vec3 worldDrift{0, 0.18f, 0};  // units per second
    Vec3 randomWorldDrift{0.08f, 0.08f, 0.08f};
    FloatRange randomSpin{-120, 120};  // degrees per second
    bool faceCamera = true;

    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    struct ParticleItem {
        Ref<SceneObject> object;
        Ref<SpriteRenderer> renderer;
        float age = 0;
        float life = 1;
        float startSize = 1;
        float endSizeMultiplier = 1;
        float spin = 0;
        Vec3 velocity{0};
        Color baseColor = Color::White();
    };

    Transform& EmissionTransform() const;
    void Emit(float dt);
    void EmitParticle(Vec3 point);
    void Age(float dt);
    void Recycle(ParticleItem& item);
    ParticleItem TakeParticle();

    std::vector<ParticleItem> aliveParticles;  // oldest first
    std::deque<ParticleItem> pool;
    Ref<Transform> runtimeEmissionRoot;
    Ref<Transform> particleWorldRoot;
    Ref<Transform> targetCamera;
    Vec3 lastPosition{0};
    float distanceAccumulator = 0;
    bool initialized = false;
    bool externalEmitting = false;
};

}  // namespace clackrun
