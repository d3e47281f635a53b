#include "NumberExtension.h"

#include <algorithm>
#include <cmath>

namespace clackrun {

int NumberExtension::GetMbSize(int64_t byteSize) {
    return static_cast<int>(std::ceil(static_cast<float>(byteSize) / 1048576.0f));
}

int NumberExtension::CompareAngle(float sourceAngle, float otherAngle) {
    float d = otherAngle - sourceAngle;
    if (d < -180) d += 360;
    if (d > 180) d -= 360;
    return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

LazySequence<Vec3> Vector2Extension::IEnumerableVector3(const std::vector<Vec2>& list) {
    const std::vector<Vec2>* source = &list;
    return LazySequence<Vec3>([source] {
        size_t index = 0;
        return LazySequence<Vec3>::Step([source, index](Vec3& out) mutable {
            if (index >= source->size()) return false;
            Vec2 v = (*source)[index++];
            out = Vec3(v.x, v.y, 0);
            return true;
        });
    });
}

Quat QuaternionExtension::Lerp(Quat quaternion, Quat target, float t) {
    // Component-wise along the short way round, then normalised; t clamped to 0..1.
    t = std::clamp(t, 0.0f, 1.0f);
    if (glm::dot(quaternion, target) < 0) target = -target;
    Quat mixed(quaternion.w + (target.w - quaternion.w) * t, quaternion.x + (target.x - quaternion.x) * t,
               quaternion.y + (target.y - quaternion.y) * t, quaternion.z + (target.z - quaternion.z) * t);
    return glm::normalize(mixed);
}

}  // namespace clackrun
