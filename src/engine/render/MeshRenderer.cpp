/*
 * Packs a renderer's mesh, material, transform and per-object values into a Renderable and sends
 * it to the render world again when one is changed through a setter. The setters store their field
 * first, so a call before registration, while id_ is kNone, simply waits in the field. The render
 * system is looked up at each use and may be absent.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

void MeshRenderer::Describe(Type<MeshRenderer>& type) {
    type.Base<Drawable>()
        .Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::material)
        .Field("farMesh", &MeshRenderer::farMesh)
        .Field("nearDistance", &MeshRenderer::nearDistance)
        .Field("color", &MeshRenderer::color)
        .Field("letter", &MeshRenderer::letter)
        .Field("castShadow", &MeshRenderer::castShadow)
        .Field("overrides", &MeshRenderer::overrides);
}

void MeshRenderer::OnEnable() {
    // Fills properties_ before Register runs, so the overrides are in place from the start.
    ApplyOverrides();
    if (RenderSystem* system = RenderSystem::Current()) system->Register(*this);
}

void MeshRenderer::OnDisable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Unregister(*this);
}

Renderable MeshRenderer::MakeRenderable() const {
    Renderable r;
    Mesh* m = mesh.Get();
    Material* mat = material.Get();
    if (m) m->EnsureBuilt();
    if (mat) mat->Prepare();
    Mesh* far = farMesh.Get();
    if (far) far->EnsureBuilt();
    // A nearDistance of 20 shows the mesh up to 20 and farMesh from there on. Without a far mesh
    // or a positive distance, one mesh serves throughout.
    if (far && nearDistance > 0) {
        r.levels = {DetailLevel{m, nearDistance}, DetailLevel{far, 1e30f}, DetailLevel{}};
    } else {
        r.SetMesh(m);
    }
    r.material = mat;
    r.matrix = GetTransform().LocalToWorld();
    r.color = color.ToVec4();
    r.letter = static_cast<float>(letter);
    r.layer = Owner().Layer();
    r.isStatic = !moving_;
    // Points into this component rather than copying, so the Renderable must not outlive it.
    r.overrides = properties_.Empty() ? nullptr : &properties_;
    return r;
}

void MeshRenderer::Refresh() {
    if (id_ == RenderWorld::kNone) return;
    if (RenderSystem* system = RenderSystem::Current()) system->World().Update(id_, MakeRenderable());
}

void MeshRenderer::SetMesh(Mesh* m) {
    mesh = m;
    Refresh();
}

void MeshRenderer::SetMaterial(Material* m) {
    material = m;
    Refresh();
}

void MeshRenderer::SetColor(Color c) {
    color = c;
    if (id_ == RenderWorld::kNone) return;
    // Sends the colour alone, without rebuilding the whole Renderable.
    if (RenderSystem* system = RenderSystem::Current()) system->World().SetColor(id_, c.ToVec4());
}

void MeshRenderer::SetLetter(int layer) {
    letter = layer;
    Refresh();
}

void MeshRenderer::ApplyOverrides() {
    // Nothing is cleared first, so values set through Properties() under other names stay.
    for (const MaterialValue& v : overrides) {
        if (v.isColor) {
            properties_.SetColor(v.name, v.color.ToVec4());
        } else {
            properties_.SetFloat(v.name, v.value);
        }
    }
    Refresh();
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* m = mesh.Get();
    if (!m) return Bounds{GetTransform().Position(), Vec3(0)};
    // The bounds are read only once the mesh is built; the cast is needed because m is const.
    const_cast<Mesh*>(m)->EnsureBuilt();
    return TransformedBounds(m->GetBounds(), GetTransform().LocalToWorld());
}

}  // namespace clackrun
