/*
 * Draws a flat strip on the ground between two points and feeds its look to a material. Aligning
 * sets the transform and areaLength, then BuildQuadMesh rewrites the quad and ApplySettings picks
 * the material, switches the renderer and writes the properties. Size changes need both calls, in
 * that order, while purely visual changes need only ApplySettings. The shared visibility value,
 * moved at once or by the Fade routine, scales opacity and decides whether the renderer is on.
 */
#include "WorldFlowIndicatorQZL.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteImage.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace clackrun {

namespace {
// Lower bound for lengths and widths: it keeps the quad from collapsing and the tile division in
// WriteProperties away from zero.
constexpr float kMinSize = 0.05f;
}  // namespace

void WorldFlowIndicatorQZL::Describe(Type<WorldFlowIndicatorQZL>& type) {
    using W = WorldFlowIndicatorQZL;
    type.Base<Component>()
        .Field("meshRenderer", &W::meshRenderer)
        .Field("flowTexture", &W::flowTexture)
        .Field("flowMaterial", &W::flowMaterial)
        .Field("flowShader", &W::flowShader)
        .Field("useMaterialPropertyBlock", &W::useMaterialPropertyBlock)
        .Field("areaLength", &W::areaLength)
        .Field("areaWidth", &W::areaWidth)
        .Field("surfaceOffsetY", &W::surfaceOffsetY)
        .Field("rebuildMeshOnValidate", &W::rebuildMeshOnValidate)
        .Field("flowTileLength", &W::flowTileLength)
        .Field("flowWidth", &W::flowWidth)
        .Field("flowOffset", &W::flowOffset)
        .Field("startPoint", &W::startPoint)
        .Field("endPoint", &W::endPoint)
        .Field("alignOnValidate", &W::alignOnValidate)
        .Field("useEndpointHeight", &W::useEndpointHeight)
        .Field("reverseDirection", &W::reverseDirection)
        .Field("scrollSpeed", &W::scrollSpeed)
        .Field("animateInEditor", &W::animateInEditor)
        .Field("mainColor", &W::mainColor)
        .Field("opacity", &W::opacity)
        .Field("emissionIntensity", &W::emissionIntensity)
        .Field("fadeInDistance", &W::fadeInDistance)
        .Field("fadeOutDistance", &W::fadeOutDistance)
        .Field("edgeSoftness", &W::edgeSoftness)
        .Field("visibleOnEnable", &W::visibleOnEnable)
        .Field("previewInEditMode", &W::previewInEditMode)
        .Field("defaultFadeDuration", &W::defaultFadeDuration)
        .Field("disableCollidersForGameplay", &W::disableCollidersForGameplay)
        .Field("drawAreaGizmo", &W::drawAreaGizmo)
        .Field("drawFlowVisualGizmo", &W::drawFlowVisualGizmo)
        .Field("drawFadeGizmo", &W::drawFadeGizmo)
        .Field("areaGizmoColor", &W::areaGizmoColor)
        .Field("flowGizmoColor", &W::flowGizmoColor)
        .Field("fadeGizmoColor", &W::fadeGizmoColor)
        .Action("Resolve References", &W::ResolveReferences)
        .Action("Build Area Quad", &W::BuildQuadMesh)
        .Action("Apply Settings", &W::ApplySettings)
        .Action("Reset Simple Defaults", &W::ResetSimpleDefaults)
        .Action("Disable Colliders For Gameplay", &W::DisableCollidersForGameplayIfNeeded)
        .Action("Align To Assigned Points", &W::AlignToAssignedPoints)
        .Action("Pause Editor Preview", &W::PauseEditorPreview)
        .Action("Play Editor Preview", &W::PlayEditorPreview)
        .Action("Show Immediate / Force Preview", &W::ShowImmediate)
        .Action("Hide Immediate", &W::HideImmediate);
}

// Defaulted here, where Mesh and Material are complete types, as the owning pointers need in order
// to delete them.
WorldFlowIndicatorQZL::WorldFlowIndicatorQZL() = default;
WorldFlowIndicatorQZL::~WorldFlowIndicatorQZL() = default;

void WorldFlowIndicatorQZL::OnCreate() {
    created_ = true;
    ResolveReferences();
    BuildQuadMesh();
    ApplySettings();
}

// An edit-mode preview wins over visibleOnEnable. Either way visibility jumps without a fade.
void WorldFlowIndicatorQZL::OnEnable() {
    if (!IsPlaying() && previewInEditMode) {
        visibility = 1;
    } else {
        visibility = visibleOnEnable ? 1.0f : 0.0f;
    }
    ApplySettings();
}

// Detaches only the material ChooseMaterial made; an assigned flowMaterial stays on the renderer.
// The detach must precede the reset, because the comparison needs the pointer still owned here.
void WorldFlowIndicatorQZL::OnDisable() {
    // The renderer may still point at it; the next apply makes a new one.
    if (meshRenderer && runtimeMaterial_ && meshRenderer->material.Get() == runtimeMaterial_.get()) {
        meshRenderer->SetMaterial(nullptr);
    }
    runtimeMaterial_.reset();
}

// Centres the strip between the points and stretches it over their ground distance; their own
// heights are ignored. From (0, 0, 0) to (3, 0, 4) the centre is (1.5, worldY, 2) and the length
// 5, so the quad spans local x from -2.5 to 2.5.
void WorldFlowIndicatorQZL::AlignBetweenAtHeight(Vec3 start, Vec3 end, float worldY) {
    float dx = end.x - start.x;
    float dz = end.z - start.z;
    // Points less than 0.01 apart on the ground give no usable direction, so the previous pose,
    // length and mesh stay.
    if (dx * dx + dz * dz < 0.0001f) return;
    Vec3 flat{dx, 0, dz};
    float length = std::sqrt(dx * dx + dz * dz);
    Vec3 direction = length > 0.00001f ? flat / length : Vec3(0);
    Transform& t = GetTransform();
    t.SetPosition({(start.x + end.x) * 0.5f, worldY, (start.z + end.z) * 0.5f});
    // Forward across the flow and up, so local +x runs from start to end.
    t.SetRotation(Math::LookRotation(glm::cross(direction, Math::kUp), Math::kUp));
    // The length is carried by the mesh, so a leftover local scale would stretch it a second time.
    t.SetLocalScale(Vec3(1));
    areaLength = std::max(kMinSize, length);
    BuildQuadMesh();
    ApplySettings();
}

// With useEndpointHeight the strip lies at the mean height, so ends at 0 and 2 put it at 1;
// otherwise it keeps its present height.
void WorldFlowIndicatorQZL::AlignBetween(Vec3 start, Vec3 end) {
    float height = useEndpointHeight ? (start.y + end.y) * 0.5f : GetTransform().Position().y;
    AlignBetweenAtHeight(start, end, height);
}

void WorldFlowIndicatorQZL::AlignToAssignedPoints() {
    if (startPoint && endPoint) AlignBetween(startPoint->Position(), endPoint->Position());
}

// Activation comes first because the fade below needs an active object. Hiding leaves the object
// active and lets ApplySettings switch off the renderer.
void WorldFlowIndicatorQZL::SetVisible(bool visible, float duration) {
    float target = visible ? 1.0f : 0.0f;
    if (visible && !Owner().ActiveSelf()) Owner().SetActive(true);
    // An older fade left running would keep writing visibility against the new target.
    StopRoutine(fadeRoutine_);
    if (duration <= 0 || !IsPlaying() || !IsActiveAndEnabled()) {
        visibility = target;
        ApplySettings();
        return;
    }
    fadeRoutine_ = StartRoutine(Fade(target, duration));
}

// Starts from the present visibility, so reversing a fade midway causes no jump. From 0.4 to 1
// over 0.5 seconds, it stands at 0.7 after 0.25 seconds. The duration must be above zero, which
// SetVisible ensures before starting it.
Routine WorldFlowIndicatorQZL::Fade(float target, float duration) {
    float from = visibility;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Time::Delta();
        visibility = from + (target - from) * std::clamp(elapsed / duration, 0.0f, 1.0f);
        ApplySettings();
        co_await Wait::NextFrame();
    }
    // Lands on the exact target, free of rounding from the interpolation.
    visibility = target;
    ApplySettings();
}

void WorldFlowIndicatorQZL::Show() {
    if (!IsPlaying()) previewInEditMode = true;
    SetVisible(true, defaultFadeDuration);
}

// Outside play the preview flag must be cleared too, since ApplySettings keeps the renderer on
// while it is set, even at zero visibility.
void WorldFlowIndicatorQZL::Hide() {
    if (!IsPlaying()) previewInEditMode = false;
    SetVisible(false, defaultFadeDuration);
}

void WorldFlowIndicatorQZL::ShowImmediate() {
    if (!IsPlaying()) previewInEditMode = true;
    SetVisible(true, 0);
}

void WorldFlowIndicatorQZL::HideImmediate() {
    if (!IsPlaying()) previewInEditMode = false;
    SetVisible(false, 0);
}

// Length and width are baked into the vertices, so these two setters rebuild the quad before
// applying; the tile and flow sizes are only material properties.
void WorldFlowIndicatorQZL::SetAreaLength(float value) {
    areaLength = std::max(kMinSize, value);
    BuildQuadMesh();
    ApplySettings();
}

void WorldFlowIndicatorQZL::SetAreaWidth(float value) {
    areaWidth = std::max(kMinSize, value);
    BuildQuadMesh();
    ApplySettings();
}

void WorldFlowIndicatorQZL::SetFlowTileLength(float value) {
    flowTileLength = std::max(kMinSize, value);
    ApplySettings();
}

void WorldFlowIndicatorQZL::SetFlowWidth(float value) {
    flowWidth = std::max(kMinSize, value);
    ApplySettings();
}

void WorldFlowIndicatorQZL::SetMainColor(Color value) {
    mainColor = value;
    ApplySettings();
}

void WorldFlowIndicatorQZL::SetOpacity(float value) {
    opacity = std::clamp(value, 0.0f, 1.0f);
    ApplySettings();
}

void WorldFlowIndicatorQZL::BuildQuadMesh() {
    ResolveReferences();
    // One quad serves every re-lay: its arrays are rewritten and its version
    // bumped, so nothing piles up while the tutorial re-lays it each few frames.
    if (!quad_) {
        quad_ = std::make_unique<Mesh>();
        quad_->SetName(MeshName);
    }
    // The quad is centred on the transform: length 4 and width 1.2 give corners at x ±2 and z
    // ±0.6, lifted by surfaceOffsetY.
    float halfL = std::max(kMinSize, areaLength) * 0.5f;
    float halfW = std::max(kMinSize, areaWidth) * 0.5f;
    float y = surfaceOffsetY;
    Mesh& m = *quad_;
    m.parts.clear();
    m.positions = {{-halfL, y, -halfW}, {-halfL, y, halfW}, {halfL, y, halfW}, {halfL, y, -halfW}};
    // U runs from 0 at local -x to 1 at +x, which after alignment is from start to end; V runs
    // across the width.
    m.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m.normals.assign(4, glm::vec3(0, 1, 0));
    m.colors.clear();
    // Both triangles wind so that their face normal points up, matching the normals above.
    m.indices = {0, 1, 2, 0, 2, 3};
    m.Finish();
    if (meshRenderer) meshRenderer->SetMesh(quad_.get());
}

// Adds a renderer when the object has none. It can be repeated cheaply, and both the mesh and the
// settings path call it, so neither depends on the other having run.
void WorldFlowIndicatorQZL::ResolveReferences() {
    if (!meshRenderer) {
        MeshRenderer* found = Owner().GetComponent<MeshRenderer>();
        meshRenderer = found ? found : &Owner().AddComponent<MeshRenderer>();
    }
    ConfigureRenderer();
    DisableCollidersForGameplayIfNeeded();
}

void WorldFlowIndicatorQZL::ConfigureRenderer() {
    // No blob shadow under a painted arrow; the rest of the phone settings are the renderer's defaults.
    if (meshRenderer) meshRenderer->castShadow = false;
}

// Only switches colliders off: clearing the flag later does not bring them back. Since each apply
// runs this, a collider enabled in between is disabled again while the flag is set.
void WorldFlowIndicatorQZL::DisableCollidersForGameplayIfNeeded() {
    if (!disableCollidersForGameplay) return;
    for (Collider* c : Owner().GetComponentsInChildren<Collider>(true)) c->SetEnabled(false);
}

// An assigned material comes first, then the one already made, then a new one. A changed
// flowShader therefore takes effect only once OnDisable has dropped the made material.
Material* WorldFlowIndicatorQZL::ChooseMaterial() {
    if (flowMaterial) return flowMaterial.Get();
    if (runtimeMaterial_) return runtimeMaterial_.get();
    if (flowShader.empty() || !Shader::Find(flowShader)) {
        if (!Shader::Find(ShaderName)) return nullptr;
        // The fallback is written back to the field, so the field names the shader in use.
        flowShader = ShaderName;
    }
    runtimeMaterial_ = std::make_unique<Material>(flowShader);
    runtimeMaterial_->SetName(RuntimeMaterialName);
    return runtimeMaterial_.get();
}

void WorldFlowIndicatorQZL::WriteProperties(MaterialProperties& p) const {
    if (flowTexture) {
        const std::shared_ptr<Texture>& texture = flowTexture->GetTexture();
        // This is set on the texture itself, so it holds for whatever else draws with it.
        texture->repeat = true;  // tiled along the length
        p.SetTexture("_MainTex", texture);
    }
    p.SetColor("_Color", mainColor.ToVec4());
    // Fades work through this product: opacity 0.62 at half visibility gives 0.31.
    p.SetFloat("_Opacity", opacity * visibility);
    p.SetFloat("_EmissionIntensity", emissionIntensity);
    p.SetFloat("_ScrollSpeed", IsPlaying() || animateInEditor ? scrollSpeed : 0.0f);
    // Length 4 with tiles of 1.1 gives about 3.64 repeats; very short strips still show a quarter
    // of a tile.
    p.SetFloat("_TileCount", std::max(0.25f, areaLength / std::max(kMinSize, flowTileLength)));
    p.SetFloat("_FadeIn", fadeInDistance);
    p.SetFloat("_FadeOut", fadeOutDistance);
    p.SetFloat("_EdgeSoftness", edgeSoftness);
    p.SetFloat("_FlowDirection", reverseDirection ? -1.0f : 1.0f);
    p.SetFloat("_AreaLength", areaLength);
    p.SetFloat("_AreaWidth", areaWidth);
    p.SetFloat("_FlowTileLength", flowTileLength);
    p.SetFloat("_FlowWidth", flowWidth);
    p.SetVector("_FlowOffset", {flowOffset.x, flowOffset.y, 0, 0});
}

void WorldFlowIndicatorQZL::ApplySettings() {
    ResolveReferences();
    Material* material = ChooseMaterial();
    MeshRenderer* renderer = meshRenderer.Get();
    // Without a usable shader the renderer is left exactly as it was.
    if (!renderer || !material) return;
    if (renderer->material.Get() != material) renderer->SetMaterial(material);
    // Nearly invisible strips are not drawn at all, except in an edit-mode preview.
    renderer->SetEnabled(visibility > 0.001f || (!IsPlaying() && previewInEditMode));
    ConfigureRenderer();
    DisableCollidersForGameplayIfNeeded();
    // Renderer properties affect this strip alone, while writing to the material changes each
    // renderer that shares it.
    if (useMaterialPropertyBlock) {
        WriteProperties(renderer->Properties());
    } else {
        WriteProperties(material->properties);
        // Overrides left from the other mode would otherwise hide the values just written to the
        // material.
        renderer->Properties().Clear();
    }
    renderer->ApplyOverrides();
}

void WorldFlowIndicatorQZL::PauseEditorPreview() {
    animateInEditor = false;
    previewInEditMode = true;
    visibility = 1;
    ApplySettings();
}

// Changes scrolling only; visibility and the preview flag stay as they were, unlike in
// PauseEditorPreview.
void WorldFlowIndicatorQZL::PlayEditorPreview() {
    animateInEditor = true;
    ApplySettings();
}

// Restores size, look and preview state, but leaves the assigned references, endpoints and fade
// duration alone. The quad is rebuilt because length, width and surface offset live in its
// vertices.
void WorldFlowIndicatorQZL::ResetSimpleDefaults() {
    surfaceOffsetY = 0.025f;
    areaLength = 4;
    areaWidth = 1.2f;
    flowTileLength = 1.1f;
    flowWidth = 0.85f;
    mainColor = Color{0, 0.85f, 1, 1};
    opacity = 0.62f;
    emissionIntensity = 1.25f;
    fadeInDistance = 0.1f;
    fadeOutDistance = 0.2f;
    scrollSpeed = 1.8f;
    reverseDirection = false;
    edgeSoftness = 0.12f;
    visibleOnEnable = true;
    previewInEditMode = true;
    animateInEditor = false;
    flowOffset = Vec2(0);
    visibility = 1;
    BuildQuadMesh();
    ApplySettings();
}

void WorldFlowIndicatorQZL::ClampValues() {
    scrollSpeed = std::max(0.0f, scrollSpeed);
    areaLength = std::max(kMinSize, areaLength);
    areaWidth = std::max(kMinSize, areaWidth);
    flowTileLength = std::max(kMinSize, flowTileLength);
    flowWidth = std::max(kMinSize, flowWidth);
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    emissionIntensity = std::max(0.0f, emissionIntensity);
    fadeInDistance = std::clamp(fadeInDistance, 0.0f, 0.5f);
    fadeOutDistance = std::clamp(fadeOutDistance, 0.0f, 0.5f);
    edgeSoftness = std::clamp(edgeSoftness, 0.0f, 0.5f);
}

// Clamping comes first so that the mesh and properties use bounded values. Aligning comes before
// the rebuild because it may replace areaLength.
void WorldFlowIndicatorQZL::OnValidate() {
    ClampValues();
    ResolveReferences();
    if (alignOnValidate && startPoint && endPoint) AlignToAssignedPoints();
    if (rebuildMeshOnValidate) BuildQuadMesh();
    if (!IsPlaying() && previewInEditMode) visibility = 1;
    ApplySettings();
}

}  // namespace clackrun
