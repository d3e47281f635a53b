/*
 * Finds a collider surface with a grid of parallel rays and moves the object onto it, optionally
 * turning its up axis to the surface normal. CastDirection and SamplePoints define the rays,
 * TryRaycastSample picks one hit per ray, and TryResolveSurface drops hits whose normals disagree
 * and averages the rest into one point and normal. Snap applies that result to the transform,
 * while PreviewOnly stops after resolving. Each resolve overwrites lastHits and the last result,
 * which DrawGizmos later draws, so the picture shows the latest attempt, whether it was a snap or
 * a preview.
 */
#include "SurfaceSnapper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace clackrun {

namespace {

// As a squared length this stands for a vector about 0.01 long.
constexpr float kNearZero = 0.0001f;  // squared lengths at or below this count as no direction

std::string VectorText(glm::vec3 v) {
    return "(" + Format::Number(v.x, "0.00") + ", " + Format::Number(v.y, "0.00") + ", " + Format::Number(v.z, "0.00") +
           ")";
}

// Normalizing a zero vector would give NaN, so a vector without a usable direction becomes world
// up.
glm::vec3 UnitOrUp(glm::vec3 v) {
    return Math::SqrMagnitude(v) <= kNearZero ? Math::kUp : glm::normalize(v);
}

}  // namespace

void SurfaceHit::Describe(Type<SurfaceHit>& type) {
    type.Field("Point", &SurfaceHit::Point)
        .Field("Normal", &SurfaceHit::Normal)
        .Field("Collider", &SurfaceHit::Collider)
        .Field("Distance", &SurfaceHit::Distance);
}

void SurfaceSnapper::Describe(Type<SurfaceSnapper>& type) {
    using S = SurfaceSnapper;
    type.Base<Component>()
        .Field("castDirection", &S::castDirection)
        .Field("customWorldDirection", &S::customWorldDirection)
        .Field("surfaceLayerMask", &S::surfaceLayerMask)
        .Field("triggerInteraction", &S::triggerInteraction)
        .Field("rayStartHeight", &S::rayStartHeight)
        .Field("rayDistance", &S::rayDistance)
        .Field("surfaceOffset", &S::surfaceOffset)
        .Field("sampleSize", &S::sampleSize)
        .Field("samplesX", &S::samplesX)
        .Field("samplesZ", &S::samplesZ)
        .Field("includeCenterSample", &S::includeCenterSample)
        .Field("snapUsingFilteredAverage", &S::snapUsingFilteredAverage)
        .Field("normalSimilarity", &S::normalSimilarity)
        .Field("hitMode", &S::hitMode)
        .Field("preferredNormal", &S::preferredNormal)
        .Field("preferredNormalWeight", &S::preferredNormalWeight)
        .Field("rotationMode", &S::rotationMode)
        .Field("preserveForwardOnSurface", &S::preserveForwardOnSurface)
        .Field("keepWorldScale", &S::keepWorldScale)
        .Field("eulerOffset", &S::eulerOffset)
        .Field("ignoredRoot", &S::ignoredRoot)
        .Field("ignoreOwnHierarchy", &S::ignoreOwnHierarchy)
        .Field("requireAllSamplesHit", &S::requireAllSamplesHit)
        .Field("minimumHitCount", &S::minimumHitCount)
        .Field("drawGizmos", &S::drawGizmos)
        .Field("rayColor", &S::rayColor)
        .Field("hitColor", &S::hitColor)
        .Field("normalColor", &S::normalColor)
        .Field("debugLog", &S::debugLog)
        .RuntimeField("lastHits", &S::lastHits)
        .RuntimeField("hasLastResult", &S::hasLastResult)
        .RuntimeField("lastResultPoint", &S::lastResultPoint)
        .RuntimeField("lastResultNormal", &S::lastResultNormal)
        .Action("Surface Snap/Snap Position And Rotation", &S::SnapPositionAndRotation)
        .Action("Surface Snap/Snap Position Only", &S::SnapPositionOnly)
        .Action("Surface Snap/Preview Only", &S::PreviewOnly)
        .Action("Surface Snap/Use 1x1 Center Sample", &S::UseCenterSamplePreset)
        .Action("Surface Snap/Use 3x3 Area Sample", &S::UseAreaSamplePreset)
        .Action("Validate", &S::ValidateValues);
}

// The sample limits keep a resolve to at most 49 rays: in a full 7 by 7 grid the middle point
// coincides with the centre sample and is dropped. The 0.01 floor on rayDistance makes each ray
// reach past its sample point.
void SurfaceSnapper::ValidateValues() {
    minimumHitCount = std::max(1, minimumHitCount);
    sampleSize = glm::max(sampleSize, glm::vec2(0));
    rayStartHeight = std::max(0.0f, rayStartHeight);
    rayDistance = std::max(0.01f, rayDistance);
    samplesX = std::clamp(samplesX, 1, 7);
    samplesZ = std::clamp(samplesZ, 1, 7);
    normalSimilarity = Math::Clamp01(normalSimilarity);
    preferredNormalWeight = Math::Clamp01(preferredNormalWeight);
}

void SurfaceSnapper::Info(const std::string& text) const {
    if (debugLog) Log::Write(LogLevel::Info, "[SurfaceSnapperQZL] " + text, this);
}

std::optional<glm::vec3> SurfaceSnapper::CastDirection() const {
    glm::vec3 dir = Math::kDown;
    switch (castDirection) {
        case SurfaceSnapCastDirectionQZL::WorldDown:
            break;
        case SurfaceSnapCastDirectionQZL::TransformDown:
            dir = -GetTransform().Up();
            break;
        case SurfaceSnapCastDirectionQZL::CustomWorldDirection:
            // A custom direction too short to normalize leaves the default in place, so the cast
            // goes world down instead of failing.
            if (Math::SqrMagnitude(customWorldDirection) > kNearZero) dir = glm::normalize(customWorldDirection);
            break;
    }
    if (Math::SqrMagnitude(dir) <= kNearZero) return std::nullopt;
    return glm::normalize(dir);
}

// The grid lies in the object's own right and forward plane, whatever the cast direction, so it
// tilts with the object. The centre comes first when it is included. A 3 by 3 grid of size 1 by 1
// gives 9 points with the centre sample on, not 10, because the grid's own middle point is
// skipped.
std::vector<glm::vec3> SurfaceSnapper::SamplePoints() const {
    const Transform& t = GetTransform();
    glm::vec3 p = t.Position(), right = t.Right(), forward = t.Forward();
    std::vector<glm::vec3> points;
    if (includeCenterSample) points.push_back(p);
    // Spreads the indices evenly from -0.5 to 0.5: a count of 3 gives -0.5, 0 and 0.5. A count of
    // 1 gives 0, which also avoids dividing by zero.
    auto offset = [](int i, int count) {
        return count <= 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(count - 1) - 0.5f;
    };
    int rows = std::max(1, samplesZ), columns = std::max(1, samplesX);
    for (int i = 0; i < rows; ++i) {
        float tz = offset(i, rows);
        for (int j = 0; j < columns; ++j) {
            float tx = offset(j, columns);
            glm::vec3 point = p + right * (sampleSize.x * tx) + forward * (sampleSize.y * tz);
            // A second ray at the centre would give that spot double weight in the average and
            // raise the hit count. With a sampleSize of zero the whole grid falls on the centre
            // and one ray remains.
            if (includeCenterSample && Math::Distance(point, p) <= 0.01f) continue;
            points.push_back(point);
        }
    }
    return points;
}

// Without the own-hierarchy test, rays that start above the object could hit its own child
// colliders and snap it onto itself.
bool SurfaceSnapper::IsValidHit(const Collider* collider) const {
    if (!collider) return false;
    const Transform& hit = collider->GetTransform();
    if (ignoreOwnHierarchy && hit.IsChildOf(GetTransform())) return false;
    if (Transform* ignored = ignoredRoot.Get(); ignored && hit.IsChildOf(*ignored)) return false;
    return true;
}

// Casts one ray and returns the hit that hitMode prefers among the valid ones, or none. All hits
// along the ray are gathered, because the nearest may belong to an ignored hierarchy.
std::optional<SurfaceHit> SurfaceSnapper::TryRaycastSample(glm::vec3 sample, glm::vec3 direction) const {
    // Starting behind the sample finds surfaces the object has already sunk into. With a start
    // height of 3 and a distance of 12 the ray is 15 long and ends 12 beyond the sample.
    glm::vec3 start = sample - direction * rayStartHeight;
    auto hits = Physics::RaycastAll(start, direction, rayStartHeight + rayDistance,
                                    static_cast<uint32_t>(surfaceLayerMask), triggerInteraction);
    // Both the early exit of the closest mode and the rank penalty below rely on near-to-far
    // order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const PhysicsHit& a, const PhysicsHit& b) { return a.distance < b.distance; });
    glm::vec3 wanted = UnitOrUp(preferredNormal);
    const PhysicsHit* best = nullptr;
    float bestScore = 0;
    for (size_t r = 0; r < hits.size(); ++r) {
        const PhysicsHit& hit = hits[r];
        if (!IsValidHit(hit.collider)) continue;
        float score = 0;
        if (hitMode == SurfaceSnapHitModeQZL::ClosestValidHit) {
            best = &hit;
            break;
        } else if (hitMode == SurfaceSnapHitModeQZL::HighestPoint) {
            // World height, even when the cast direction isn't vertical.
            score = hit.point.y;
        } else {
            // Matching the preferred normal competes with a penalty of 0.01 per rank, and the rank
            // also counts skipped colliders. With a weight of 0.15 and up preferred, a wall at
            // rank 0 scores 0 and a floor at rank 1 scores 0.15 - 0.01 = 0.14, so the floor wins.
            // With a weight of 0 the nearest valid hit wins.
            score = glm::dot(wanted, UnitOrUp(hit.normal)) * preferredNormalWeight - 0.01f * static_cast<float>(r);
        }
        // Strictly greater: on equal scores the nearer hit, which came first, stays.
        if (!best || score > bestScore) {
            best = &hit;
            bestScore = score;
        }
    }
    if (!best) return std::nullopt;
    SurfaceHit out;
    out.Point = best->point;
    out.Normal = UnitOrUp(best->normal);
    out.Collider = Ref<Collider>(best->collider);
    out.Distance = best->distance;
    return out;
}

// Casts the samples and merges their hits into result, which is written only on success. After a
// failure hasLastResult is false, but lastHits still holds whatever rays did hit, so the gizmos
// can show a partial miss.
bool SurfaceSnapper::TryResolveSurface(SurfaceResult& result) {
    lastHits.clear();
    hasLastResult = false;
    std::optional<glm::vec3> direction = CastDirection();
    if (!direction) return false;

    std::vector<glm::vec3> samples = SamplePoints();
    for (glm::vec3 sample : samples) {
        if (auto hit = TryRaycastSample(sample, *direction)) lastHits.push_back(*hit);
    }
    // At least 1, so past the checks below lastHits can't be empty; reading its front and dividing
    // by the number of used hits depend on that.
    size_t needed = static_cast<size_t>(std::max(1, minimumHitCount));
    if (requireAllSamplesHit && lastHits.size() < samples.size()) return false;
    if (lastHits.size() < needed) return false;

    // Both normals are unit length, so the dot product is the cosine of the angle between them:
    // 0.92 allows about 23 degrees.
    auto agree = [&](glm::vec3 a, glm::vec3 b) { return glm::dot(a, b) >= normalSimilarity; };
    // These point into lastHits, which must not grow or shrink while they are in use.
    std::vector<const SurfaceHit*> used;
    for (const SurfaceHit& h : lastHits) used.push_back(&h);
    if (snapUsingFilteredAverage) {
        // The dominant normal is the one that the most hits agree with, the earlier one on a tie.
        // If 6 of 9 rays hit a floor and 3 hit a wall, the floor normal counts 6 and the wall's
        // points stay out of the average, which would otherwise lie somewhere between the two.
        size_t bestCount = 0;
        glm::vec3 dominant = lastHits.front().Normal;
        for (const SurfaceHit& h : lastHits) {
            size_t count = static_cast<size_t>(std::count_if(
                lastHits.begin(), lastHits.end(), [&](const SurfaceHit& o) { return agree(h.Normal, o.Normal); }));
            if (count > bestCount) {
                bestCount = count;
                dominant = h.Normal;
            }
        }
        std::vector<const SurfaceHit*> kept;
        for (const SurfaceHit& h : lastHits)
            if (agree(dominant, h.Normal)) kept.push_back(&h);
        // When filtering leaves too few hits, all of them are averaged instead of failing the
        // resolve.
        if (kept.size() >= needed) used = std::move(kept);
    }

    glm::vec3 pointSum{0}, normalSum{0};
    for (const SurfaceHit* h : used) {
        pointSum += h->Point;
        normalSum += h->Normal;
    }
    result.Point = pointSum / static_cast<float>(used.size());
    // Opposing normals can cancel out in the sum; the result is then world up.
    result.Normal = UnitOrUp(normalSum);
    // The number of hits averaged, which may be smaller than lastHits.
    result.HitCount = static_cast<int>(used.size());
    lastResultPoint = result.Point;
    lastResultNormal = result.Normal;
    hasLastResult = true;
    return true;
}

bool SurfaceSnapper::Snap(bool applyRotation) {
    SurfaceResult result;
    if (!TryResolveSurface(result)) {
        Log::Write(LogLevel::Warning,
                   "[SurfaceSnapperQZL] Surface snap missed. Check Layer Mask, ray height/distance, and whether the "
                   "target face has a Collider.",
                   this);
        return false;
    }
    Transform& t = GetTransform();
    // Read before the object moves or turns, because the scale step at the end restores this
    // value.
    glm::vec3 worldScale = t.LossyScale();
    // The offset lifts the object off the surface along its normal: a floor point at height 2 with
    // an offset of 0.015 puts the object at 2.015.
    t.SetPosition(result.Point + result.Normal * surfaceOffset);

    if (applyRotation && rotationMode == SurfaceSnapRotationModeQZL::AlignUpToSurfaceNormal) {
        glm::vec3 n = result.Normal;
        // Projecting onto the surface keeps the object's heading while its up axis changes.
        auto flat = [&](glm::vec3 v) { return preserveForwardOnSurface ? Math::ProjectOnPlane(v, n) : v; };
        glm::vec3 forward = flat(t.Forward());
        // An object facing straight at a wall has its forward along the normal, so the projection
        // is almost zero. Its right axis then lies in the wall and serves as forward; the next two
        // lines cover the cases where that fails too, so normalize doesn't receive a zero vector.
        if (Math::SqrMagnitude(forward) <= kNearZero) forward = Math::ProjectOnPlane(t.Right(), n);
        if (Math::SqrMagnitude(forward) <= kNearZero) forward = glm::cross(n, Math::kRight);
        if (Math::SqrMagnitude(forward) <= kNearZero) forward = Math::kForward;
        // The offset is multiplied on the right, so it turns the object about its own, already
        // aligned axes.
        t.SetRotation(Math::LookRotation(glm::normalize(forward), n) * Math::Euler(eulerOffset));
    }

    if (keepWorldScale) {
        glm::vec3 local = worldScale;
        if (Transform* parent = t.Parent()) {
            glm::vec3 ps = parent->LossyScale();
            // Local scale is world scale over parent scale, axis by axis: a world scale of 2 under
            // a parent of 4 gives 0.5. A parent axis near zero is treated as 1 to avoid a huge or
            // infinite scale.
            for (int axis = 0; axis < 3; ++axis)
                local[axis] = worldScale[axis] / (std::abs(ps[axis]) <= kNearZero ? 1.0f : ps[axis]);
        }
        t.SetLocalScale(local);
    }
    Info(fmt::format("Snapped to {}, normal {}, hits {}.", VectorText(result.Point), VectorText(result.Normal),
                     result.HitCount));
    return true;
}

// Leaves the transform alone but still replaces lastHits and the last result. The messages appear
// only with debugLog on.
void SurfaceSnapper::PreviewOnly() {
    SurfaceResult result;
    if (TryResolveSurface(result)) {
        Info(fmt::format("Preview hit point {}, normal {}, hits {}.", VectorText(result.Point),
                         VectorText(result.Normal), result.HitCount));
    } else {
        Info("Preview missed. Check layer mask, ray height, and collider setup.");
    }
}

void SurfaceSnapper::UseCenterSamplePreset() {
    includeCenterSample = true;
    samplesX = 1;
    samplesZ = 1;
    sampleSize = {0, 0};
}

void SurfaceSnapper::UseAreaSamplePreset() {
    includeCenterSample = true;
    samplesX = 3;
    samplesZ = 3;
    // The centre preset leaves the size at zero, which would collapse the grid to one point. A
    // positive size set by the designer is kept.
    if (sampleSize.x <= 0) sampleSize.x = 1;
    if (sampleSize.y <= 0) sampleSize.y = 1;
}

void SurfaceSnapper::SetSampleSize(glm::vec2 size) {
    sampleSize = glm::max(size, glm::vec2(0));
}

float SurfaceSnapper::SafeDivide(float a, float b) {
    return a / (std::abs(b) <= 0.0001f ? 1.0f : b);
}

void SurfaceSnapper::DrawGizmos(Gizmos& gizmos, bool selected) {
    if (!selected || !drawGizmos) return;
    // The rays follow the object's present pose, while the hits and the result below stay where
    // the last resolve found them. After a snap the two no longer line up.
    if (std::optional<glm::vec3> dir = CastDirection()) {
        gizmos.color = rayColor;
        for (glm::vec3 sample : SamplePoints()) {
            glm::vec3 start = sample - *dir * rayStartHeight;
            gizmos.DrawLine(start, start + *dir * (rayStartHeight + rayDistance));
            gizmos.DrawWireSphere(start, 0.035f);
        }
    }
    gizmos.color = hitColor;
    for (const SurfaceHit& h : lastHits) gizmos.DrawWireSphere(h.Point, 0.05f);
    if (hasLastResult) {
        gizmos.color = normalColor;
        gizmos.DrawWireSphere(lastResultPoint, 0.08f);
        gizmos.DrawLine(lastResultPoint, lastResultPoint + lastResultNormal * 0.65f);
    }
}

}  // namespace clackrun
