/*
 * Groups the baked cells into square chunks and draws them as instanced batches, choosing the
 * detail by each chunk's distance from a target. Chunks hold indices into the baked cell vector,
 * so Tick and DrawFrame both compare versions and rebuild before using them. Press requests only
 * set targets; Tick moves the amounts towards them, and drawing turns the amounts into a downward
 * offset. The draw methods share a single instance buffer, so each one flushes what it has filled
 * before the next begins.
 */
#include "keycap/grid/KeyCapChunkRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {
namespace {

// Packs both chunk coordinates into one key, x in the upper 32 bits and y in the lower. The
// unsigned cast keeps a negative y out of the upper half: (1, -1) gives an upper half of 1 and a
// lower half of 0xFFFFFFFF.
int64_t ChunkKey(int cx, int cy) {
    return (static_cast<int64_t>(cx) << 32) ^ static_cast<uint32_t>(cy);
}

// Rounds towards minus infinity, where integer division rounds towards zero. With size 16, cell -1
// falls in chunk -1 and cell -17 in chunk -2; plain division would put cells -15 to 15 all in
// chunk 0.
int FloorDiv(int value, int size) {
    return static_cast<int>(std::floor(static_cast<double>(value) / size));
}

}  // namespace

void KeyCapChunkRenderer::Describe(Type<KeyCapChunkRenderer>& type) {
    type.Base<Component>()
        .Field("bakedData", &KeyCapChunkRenderer::bakedData)
        .Field("visualSource", &KeyCapChunkRenderer::visualSource)
        .Field("bodyMaterials", &KeyCapChunkRenderer::bodyMaterials)
        .Field("letterMaterial", &KeyCapChunkRenderer::letterMaterial)
        .Field("chunkSize", &KeyCapChunkRenderer::chunkSize)
        .Field("nearDistance", &KeyCapChunkRenderer::nearDistance)
        .Field("cullDistance", &KeyCapChunkRenderer::cullDistance)
        .Field("detailTarget", &KeyCapChunkRenderer::detailTarget)
        .Field("cullingCamera", &KeyCapChunkRenderer::cullingCamera)
        .Field("useCameraFrustumCulling", &KeyCapChunkRenderer::useCameraFrustumCulling)
        .Field("renderInEditMode", &KeyCapChunkRenderer::renderInEditMode)
        .Field("shadowCasting", &KeyCapChunkRenderer::shadowCasting)
        .Field("receiveShadows", &KeyCapChunkRenderer::receiveShadows)
        .Action("Rebuild Batches", &KeyCapChunkRenderer::RebuildBatches);
}

// The buffer gets its full size once and is then written by index, so a batch can never hold more
// than MaxInstances.
KeyCapChunkRenderer::KeyCapChunkRenderer() : instanceBuffer(MaxInstances) {}

// The chunks are built before the drawer is registered, so they are there for the first DrawFrame.
void KeyCapChunkRenderer::OnEnable() {
    RebuildBatches();
    if (RenderSystem* render = RenderSystem::Current()) render->AddFrameDrawer(*this);
}

void KeyCapChunkRenderer::OnDisable() {
    if (RenderSystem* render = RenderSystem::Current()) render->RemoveFrameDrawer(*this);
}

void KeyCapChunkRenderer::OnLateFrame() {
    Tick(Time::Delta());
}

void KeyCapChunkRenderer::DrawFrame(RenderWorld& world) {
    // The runtime only ever runs the game, so there is no edit-mode frame to skip here.
    if (!bakedData || !visualSource) return;
    // A bake may have shortened the cell vector since the last Tick, and old chunk indices would
    // then read past its end.
    if (bakedData->DataVersion() != cachedVersion) RebuildBatches();
    DrawChunks(world);
}

// Stores the new settings but does not rebuild, so callers follow it with RebuildBatches. The
// version check does not cover this case: a new chunk size leaves the data version as it was.
void KeyCapChunkRenderer::Configure(KeyCapBakedData* data, KeyCapVisualSource* source,
                                    std::vector<Ref<Material>> materials, Material* letters, int size, float nearDist,
                                    float cullDist, Transform* target, bool editMode) {
    bakedData = Ref<KeyCapBakedData>(data);
    visualSource = Ref<KeyCapVisualSource>(source);
    bodyMaterials = std::move(materials);
    letterMaterial = Ref<Material>(letters);
    detailTarget = Ref<Transform>(target);
    chunkSize = std::max(1, size);
    nearDistance = std::max(0.0f, nearDist);
    cullDistance = std::max(nearDistance, cullDist);
    renderInEditMode = editMode;
    // Null entries keep their place in the list, because cells refer to materials by position.
    for (Ref<Material>& m : bodyMaterials)
        if (Material* material = m.Get()) material->instancing = true;
    if (Material* material = letterMaterial.Get()) material->instancing = true;
    // An unsuitable letter material is reported but stays configured, and the rest of the renderer
    // works on.
    Material* l = letterMaterial.Get();
    if (!l || !l->HasProperty("_LetterArray") || !l->HasProperty("_LetterIndex"))
        Log::Error(
            "[KeyCapGridVisualRenderer] Letter Material must use shader 'QZL/KeyCap/Letter Instanced' and contain "
            "_LetterArray/_LetterIndex.");
}

// Takes effect at the next draw without a rebuild, since chunks depend on the cells, the chunk
// size and the transform but not on distances, camera or shadows.
void KeyCapChunkRenderer::ApplyRuntimePolicy(Transform* target, Camera* camera, float nearRadius, float cullRadius,
                                             bool frustumCulling, KeyCapShadowCasting castShadows,
                                             bool shouldReceiveShadows) {
    detailTarget = Ref<Transform>(target);
    cullingCamera = Ref<Camera>(camera);
    useCameraFrustumCulling = frustumCulling;
    shadowCasting = castShadows;
    receiveShadows = shouldReceiveShadows;
    nearDistance = std::max(0.0f, nearRadius);
    cullDistance = std::max(nearDistance, cullRadius);
}

// Assigns each cell to a chunk by its coordinates: with size 16, cell (17, -1) goes to chunk (1,
// -1). Without data, source or cells it leaves no chunks, yet the version is recorded first so the
// check in Tick does not repeat the rebuild every frame.
void KeyCapChunkRenderer::RebuildBatches() {
    chunks.clear();
    const KeyCapBakedData* data = bakedData.Get();
    cachedVersion = data ? data->DataVersion() : -1;
    if (!data || !visualSource || data->Count() == 0) return;
    const int size = std::max(1, static_cast<int>(chunkSize));
    const glm::vec2 spacing = data->CellSpacing();
    const glm::mat4& local = GetTransform().LocalToWorld();
    std::unordered_map<int64_t, size_t> byKey;
    std::span<const KeyCapCellData> cells = data->Cells();
    for (size_t i = 0; i < cells.size(); ++i) {
        const KeyCapCellData& cell = cells[i];
        int64_t key = ChunkKey(FloorDiv(cell.Coord.x, size), FloorDiv(cell.Coord.y, size));
        // The map holds positions and not pointers, because adding a chunk can move the vector's
        // elements. For a known key try_emplace changes nothing and returns the earlier position.
        auto [it, added] = byKey.try_emplace(key, chunks.size());
        if (added) chunks.emplace_back();
        RenderChunk& chunk = chunks[it->second];
        chunk.CellIndices.push_back(static_cast<int>(i));
        Vec3 centre = Vec3(local * glm::vec4(cell.LocalPosition, 1));
        // The first cell has to start the box; growing a default one could stretch it to a point
        // where the chunk has no cell.
        if (!chunk.HasBounds) {
            chunk.Bounds = Bounds{centre, Vec3(spacing.x, 1, spacing.y) * 0.5f};
            chunk.HasBounds = true;
        } else {
            chunk.Bounds.Encapsulate(centre);
        }
    }
}

// An amount already under way is kept, so a key released halfway down rises from where it is
// instead of jumping.
void KeyCapChunkRenderer::SetCellPressed(int cellIndex, bool pressed) {
    pressTargets[cellIndex] = pressed ? 1.0f : 0.0f;
    pressAmounts.try_emplace(cellIndex, 0.0f);
}

// With target and amount equal there is nothing left to animate. A released cell's entries are
// removed at the next AdvancePress.
void KeyCapChunkRenderer::SetCellPressedImmediate(int cellIndex, bool pressed) {
    float v = pressed ? 1.0f : 0.0f;
    pressTargets[cellIndex] = v;
    pressAmounts[cellIndex] = v;
}

// Only the targets are reset. The entries must stay, because AdvancePress walks the targets to
// ease the amounts back and would never reach an amount without one.
void KeyCapChunkRenderer::ReleaseAllPressed() {
    for (auto& [index, target] : pressTargets) target = 0;
}

float KeyCapChunkRenderer::PressAmount(int cellIndex) const {
    auto it = pressAmounts.find(cellIndex);
    return it == pressAmounts.end() ? 0.0f : it->second;
}

// Covers only the values ApplyVisualPolicy puts back; the target, camera and shadow settings are
// not part of it.
KeyCapGridVisualPolicy KeyCapChunkRenderer::CaptureVisualPolicy() const {
    return {nearDistance, cullDistance, useCameraFrustumCulling, renderInEditMode};
}

void KeyCapChunkRenderer::ApplyVisualPolicy(const KeyCapGridVisualPolicy& policy, bool rebuildBatches) {
    useCameraFrustumCulling = policy.UseCameraFrustumCulling;
    renderInEditMode = policy.RenderInEditMode;
    nearDistance = std::max(0.0f, policy.FullDetailRadius);
    cullDistance = std::max(nearDistance, policy.SurfaceRadius);
    if (rebuildBatches) RebuildBatches();
}

void KeyCapChunkRenderer::SetRuntimeLodPolicy(float fullRadius, float surfaceRadius, bool cameraFrustumCulling,
                                              bool rebuildBatches) {
    useCameraFrustumCulling = cameraFrustumCulling;
    nearDistance = std::max(0.0f, fullRadius);
    cullDistance = std::max(nearDistance, surfaceRadius);
    if (rebuildBatches) RebuildBatches();
}

// Equal near and cull distances leave no middle band, so each chunk within the radius is drawn in
// full detail with letters. Frustum culling stays as set.
void KeyCapChunkRenderer::ForceSetupVisible(float visibleRadius, bool editMode, bool rebuildBatches) {
    renderInEditMode = editMode;
    nearDistance = cullDistance = std::max(0.0f, visibleRadius);
    if (rebuildBatches) RebuildBatches();
}

void KeyCapChunkRenderer::Tick(float deltaTime) {
    const KeyCapBakedData* data = bakedData.Get();
    if (!data || !visualSource) return;
    if (data->DataVersion() != cachedVersion) RebuildBatches();
    AdvancePress(deltaTime);
}

void KeyCapChunkRenderer::AdvancePress(float deltaTime) {
    if (pressTargets.empty()) return;
    const KeyCapVisualSource* source = visualSource.Get();
    const float down = source ? source->PressSpeed() : 12.0f;
    const float up = source ? source->ReleaseSpeed() : 10.0f;
    // The keys are copied first because the loop below erases from the map, which would invalidate
    // an iterator over it.
    pressKeys.clear();
    for (auto& [index, target] : pressTargets) pressKeys.push_back(index);
    for (int index : pressKeys) {
        float target = pressTargets[index];
        float& current = pressAmounts[index];
        float speed = target > current ? down : up;
        float step = speed * deltaTime;
        current = std::abs(target - current) <= step ? target : current + (target > current ? step : -step);
        // Only cells that are fully up are forgotten; held ones stay. Once both maps are empty,
        // the draw methods skip the lookup for each cell.
        if (target <= 0 && current <= 0) {
            pressTargets.erase(index);
            pressAmounts.erase(index);
        }
    }
}

// The local argument is the object's local-to-world matrix. The press offset is applied before the
// cell's rotation comes into play, so a tilted key sinks along the grid's y axis and not along its
// own.
glm::mat4 KeyCapChunkRenderer::BuildCellMatrix(const glm::mat4& local, const KeyCapCellData& cell,
                                               float pressOffset) const {
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), cell.LocalPosition - Vec3(0, pressOffset, 0)) *
                          glm::mat4_cast(cell.GetSafeLocalRotation());
    return local * placement;
}

void KeyCapChunkRenderer::DrawChunks(RenderWorld& world) {
    // The counters are reset before the early return, so they read zero when there is nothing to
    // draw.
    NearChunkCount = MidChunkCount = CulledChunkCount = NearInstanceCount = FarInstanceCount = 0;
    drawCalls_ = 0;
    const KeyCapBakedData* data = bakedData.Get();
    const KeyCapVisualSource* source = visualSource.Get();
    if (!data || !source) return;
    Vec3 target = detailTarget ? detailTarget->Position() : GetTransform().Position();
    const Camera* camera = cullingCamera.Get();
    const bool frustum = useCameraFrustumCulling && camera;
    if (frustum) frustumPlanes = camera->Frustum();
    const float near2 = nearDistance * nearDistance;
    const float cull2 = cullDistance * cullDistance;
    const glm::mat4& local = GetTransform().LocalToWorld();
    const float lift = source->CalculateGroundLift();
    for (const RenderChunk& chunk : chunks) {
        // Squared distances are compared to avoid a square root. With near 18 and cull 40 the
        // limits are 324 and 1600, so a chunk 20 metres away, at 400, is drawn with far bodies and
        // no letters. A chunk exactly on a limit still belongs to the nearer band.
        float d2 = chunk.Bounds.SqrDistance(target);
        if (d2 > cull2 || (frustum && !CameraView::Intersects(frustumPlanes, chunk.Bounds))) {
            ++CulledChunkCount;
            continue;
        }
        const int count = static_cast<int>(chunk.CellIndices.size());
        if (d2 <= near2) {
            ++NearChunkCount;
            NearInstanceCount += count;
            DrawBodies(world, chunk, true, local, lift);
            DrawLetters(world, chunk, local, lift);
        } else {
            ++MidChunkCount;
            FarInstanceCount += count;
            DrawBodies(world, chunk, false, local, lift);
        }
    }
}

// An instanced batch has one material, so the chunk's cells are walked once for each material
// slot. A cell whose index has no slot, or a slot with a null material, is not drawn.
void KeyCapChunkRenderer::DrawBodies(RenderWorld& world, const RenderChunk& chunk, bool nearDetail,
                                     const glm::mat4& local, float lift) {
    const KeyCapVisualSource& source = *visualSource;
    const Mesh* mesh = nearDetail ? source.NearBodyMesh() : source.FarBodyMesh();
    if (!mesh) return;
    // The lift sits to the right of the cell matrix, so it follows the cell's tilt, unlike the
    // press offset.
    const glm::mat4 rel = glm::translate(glm::mat4(1.0f), Vec3(0, lift, 0)) *
                          (nearDetail ? source.NearBodyLocalMatrix() : source.FarBodyLocalMatrix());
    const float depth = source.PressDepth();
    const bool pressed = !pressAmounts.empty();
    std::span<const KeyCapCellData> cells = bakedData->Cells();
    for (size_t slot = 0; slot < bodyMaterials.size(); ++slot) {
        Material* material = bodyMaterials[slot].Get();
        if (!material) continue;
        int filled = 0;
        for (int index : chunk.CellIndices) {
            const KeyCapCellData& cell = cells[static_cast<size_t>(index)];
            if (cell.BodyMaterialIndex != static_cast<int>(slot)) continue;
            InstanceData& instance = instanceBuffer[static_cast<size_t>(filled)];
            instance.model = BuildCellMatrix(local, cell, pressed ? PressAmount(index) * depth : 0) * rel;
            instance.color = glm::vec4(1.0f);
            // Letter instances carry their letter index in this component; bodies put -1 there,
            // which is no layer.
            instance.extra = glm::vec4(-1, 0, 0, 0);
            // A full buffer is drawn at once and filled again from the start. MaxInstances + 1
            // matching cells give two draws, the second with a single instance.
            if (++filled == MaxInstances) {
                Flush(world, *mesh, *material, filled);
                filled = 0;
            }
        }
        if (filled > 0) Flush(world, *mesh, *material, filled);
    }
}

// All letters share one material, so a single pass over the chunk is enough.
void KeyCapChunkRenderer::DrawLetters(RenderWorld& world, const RenderChunk& chunk, const glm::mat4& local,
                                      float lift) {
    const KeyCapVisualSource& source = *visualSource;
    Material* material = letterMaterial.Get();
    const Mesh* mesh = source.LetterMesh();
    if (!material || !mesh) return;
    const glm::mat4 lifted = glm::translate(glm::mat4(1.0f), Vec3(0, lift, 0));
    const glm::mat4 rel = source.LetterLocalMatrix();
    const float depth = source.PressDepth();
    const bool pressed = !pressAmounts.empty();
    std::span<const KeyCapCellData> cells = bakedData->Cells();
    int filled = 0;
    for (int index : chunk.CellIndices) {
        const KeyCapCellData& cell = cells[static_cast<size_t>(index)];
        glm::mat4 turn = glm::rotate(
            glm::mat4(1.0f), glm::radians(90.0f * static_cast<float>(cell.LetterRotationQuarterTurns)), Vec3(0, 1, 0));
        InstanceData& instance = instanceBuffer[static_cast<size_t>(filled)];
        // Read from the right, the letter is placed by its own matrix, turned about the cell's
        // vertical axis, lifted and then moved to its cell. Turning after the letter's own matrix
        // makes an off-centre letter swing around the key; 3 quarter turns are 270 degrees.
        instance.model = BuildCellMatrix(local, cell, pressed ? PressAmount(index) * depth : 0) * lifted * turn * rel;
        instance.color = glm::vec4(1.0f);
        instance.extra = glm::vec4(static_cast<float>(cell.LetterIndex), 0, 0, 0);
        if (++filled == MaxInstances) {
            Flush(world, *mesh, *material, filled);
            filled = 0;
        }
    }
    if (filled > 0) Flush(world, *mesh, *material, filled);
}

// Draws the first count entries of the shared buffer; entries beyond that may be left over from an
// earlier batch.
void KeyCapChunkRenderer::Flush(RenderWorld& world, const Mesh& mesh, Material& material, int count) {
    ++drawCalls_;
    material.Prepare();
    world.DrawMeshInstanced(mesh, material, instanceBuffer.data(), static_cast<size_t>(count), Owner().Layer());
}

}  // namespace clackrun
