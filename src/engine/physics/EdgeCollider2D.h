#pragma once
// A flat line of points in its object's local x-y plane, for layouts drawn in
// 2D. The 3D physics world does not collide with it; it is shape data that
// tools and helpers measure.
#include <glm/vec2.hpp>

#include <vector>

#include "engine/core/Type.h"
#include "engine/scene/Component.h"

namespace clackrun {

class EdgeCollider2D final : public Component {
public:
    static void Describe(Type<EdgeCollider2D>& type) {
        type.Base<Component>().Field("points", &EdgeCollider2D::points);
    }

    std::vector<glm::vec2> points;  // local units, in drawing order
};

}  // namespace clackrun
