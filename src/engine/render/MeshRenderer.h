#pragma once
// Draws a mesh with a material at its object's transform. Resting renderers sit
// in the render world's chunks with cached instance data; one that keeps moving
// is drawn on its own until it rests again. Registered with the RenderSystem while
// active and enabled; with no RenderSystem installed it draws nothing.
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"

namespace clackrun {

class MeshRenderer final : public Drawable {
public:
    static void Describe(Type<MeshRenderer>& type);

    void OnEnable() override;
    void OnDisable() override;

    Ref<Mesh> mesh;
    Ref<Material> material;
    Ref<Mesh> farMesh;                     // drawn beyond nearDistance; none keeps the mesh
    float nearDistance = 0;                // metres (scaled by the camera's detail bias); 0: no far mesh
    Color color = Color::White();          // multiplies the material's colour, per instance
    int letter = -1;                       // letter layer shown on a keycap top, -1 for none
    bool castShadow = false;               // a blob shadow on the ground under it; read when enabled
    std::vector<MaterialValue> overrides;  // this renderer's own property values

    // Changes made after enabling take effect through these.
    void SetMesh(Mesh* m);
    void SetMaterial(Material* m);
    void SetColor(Color c);
    void SetLetter(int layer);
    // This renderer's overrides as the renderer reads them; call ApplyOverrides after editing.
    MaterialProperties& Properties() { return properties_; }
    void ApplyOverrides();

    // The mesh's box in world space now.
    Bounds WorldBounds() const override;
    bool IsRegistered() const { return id_ != RenderWorld::kNone; }

private:
    friend class RenderSystem;
    Renderable MakeRenderable() const;
    void Refresh();

    MaterialProperties properties_;
    RenderWorld::Id id_ = RenderWorld::kNone;
    size_t index_ = 0;        // in the system's list
    uint64_t lastMoved_ = 0;  // frame of the last move
    int streak_ = 0;          // frames in a row it has moved
    int layerSeen_ = 0;
    bool moving_ = false;  // drawn on its own rather than from a chunk
};

}  // namespace clackrun
