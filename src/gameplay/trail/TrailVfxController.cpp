/*
 * Gates ribbons, particle systems and sprite emitters by two conditions: whether the trail is
 * active, and whether the object has moved recently. Initialize has to succeed first; it checks
 * the lists, starts the emitters and records the base particle rates. SetActiveTrail then switches
 * everything at once, and OnFrame refines that each frame from the measured speed. Stopping
 * emission and clearing what was already emitted are separate steps, so callers that want an empty
 * scene do both.
 */
#include "TrailVfxController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RibbonRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/trail/TrailSpriteParticleEmitter.h"

namespace clackrun {

void TrailVfxController::Describe(Type<TrailVfxController>& type) {
    type.Base<Component>()
        .Field("trailRenderers", &TrailVfxController::trailRenderers)
        .Field("movementParticles", &TrailVfxController::movementParticles)
        .Field("spriteEmitters", &TrailVfxController::spriteEmitters)
        .Field("emitTrailsOnlyWhileMoving", &TrailVfxController::emitTrailsOnlyWhileMoving)
        .Field("emitParticlesOnlyWhileMoving", &TrailVfxController::emitParticlesOnlyWhileMoving)
        .Field("movingSpeedThreshold", &TrailVfxController::movingSpeedThreshold)
        .Field("stopDelay", &TrailVfxController::stopDelay)
        .Field("scaleParticleRateBySpeed", &TrailVfxController::scaleParticleRateBySpeed)
        .Field("speedForMaxParticleRate", &TrailVfxController::speedForMaxParticleRate)
        .Field("idleParticleRateMultiplier", &TrailVfxController::idleParticleRateMultiplier)
        .Field("movingParticleRateMultiplier", &TrailVfxController::movingParticleRateMultiplier);
}

namespace {

// The index of the first element that is missing, or -1.
template <class T>
int FirstMissing(const std::vector<Ref<T>>& list) {
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i]) return static_cast<int>(i);
    return -1;
}

// Scales both ends, so {2, 4} at 0.5 becomes {1, 2}.
ParticleRange MultiplyCurve(ParticleRange range, float factor) {
    return {range.min * factor, range.max * factor};
}

// A particle system and those below it, so nested effects start and stop together.
template <class F>
void ForTree(ParticleSystem& root, F&& fn) {
    for (ParticleSystem* p : root.Owner().GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

}  // namespace

bool TrailVfxController::Initialize(Transform* particleWorldRoot, Transform* targetCamera,
                                    Transform* emissionRootOverride) {
    auto fail = [this] {
        // Also undoes an earlier success, so a failed second Initialize leaves the controller off.
        initialized = false;
        SetEnabled(false);
        return false;
    };
    struct Check {
        const char* label;
        int index;
    };
    // All three lists are checked before any emitter is touched. An empty list passes, since
    // FirstMissing gives -1 for it.
    for (Check check : {Check{"Trail Renderers", FirstMissing(trailRenderers)},
                        Check{"Movement Particles", FirstMissing(movementParticles)},
                        Check{"Sprite Emitters", FirstMissing(spriteEmitters)}}) {
        if (check.index < 0) continue;
        Log::Error("[TrailVfxController] {} contains a missing reference at index {}.", check.label, check.index);
        return fail();
    }
    for (auto& emitter : spriteEmitters) {
        if (!emitter->Initialize(particleWorldRoot, targetCamera, emissionRootOverride)) {
            Log::Error("[TrailVfxController] A sprite emitter failed to initialize.");
            return fail();
        }
    }
    // Recorded before SetActiveTrail below can scale the rates. Scaling always starts from these
    // values, so the factor does not compound from frame to frame. Entries match movementParticles
    // by index.
    baseRateOverDistance.clear();
    baseRateOverTime.clear();
    for (auto& system : movementParticles) {
        baseRateOverDistance.push_back(system->rateOverDistance);
        baseRateOverTime.push_back(system->rateOverTime);
    }
    // Starting from the present position keeps the first frame from measuring a jump from the
    // origin.
    lastPosition = GetTransform().Position();
    lastMovingTime = Time::GameTime();
    // Must come before ClearAll, which does nothing while this is false. The trail is left
    // inactive; the caller starts it with StartRuntimeEmission.
    initialized = true;
    SetEnabled(true);
    ClearAll();
    SetActiveTrail(false);
    return true;
}

void TrailVfxController::EnsureInitialized() const {
    if (!initialized) throw std::logic_error("TrailVfxController must be initialized before use.");
}

void TrailVfxController::ClearAll() {
    if (!initialized) return;
    for (auto& ribbon : trailRenderers)
        if (ribbon) ribbon->Clear();
    for (auto& system : movementParticles)
        if (system) ForTree(*system, [](ParticleSystem& p) { p.Clear(); });
    for (auto& emitter : spriteEmitters)
        if (emitter) emitter->Clear();
}

void TrailVfxController::SetActiveTrail(bool active) {
    activeTrail = active;
    for (auto& ribbon : trailRenderers)
        if (ribbon) ribbon->emitting = active;
    // Speed 0 gives the idle rate when scaling is on; the next OnFrame replaces it with the rate
    // for the measured speed.
    ApplyParticleEmission(active, 0);
    for (auto& emitter : spriteEmitters)
        if (emitter) emitter->SetEmitting(active);
}

void TrailVfxController::StartRuntimeEmission() {
    EnsureInitialized();
    SetActiveTrail(true);
}

// Does nothing before initialisation, where StartRuntimeEmission throws, so cleanup can call it on
// a controller whose Initialize failed.
void TrailVfxController::StopRuntimeEmission() {
    if (initialized) SetActiveTrail(false);
}

void TrailVfxController::SetSpriteEmissionRoot(Transform* root, bool resetPosition) {
    EnsureInitialized();
    for (auto& emitter : spriteEmitters)
        if (emitter) emitter->SetEmissionRoot(root, resetPosition);
}

void TrailVfxController::OnEnable() {
    if (!initialized) return;
    // A move made while disabled must not count as speed on the first frame back, so the measuring
    // starts afresh. activeTrail has kept its value and is applied again.
    lastPosition = GetTransform().Position();
    lastMovingTime = Time::GameTime();
    SetActiveTrail(activeTrail);
}

void TrailVfxController::OnFrame() {
    if (!initialized) return;
    Vec3 position = GetTransform().Position();
    // Moving 0.1 units in a 0.02 s frame gives 5 units per second. The lower bound on the divisor
    // covers a frame with zero delta.
    float speed = glm::length(position - lastPosition) / std::max(Time::Delta(), 0.0001f);
    lastPosition = position;
    double now = Time::GameTime();
    if (speed >= movingSpeedThreshold) lastMovingTime = now;
    // Holds the moving state for stopDelay after the last fast enough frame: at 0.06, motion last
    // seen at 10.00 s counts until 10.06 s. One slow frame therefore does not make the effects
    // flicker.
    bool moving = now - lastMovingTime <= static_cast<double>(stopDelay);
    bool trails = activeTrail && (moving || !emitTrailsOnlyWhileMoving);
    for (auto& ribbon : trailRenderers)
        if (ribbon) ribbon->emitting = trails;
    // Sprite emitters follow this flag too, not the ribbons' one.
    bool particles = activeTrail && (moving || !emitParticlesOnlyWhileMoving);
    ApplyParticleEmission(particles, speed);
    for (auto& emitter : spriteEmitters)
        if (emitter) emitter->SetEmitting(particles);
}

void TrailVfxController::ApplyParticleEmission(bool emit, float speed) {
    for (size_t i = 0; i < movementParticles.size(); ++i) {
        ParticleSystem* system = movementParticles[i].Get();
        if (!system) continue;
        // Play and Stop are sent only when the listed system's state differs from the wanted one,
        // as this runs every frame. Nested systems follow it without being asked for their own
        // state.
        if (emit && !system->IsPlaying()) ForTree(*system, [](ParticleSystem& p) { p.Play(); });
        if (!emit && system->IsPlaying()) ForTree(*system, [](ParticleSystem& p) { p.Stop(false); });
        // The index test covers a call before Initialize, when no base rates exist yet. Rates
        // change on the listed system alone, not on nested ones.
        if (scaleParticleRateBySpeed && i < baseRateOverTime.size()) {
            float r = std::clamp(speed / std::max(speedForMaxParticleRate, 0.01f), 0.0f, 1.0f);
            // Blends from idle to moving rate: speed 6 with a maximum of 12 gives r = 0.5, and
            // multipliers 0 and 1 give m = 0.5, so a base of {10, 20} becomes {5, 10}. Speeds
            // above 12 stay at r = 1.
            float m = idleParticleRateMultiplier + (movingParticleRateMultiplier - idleParticleRateMultiplier) * r;
            system->rateOverDistance = MultiplyCurve(baseRateOverDistance[i], m);
            system->rateOverTime = MultiplyCurve(baseRateOverTime[i], m);
        }
    }
}

}  // namespace clackrun
