#pragma once
// Draws one baked keycap grid without an object per key. Cells are grouped in
// square chunks of coordinates; each time the renderer builds a frame, every
// chunk is measured against the detail target (normally the player): far
// chunks are culled, near ones get the detailed body and a letter on each cap,
// those between the far body and no letter. Everything goes out as direct
// instanced draws of at most MaxInstances, one run per body material; a cell's
// letter layer rides in the instance's letter slot (the letter shader's
// "_LetterIndex"). Pressed cells sink by the visual source's press depth at
// its press and release speeds, moved in the late frame by game time. Chunk boxes
// are taken in world space when the chunks are built; moving the grid
// afterwards does not move them until the next rebuild. Log lines name it
// "KeyCapGridVisualRenderer".
#include <glm/mat4x4.hpp>

#include <unordered_map>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "keycap/grid/KeyCapBakedData.h"
#include "keycap/grid/KeyCapVisualSource.h"

namespace clackrun {

enum class KeyCapShadowCasting : int32_t { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

struct KeyCapGridVisualPolicy {
    float FullDetailRadius = 12;  // metres
    float SurfaceRadius = 35;     // metres
    bool UseCameraFrustumCulling = true;
    bool RenderInEditMode = true;
};

class KeyCapChunkRenderer final : public Component, public IFrameDrawer {
public:
    static void Describe(Type<KeyCapChunkRenderer>& type);
    static constexpr int MaxInstances = 1023;

    struct RenderChunk {
        std::vector<int> CellIndices;  // into the grid's cells, in cell order
        clackrun::Bounds Bounds;       // world space, at build time
        bool HasBounds = false;
    };

    KeyCapChunkRenderer();

    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;
    // Culls and queues the draws whenever the renderer builds a frame.
    void DrawFrame(RenderWorld& world) override;

    void Configure(KeyCapBakedData* data, KeyCapVisualSource* source, std::vector<Ref<Material>> materials,
                   Material* letters, int size, float nearDistance, float cullDistance, Transform* target,
                   bool editMode);
    void ApplyRuntimePolicy(Transform* target, Camera* camera, float nearRadius, float cullRadius, bool frustumCulling,
                            KeyCapShadowCasting castShadows, bool shouldReceiveShadows);
    void RebuildBatches();
    // Sinks (or raises) a cell at the press (or release) speed from where it is.
    void SetCellPressed(int cellIndex, bool pressed);
    void SetCellPressedImmediate(int cellIndex, bool pressed);
    void ReleaseAllPressed();

    KeyCapGridVisualPolicy CaptureVisualPolicy() const;
    void ApplyVisualPolicy(const KeyCapGridVisualPolicy& policy, bool rebuildBatches);
    void SetRuntimeLodPolicy(float fullRadius, float surfaceRadius, bool cameraFrustumCulling, bool rebuildBatches);
    void ForceSetupVisible(float visibleRadius, bool editMode, bool rebuildBatches);

    // One frame: rebuild when the grid changed, move pressed cells by deltaTime.
    void Tick(float deltaTime);
    // Culls and queues this frame's draws into the world (the counters count them).
    void DrawChunks(RenderWorld& world);

    const std::vector<RenderChunk>& Chunks() const { return chunks; }
    float PressAmount(int cellIndex) const;
    float FullDetailRadius() const { return nearDistance; }
    float SurfaceRadius() const { return cullDistance; }
    bool UseCameraFrustumCulling() const { return useCameraFrustumCulling; }
    bool RenderInEditMode() const { return renderInEditMode; }
    int DrawCallCount() const { return drawCalls_; }  // this frame's instanced draws

    Ref<KeyCapBakedData> bakedData;
    Ref<KeyCapVisualSource> visualSource;
    std::vector<Ref<Material>> bodyMaterials;  // a cell's BodyMaterialIndex picks one
    Ref<Material> letterMaterial;
    int32_t chunkSize = 16;       // cells a side
    float nearDistance = 12;      // metres from the detail target to a chunk's box
    float cullDistance = 35;      // metres
    Ref<Transform> detailTarget;  // none: the renderer's own position
    Ref<Camera> cullingCamera;
    bool useCameraFrustumCulling = true;
    bool renderInEditMode = true;
    KeyCapShadowCasting shadowCasting = KeyCapShadowCasting::Off;
    bool receiveShadows = true;

    // This frame's counts, reset at the start of each draw pass.
    int NearChunkCount = 0;
    int MidChunkCount = 0;
    int CulledChunkCount = 0;
    int NearInstanceCount = 0;
    int FarInstanceCount = 0;

private:
    void AdvancePress(float deltaTime);
    glm::mat4 BuildCellMatrix(const glm::mat4& local, const KeyCapCellData& cell, float pressOffset) const;
    void DrawBodies(RenderWorld& world, const RenderChunk& chunk, bool nearDetail, const glm::mat4& local, float lift);
    void DrawLetters(RenderWorld& world, const RenderChunk& chunk, const glm::mat4& local, float lift);
    void Flush(RenderWorld& world, const Mesh& mesh, Material& material, int count);

    std::vector<RenderChunk> chunks;
    std::unordered_map<int, float> pressTargets;  // cell index -> 0 or 1
    std::unordered_map<int, float> pressAmounts;  // cell index -> 0..1 now
    std::vector<int> pressKeys;                   // scratch
    std::vector<InstanceData> instanceBuffer;     // MaxInstances, allocated once
    int cachedVersion = -1;
    FrustumPlanes frustumPlanes{};
    int drawCalls_ = 0;
};

}  // namespace clackrun
