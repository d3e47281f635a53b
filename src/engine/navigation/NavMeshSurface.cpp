/*
 * Gathers geometry and links from the components in scope, bakes them into a mesh and registers it
 * with the NavigationSystem under this surface's address. InScope does the selecting for both
 * kinds of source. mesh_ outlives a disable, while the registration does not.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

void NavMeshSurface::Describe(Type<NavMeshSurface>& type) {
    type.Base<Component>()
        .Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("maxClimb", &NavMeshSurface::maxClimb)
        .Field("maxSlope", &NavMeshSurface::maxSlope)
        .Field("cellSize", &NavMeshSurface::cellSize)
        .Field("cellHeight", &NavMeshSurface::cellHeight)
        .Field("tileSize", &NavMeshSurface::tileSize)
        .Field("minRegionArea", &NavMeshSurface::minRegionArea)
        .Field("childrenOnly", &NavMeshSurface::childrenOnly)
        .Field("layerMask", &NavMeshSurface::layerMask)
        .Field("bakeOnEnable", &NavMeshSurface::bakeOnEnable)
        .Action("Bake", &NavMeshSurface::BakeAction)
        .Action("Clear", &NavMeshSurface::Clear);
}

// The system knows this surface by its address, so the entry must go before the address becomes
// invalid.
NavMeshSurface::~NavMeshSurface() {
    NavigationSystem::Current().RemoveMesh(this);
}

// A mesh kept from before is registered again without a bake. If the bake fails, mesh_ stays null
// and nothing is registered.
void NavMeshSurface::OnEnable() {
    if (!mesh_ && bakeOnEnable) Bake();
    if (mesh_) NavigationSystem::Current().AddMesh(this, mesh_);
}

void NavMeshSurface::OnDisable() {
    NavigationSystem::Current().RemoveMesh(this);
}

// Without a scene the search falls back to this object and its children, whatever childrenOnly
// says.
template <class T>
std::vector<T*> NavMeshSurface::InScope() const {
    std::vector<T*> found;
    if (childrenOnly || !Owner().GetScene()) {
        Owner().GetComponentsInChildren(found);
    } else {
        for (const auto& root : Owner().GetScene()->Roots()) root->GetComponentsInChildren(found);
    }
    std::erase_if(found, [&](T* item) {
        // T may be an interface such as NavGeometrySource, so the cast reaches the Component side
        // of the same object.
        auto* c = dynamic_cast<Component*>(item);
        // Layer 3 tests bit value 8. The & 31 keeps the shift within 32 bits.
        return !c || !c->IsActiveAndEnabled() || !(uint32_t(layerMask) & (1u << (c->Owner().Layer() & 31)));
    });
    return found;
}

NavGeometry NavMeshSurface::CollectGeometry() const {
    NavGeometry geometry;
    for (NavGeometrySource* source : InScope<NavGeometrySource>()) source->CollectNavGeometry(geometry);
    return geometry;
}

std::vector<NavLinkDesc> NavMeshSurface::CollectLinks() const {
    std::vector<NavLinkDesc> links;
    for (NavMeshLink* link : InScope<NavMeshLink>()) links.push_back(link->WorldLink());
    return links;
}

// Settings not copied here, such as mergeRegionArea and threads, keep the NavBakeSettings
// defaults.
NavBakeSettings NavMeshSurface::Settings() const {
    NavBakeSettings s;
    s.agent = {agentRadius, agentHeight, maxClimb};
    s.maxSlope = maxSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.tileSize = tileSize;
    s.minRegionArea = minRegionArea;
    return s;
}

bool NavMeshSurface::Bake() {
    NavGeometry geometry = CollectGeometry();
    if (geometry.TriangleCount() == 0) {
        Log::Error("NavMeshSurface '{}': nothing to bake from", Owner().Name());
        return false;
    }
    // Held in a local until it is known to be good, so a failed bake leaves mesh_ and its
    // registration untouched.
    std::shared_ptr<NavMesh> mesh = NavMeshBuilder::Bake(geometry, Settings(), CollectLinks());
    if (!mesh) return false;
    mesh_ = std::move(mesh);
    // A disabled surface can bake too; OnEnable registers the result later.
    if (IsActiveAndEnabled()) NavigationSystem::Current().AddMesh(this, mesh_);
    return true;
}

// With mesh_ empty, the next enable bakes again if bakeOnEnable is set.
void NavMeshSurface::Clear() {
    mesh_.reset();
    NavigationSystem::Current().RemoveMesh(this);
}

}  // namespace clackrun
