#include "NavmeshExtension.h"

#include <cmath>

namespace clackrun {

Vec3 NavmeshExtension::SamplePosition(Vec3 position, float distance) {
    auto hit = NavigationSystem::Current().SamplePosition(position, distance, kFirstArea);
    return hit ? hit->position : kNoHit;
}

std::vector<Vec3> NavmeshExtension::GetPath(Vec3 point, Vec3 target, float sampleDistance) {
    Vec3 from = SamplePosition(point, sampleDistance);
    Vec3 to = SamplePosition(target, sampleDistance);
    // A miss reads as a point infinitely far away.
    constexpr float kFar = 9999999.0f;
    if (glm::length(from) > kFar || glm::length(to) > kFar) return {};
    return NavigationSystem::Current().FindPath(from, to).corners;
}

float NavmeshExtension::PathLength(const std::vector<Vec3>& corners) {
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

float NavmeshExtension::TotalNavmeshPathMagnitude(Vec3 target, Vec3 destination, float sampleDistance) {
    return PathLength(GetPath(target, destination, sampleDistance));
}

Vec3 NavmeshExtension::GetMovablePoint(Vec3 position, Vec3 direction, float maxDistance) {
    Vec3 dir = Math::Normalize(direction);
    Vec3 end = SamplePosition(position + dir * maxDistance, 20);
    if (std::isinf(end.x)) return end;  // no mesh near the goal: nothing to walk toward
    NavRaycastHit hit = NavigationSystem::Current().Raycast(position, end);
    return hit.hit ? hit.position : end;
}

std::vector<Vec3> NavmeshExtension::GetMovablePoints(Vec3 position, float /*height*/, int numRay, float range) {
    std::vector<Vec3> points{GetMovablePoint(position, Math::kForward, range)};
    for (int i = 1; i <= numRay; ++i) {
        float angle = 180.0f / static_cast<float>(numRay) * static_cast<float>(i);
        points.push_back(GetMovablePoint(position, Math::AngleAxis(-angle, Math::kUp) * Math::kForward, range));
        points.push_back(GetMovablePoint(position, Math::AngleAxis(angle, Math::kUp) * Math::kForward, range));
    }
    return points;
}

bool NavmeshExtension::HasPath(Vec3 position, Vec3 target) {
    return NavigationSystem::Current().HasPath(position, target);
}

Vec3 NavmeshExtension::GetFurthestInNav(const std::vector<Vec3>& list, Vec3 target, float sampleDistance) {
    return IEnumerableExtension::MaxBy(
        list, [&](Vec3 point) { return TotalNavmeshPathMagnitude(target, point, sampleDistance); });
}

}  // namespace clackrun
