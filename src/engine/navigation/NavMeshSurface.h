#pragma once
// Bakes a navigation mesh from the shapes around it and keeps it in play while
// enabled. Its sources are the enabled NavGeometrySource components (colliders)
// of its scene, or of its own object and children only, on the layers of
// layerMask; the NavMeshLink components in the same scope become its links.
// The mesh lasts until the next bake; agents that hold it keep it past the
// surface's destruction.
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace clackrun {

class NavMeshSurface final : public Component {
public:
    static void Describe(Type<NavMeshSurface>& type);
    ~NavMeshSurface() override;

    void OnEnable() override;
    void OnDisable() override;

    // Bakes from what is in scope now. On success the new mesh replaces the old
    // one, in play too when enabled; on failure the old one stays.
    bool Bake();
    void Clear();
    const std::shared_ptr<NavMesh>& Mesh() const { return mesh_; }

    NavGeometry CollectGeometry() const;
    std::vector<NavLinkDesc> CollectLinks() const;
    NavBakeSettings Settings() const;

    float agentRadius = 0.5f;    // metres
    float agentHeight = 2.0f;    // metres
    float maxClimb = 0.75f;      // metres
    float maxSlope = 45.0f;      // degrees
    float cellSize = 0.1667f;    // metres
    float cellHeight = 0.0833f;  // metres
    float tileSize = 51.2f;      // metres
    float minRegionArea = 2.0f;  // square metres
    bool childrenOnly = false;   // sources under this object only, not the whole scene
    int32_t layerMask = -1;      // one bit a layer
    bool bakeOnEnable = true;    // bake when enabled with no mesh yet

private:
    void BakeAction() { Bake(); }
    template <class T>
    std::vector<T*> InScope() const;

    std::shared_ptr<NavMesh> mesh_;
};

}  // namespace clackrun
