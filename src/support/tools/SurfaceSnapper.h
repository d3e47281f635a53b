#pragma once
// A designer's tool: puts its object on the collider surface below it (or along
// another direction), found from a small grid of rays, and can turn the
// object's up axis to the surface normal. Driven by its named actions; it takes
// no part in play. lastHits and the last result live until the next resolve.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/Component.h"

namespace clackrun {

class Collider;

enum class SurfaceSnapCastDirectionQZL : int32_t { WorldDown = 0, TransformDown = 1, CustomWorldDirection = 2 };
enum class SurfaceSnapHitModeQZL : int32_t { ClosestValidHit = 0, HighestPoint = 1, BestNormalMatch = 2 };
enum class SurfaceSnapRotationModeQZL : int32_t { DoNotRotate = 0, AlignUpToSurfaceNormal = 1 };

struct SurfaceHit {
    static void Describe(Type<SurfaceHit>& type);
    glm::vec3 Point{0};
    glm::vec3 Normal{0, 1, 0};  // unit
    Ref<clackrun::Collider> Collider;
    float Distance = 0;  // metres from the ray's start
};

struct SurfaceResult {
    glm::vec3 Point{0};
    glm::vec3 Normal{0, 1, 0};
    int HitCount = 0;
};

class SurfaceSnapper final : public Component, public IGizmoSource {
public:
    static void Describe(Type<SurfaceSnapper>& type);

    void SnapPositionAndRotation() { Snap(true); }
    void SnapPositionOnly() { Snap(false); }
    void PreviewOnly();
    void UseCenterSamplePreset();
    void UseAreaSamplePreset();
    // Puts edited values back in their ranges.
    void ValidateValues();

    // False, with the object left where it was, when no surface was found.
    bool Snap(bool applyRotation);
    bool TryResolveSurface(SurfaceResult& result);
    void SetSampleSize(glm::vec2 size);
    static float SafeDivide(float a, float b);

    // The unit cast direction, or none when it is near zero.
    std::optional<glm::vec3> CastDirection() const;
    // The sample points in the order they are cast.
    std::vector<glm::vec3> SamplePoints() const;

    void DrawGizmos(Gizmos& gizmos, bool selected) override;

    SurfaceSnapCastDirectionQZL castDirection = SurfaceSnapCastDirectionQZL::WorldDown;
    glm::vec3 customWorldDirection{0, -1, 0};
    int32_t surfaceLayerMask = -1;  // one bit a layer
    TriggerQuery triggerInteraction = TriggerQuery::Ignore;
    float rayStartHeight = 3;      // metres back against the direction; at least 0
    float rayDistance = 12;        // metres beyond the sample point; at least 0.01
    float surfaceOffset = 0.015f;  // metres along the normal
    glm::vec2 sampleSize{1, 1};    // metres along right (x) and forward (y)
    int32_t samplesX = 3;          // 1..7
    int32_t samplesZ = 3;          // 1..7
    bool includeCenterSample = true;
    bool snapUsingFilteredAverage = true;
    float normalSimilarity = 0.92f;  // dot product two normals need to agree, 0..1
    SurfaceSnapHitModeQZL hitMode = SurfaceSnapHitModeQZL::ClosestValidHit;
    glm::vec3 preferredNormal{0, 1, 0};
    float preferredNormalWeight = 0.15f;  // 0..1
    SurfaceSnapRotationModeQZL rotationMode = SurfaceSnapRotationModeQZL::AlignUpToSurfaceNormal;
    bool preserveForwardOnSurface = true;
    bool keepWorldScale = true;
    glm::vec3 eulerOffset{0};  // degrees, applied after the alignment
    Ref<Transform> ignoredRoot;
    bool ignoreOwnHierarchy = true;
    bool requireAllSamplesHit = false;
    int32_t minimumHitCount = 1;  // at least 1
    bool drawGizmos = true;
    Color rayColor{0.1f, 0.85f, 1, 0.75f};
    Color hitColor{0.2f, 1, 0.25f, 0.95f};
    Color normalColor{1, 0.85f, 0.1f, 0.95f};
    bool debugLog = false;

    // Of the last resolve.
    std::vector<SurfaceHit> lastHits;
    bool hasLastResult = false;
    glm::vec3 lastResultPoint{0};
    glm::vec3 lastResultNormal{0, 1, 0};

private:
    std::optional<SurfaceHit> TryRaycastSample(glm::vec3 sample, glm::vec3 direction) const;
    bool IsValidHit(const Collider* collider) const;
    void Info(const std::string& text) const;
};

}  // namespace clackrun
