#pragma once
// A link from startPoint to endPoint (this object's space) that agents cross
// without walking: a jump, a drop, a gap. A surface bakes the links in its
// scope, so a change shows at that surface's next bake.
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace clackrun {

class NavMeshLink final : public Component {
public:
    static void Describe(Type<NavMeshLink>& type);

    // The link in world space, as a bake takes it. userId is this link's id, so
    // an agent on it can say which one it is on.
    NavLinkDesc WorldLink() const;
    uint32_t LinkId() const { return uint32_t(InstanceId()); }

    glm::vec3 startPoint{0, 0, -2.5f};
    glm::vec3 endPoint{0, 0, 2.5f};
    float width = 0;  // metres across; the ends snap to the mesh within half of it, or 0.5 m
    bool bidirectional = true;
    int32_t area = kNavAreaWalkable;
};

}  // namespace clackrun
