/*
 * Maps a link component's fields into the NavLinkDesc a bake takes, moving both ends from object
 * space to world space.
 */
#include "engine/navigation/NavMeshLink.h"

#include "engine/scene/Transform.h"

namespace clackrun {

void NavMeshLink::Describe(Type<NavMeshLink>& type) {
    type.Base<Component>()
        .Field("startPoint", &NavMeshLink::startPoint)
        .Field("endPoint", &NavMeshLink::endPoint)
        .Field("width", &NavMeshLink::width)
        .Field("bidirectional", &NavMeshLink::bidirectional)
        .Field("area", &NavMeshLink::area);
}

NavLinkDesc NavMeshLink::WorldLink() const {
    NavLinkDesc link;
    link.start = GetTransform().TransformPoint(startPoint);
    link.end = GetTransform().TransformPoint(endPoint);
    // Half the width, but never under 0.5 m: width 3 gives 1.5, the default 0 gives 0.5.
    link.radius = std::max(0.5f, width * 0.5f);
    link.bidirectional = bidirectional;
    link.area = area;
    link.userId = LinkId();
    return link;
}

}  // namespace clackrun
