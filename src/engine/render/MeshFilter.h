#pragma once
// Holds a mesh for someone else to draw: it draws nothing itself. Code that
// draws many copies of a mesh directly (a baked keycap grid) reads the mesh
// and this object's placement from it.
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace clackrun {

class MeshFilter final : public Component {
public:
    static void Describe(Type<MeshFilter>& type) { type.Base<Component>().Field("mesh", &MeshFilter::mesh); }

    // The mesh, built, or null.
    Mesh* SharedMesh() const {
        Mesh* m = mesh.Get();
        if (m) m->EnsureBuilt();
        return m;
    }

    Ref<Mesh> mesh;
};

}  // namespace clackrun
