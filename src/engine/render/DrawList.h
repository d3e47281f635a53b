#pragma once
// One frame's drawing as data, built without GL: who draws what, how many times,
// in which order. The renderer executes it; tests and the playtest count it.
//
// Submissions go in as requests; Finish sorts them (opaque front to back, blended
// back to front), merges identical mesh and material into instanced calls of at
// most kMaxInstances, and adds the outline pass. Pointers in a list are borrowed:
// the meshes, materials and overrides must outlive the list's use.
#include "engine/render/CameraView.h"
#include "engine/render/Environment.h"
#include "engine/render/Overlay.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace clackrun {

class Mesh;
class Material;
struct MaterialProperties;

// Per-instance attributes: placement, colour and the letter layer.
struct InstanceData {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 extra{-1, 0, 0, 0};  // x: letter layer, -1 for none

    float Letter() const { return extra.x; }
};

enum class DrawPass : uint8_t { Opaque, Outline, Transparent };

struct DrawCall {
    DrawPass pass = DrawPass::Opaque;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;  // null in the outline pass: the renderer's own
    const MaterialProperties* overrides = nullptr;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
    float depth = 0;  // metres along the camera's forward, of the nearest (opaque) or farthest (blended) instance
};

struct DebugLine {
    glm::vec3 a, b;
    glm::vec4 color;
};

class DrawList {
public:
    static constexpr uint32_t kMaxInstances = 1023;

    CameraView camera;
    Environment environment;
    uint32_t outlineLayers = 0;  // bit per object layer that gets the outline pass
    float time = 0;              // seconds, for scrolling and pulsing shaders

    void Clear();
    // One instance. Layer is the object's layer, 0..31.
    void Add(const Mesh& mesh, const Material& material, const InstanceData& instance, int layer = 0,
             const MaterialProperties* overrides = nullptr);
    // Several instances of one mesh and material; depth sorting uses their bounds' centre.
    void AddInstances(const Mesh& mesh, const Material& material, const InstanceData* instances, size_t count,
                      int layer = 0, const MaterialProperties* overrides = nullptr);
    void AddLine(glm::vec3 a, glm::vec3 b, glm::vec4 color) { lines_.push_back({a, b, color}); }
    // Screen-space layers, drawn last in the order added (the UI's canvases).
    void AddOverlay(const OverlayLayer& layer) { overlays_.push_back(layer); }

    // Sorts and batches the requests; call once, after the last Add.
    void Finish();

    const std::vector<DrawCall>& Calls() const { return calls_; }
    const std::vector<InstanceData>& Instances() const { return instances_; }
    const std::vector<DebugLine>& Lines() const { return lines_; }
    const std::vector<OverlayLayer>& Overlays() const { return overlays_; }

    // Draw calls and triangles the renderer will issue; sky and debug lines count one
    // call each, an overlay one a batch.
    int DrawCallCount() const;
    int64_t TriangleCount() const;
    int RequestCount() const { return static_cast<int>(requests_.size()); }

private:
    struct Request {
        const Mesh* mesh;
        const Material* material;
        const MaterialProperties* overrides;
        uint32_t first, count;  // into staged_
        int layer;
        int queue;  // the material's, read once
        float depth;
        bool blended;
    };
    // What the passes sort: the request's index with the fields its order depends on.
    struct SortKey {
        int queue;
        float depth;
        const Material* material;
        const Mesh* mesh;
        const MaterialProperties* overrides;
        uint32_t request;
    };
    void Emit(DrawPass pass, const Request& r, const Material* material);

    std::vector<Request> requests_;
    std::vector<InstanceData> staged_;
    std::vector<InstanceData> instances_;
    std::vector<DrawCall> calls_;
    std::vector<DebugLine> lines_;
    std::vector<OverlayLayer> overlays_;
    std::vector<uint32_t> order_;
    std::vector<SortKey> keys_;
    std::vector<SortKey> groups_;  // one per opaque mesh and material, at its nearest member's depth
};

}  // namespace clackrun
