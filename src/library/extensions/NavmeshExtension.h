#pragma once
// Queries on the navigation meshes in play (NavigationSystem::Current()).
// Sampling and path ends use the first area only; paths and rays cross all.
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "library/core/IEnumerableExtension.h"

namespace clackrun {

class NavmeshExtension {
public:
    static constexpr uint32_t kFirstArea = 1;
    // Reported by SamplePosition when nothing lies within reach.
    static constexpr Vec3 kNoHit{Math::kInfinity, Math::kInfinity, Math::kInfinity};

    // The nearest mesh point within distance, else kNoHit.
    static Vec3 SamplePosition(Vec3 position, float distance);
    // The corners of the path between the two points snapped to the mesh; empty
    // when either has no mesh within sampleDistance. A partial path gives the
    // corners it reached.
    static std::vector<Vec3> GetPath(Vec3 point, Vec3 target, float sampleDistance);
    // Metres along GetPath; 0 for fewer than two corners.
    static float TotalNavmeshPathMagnitude(Vec3 target, Vec3 destination, float sampleDistance);
    // As far as one can walk from position toward direction, up to maxDistance.
    static Vec3 GetMovablePoint(Vec3 position, Vec3 direction, float maxDistance);
    // Forward, then pairs turned by -step*i and +step*i degrees about world up,
    // step = 180 / numRay. height is not used.
    static std::vector<Vec3> GetMovablePoints(Vec3 position, float height, int numRay, float range);
    static bool HasPath(Vec3 position, Vec3 target);
    // Ties go to the earliest; (0, 0, 0) for an empty list.
    static Vec3 GetFurthestInNav(const std::vector<Vec3>& list, Vec3 target, float sampleDistance);
    // The element with the shortest path from target. One with no path at all
    // ranks after every reachable one (its length would read 0). Ties go to the
    // earliest; null for an empty list.
    template <class T>
    static T* GetNearestInNav(const std::vector<T*>& list, Vec3 target, float sampleDistance) {
        return IEnumerableExtension::MinBy(list, [&](T* element) {
            std::vector<Vec3> corners = GetPath(target, element->GetTransform().Position(), sampleDistance);
            if (corners.size() < 2) return std::numeric_limits<float>::infinity();
            return PathLength(corners);
        });
    }

    static float PathLength(const std::vector<Vec3>& corners);
};

}  // namespace clackrun
