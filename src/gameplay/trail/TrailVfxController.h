#pragma once
// Sits on the root of every trail effect template. Once initialised it turns
// the template's ribbons, particle systems and sprite emitters on only while
// the object moves (and only while the trail is active), and may scale the
// particle rates by speed. The player's trail visual and the lobby's trail
// stand drive it; it lives as long as the effect object.
#include <vector>

#include "engine/core/Math.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace clackrun {

class RibbonRenderer;
class TrailSpriteParticleEmitter;
class Transform;

class TrailVfxController final : public Component {
public:
    static void Describe(Type<TrailVfxController>& type);

    // False, with an error, for a missing element or an emitter that cannot
    // start; the controller then disables itself.
    bool Initialize(Transform* particleWorldRoot, Transform* targetCamera, Transform* emissionRootOverride);
    // Throws when Initialize has not succeeded.
    void EnsureInitialized() const;
    void ClearAll();
    void SetActiveTrail(bool active);
    void StartRuntimeEmission();
    void StopRuntimeEmission();
    void SetSpriteEmissionRoot(Transform* root, bool resetPosition);

    bool IsInitialized() const { return initialized; }
    bool IsActiveTrail() const { return activeTrail; }

    std::vector<Ref<RibbonRenderer>> trailRenderers;
    std::vector<Ref<ParticleSystem>> movementParticles;
    std::vector<Ref<TrailSpriteParticleEmitter>> spriteEmitters;
    bool emitTrailsOnlyWhileMoving = true;
    bool emitParticlesOnlyWhileMoving = true;
    float movingSpeedThreshold = 0.05f;  // units per second
    float stopDelay = 0.06f;             // seconds the effects go on after the object stops
    bool scaleParticleRateBySpeed = false;
    float speedForMaxParticleRate = 12;  // units per second
    float idleParticleRateMultiplier = 0;
    float movingParticleRateMultiplier = 1;

    void OnEnable() override;
    void OnFrame() override;

private:
    void ApplyParticleEmission(bool emit, float speed);

    Vec3 lastPosition{0};
    double lastMovingTime = 0;  // game time, seconds
    bool initialized = false;
    bool activeTrail = false;
    std::vector<ParticleRange> baseRateOverDistance;  // as at initialisation, one per particle system
    std::vector<ParticleRange> baseRateOverTime;
};

}  // namespace clackrun
