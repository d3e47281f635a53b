/*
 * Collects a frame's draw requests and turns them into a short, ordered list of instanced calls.
 * Adding copies the instance data into staged_ and notes a request with its depth; Finish sorts
 * the requests and Emit copies their instances into instances_ in drawing order. Opaque calls come
 * first, then outlines, then transparent ones. The camera must be set before anything is added,
 * since depth is worked out at that point. Meshes, materials and overrides are held by pointer and
 * must outlive the list's use.
 */
#include "engine/render/DrawList.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace clackrun {

// Empties the content only: camera, environment and outlineLayers keep their values.
void DrawList::Clear() {
    requests_.clear();
    staged_.clear();
    instances_.clear();
    calls_.clear();
    lines_.clear();
    overlays_.clear();
}

void DrawList::Add(const Mesh& mesh, const Material& material, const InstanceData& instance, int layer,
                   const MaterialProperties* overrides) {
    AddInstances(mesh, material, &instance, 1, layer, overrides);
}

void DrawList::AddInstances(const Mesh& mesh, const Material& material, const InstanceData* instances, size_t count,
                            int layer, const MaterialProperties* overrides) {
    if (count == 0 || mesh.TriangleCount() == 0) return;
    // An index rather than a pointer, because staged_ may move its storage as it grows.
    uint32_t first = static_cast<uint32_t>(staged_.size());
    staged_.insert(staged_.end(), instances, instances + count);
    glm::vec3 sum(0.0f);
    for (size_t i = 0; i < count; ++i) sum += glm::vec3(instances[i].model[3]);
    // The whole batch sorts as one, at the mean of its positions plus the mesh centre turned and
    // scaled by the first instance. The w of 0 keeps that instance's translation from being added
    // again. Instances at x 0 and 10 with a mesh centre of (0, 1, 0), unrotated, give (5, 1, 0).
    glm::vec3 centre =
        sum / static_cast<float>(count) + glm::vec3(instances[0].model * glm::vec4(mesh.GetBounds().center, 0));
    float depth = glm::dot(centre - camera.position, camera.Forward());
    if (std::isnan(depth)) depth = 0;  // the sorts need an order
    const int queue = material.Queue();
    // Either sign is enough: a material in a late queue is sorted as blended even if its
    // transparent flag is off.
    const bool blended = material.transparent || queue >= RenderQueue::kTransparent;
    requests_.push_back(
        {&mesh, &material, overrides, first, static_cast<uint32_t>(count), layer, queue, depth, blended});
}

// Appends a request's instances and grows the last call where it can, so calls merge only when the
// requests arrive next to each other. The sorting in Finish is what brings them together.
void DrawList::Emit(DrawPass pass, const Request& r, const Material* material) {
    // A material with instancing off gets one call per instance.
    const bool instanced = pass == DrawPass::Outline || (material && material->instancing);
    const InstanceData* data = staged_.data() + r.first;
    // The step is at the bottom, by the number taken. If kMaxInstances were 100, a request for 250
    // would become calls of 100, 100 and 50.
    for (uint32_t i = 0; i < r.count;) {
        bool extend = false;
        if (instanced && !calls_.empty()) {
            // A call names one unbroken range of instances_, so besides equal state and spare
            // room, its range must end exactly where the new data will start.
            const DrawCall& last = calls_.back();
            extend = last.pass == pass && last.mesh == r.mesh && last.material == material &&
                     last.overrides == r.overrides && last.instanceCount < kMaxInstances &&
                     last.firstInstance + last.instanceCount == instances_.size();
        }
        if (!extend) {
            DrawCall call;
            call.pass = pass;
            call.mesh = r.mesh;
            call.material = material;
            call.overrides = pass == DrawPass::Outline ? nullptr : r.overrides;
            call.firstInstance = static_cast<uint32_t>(instances_.size());
            // A merged call keeps the depth of its first request.
            call.depth = r.depth;
            calls_.push_back(call);
        }
        // As many as the call holds, at once.
        DrawCall& call = calls_.back();
        const uint32_t take = instanced ? std::min(r.count - i, kMaxInstances - call.instanceCount) : 1;
        instances_.insert(instances_.end(), data + i, data + i + take);
        call.instanceCount += take;
        i += take;
    }
}

namespace {

// Orders by mesh and material group: queue first, then the group's pointers.
bool GroupLess(const auto& a, const auto& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    // std::less gives a full order over unrelated pointers, which a plain < does not promise and
    // std::sort needs.
    if (a.material != b.material) return std::less<>()(a.material, b.material);
    if (a.mesh != b.mesh) return std::less<>()(a.mesh, b.mesh);
    return std::less<>()(a.overrides, b.overrides);
}

// Queue is left out because it is read from the material. This holds as long as a material's queue
// does not change between adds in one frame.
bool SameGroup(const auto& a, const auto& b) {
    return a.material == b.material && a.mesh == b.mesh && a.overrides == b.overrides;
}

}  // namespace

// Rebuilds both outputs from the staged requests, which it leaves alone, so it can run again after
// more are added.
void DrawList::Finish() {
    instances_.clear();
    calls_.clear();
    // Outlined requests are copied a second time, so the array may still grow past this.
    instances_.reserve(staged_.size());
    keys_.clear();
    for (uint32_t i = 0; i < requests_.size(); ++i) {
        const Request& r = requests_[i];
        if (!r.blended) keys_.push_back({r.queue, r.depth, r.material, r.mesh, r.overrides, i});
    }

    // Opaque: each mesh and material group is drawn at its nearest member's depth,
    // so groups go front to back and each group stays in as few calls as possible.
    // Sorting by group, then depth, then order of submission, gathers each group
    // with its nearest member first; the groups are then ordered among themselves.
    std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
        if (!SameGroup(a, b)) return GroupLess(a, b);
        if (a.depth != b.depth) return a.depth < b.depth;
        // std::sort is not stable, so the submission index settles ties and keeps the order
        // steady.
        return a.request < b.request;
    });
    groups_.clear();
    for (uint32_t k = 0; k < keys_.size(); ++k) {
        if (k == 0 || !SameGroup(keys_[k - 1], keys_[k])) {
            // The first key of a group is its nearest member, so the copy carries the depth by
            // which the group is placed.
            SortKey group = keys_[k];
            group.request = k;  // where its members start in keys_
            groups_.push_back(group);
        }
    }
    // With group A at depths 2 and 9 and group B at 5, the order is A2, A9, B5: A stays whole
    // although its far member lies behind B.
    std::sort(groups_.begin(), groups_.end(), [](const SortKey& a, const SortKey& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.depth != b.depth) return a.depth < b.depth;
        return GroupLess(a, b);
    });
    for (const SortKey& g : groups_) {
        // Members sit side by side in keys_, so the walk ends at the first key of another group.
        for (uint32_t k = g.request; k < keys_.size() && SameGroup(keys_[k], g); ++k) {
            const Request& r = requests_[keys_[k].request];
            Emit(DrawPass::Opaque, r, r.material);
        }
    }

    if (outlineLayers != 0) {
        keys_.clear();
        for (uint32_t i = 0; i < requests_.size(); ++i) {
            // A hull behind a see-through surface would show through it as a fill.
            const Request& r = requests_[i];
            if (r.blended) continue;
            // The range test must come before the shift, as shifting by a negative count or by 32
            // or more is undefined. Layer 3 is outlined when the mask has the bit worth 8.
            if (r.layer >= 0 && r.layer < 32 && (outlineLayers >> r.layer) & 1u)
                keys_.push_back({0, 0, nullptr, r.mesh, nullptr, i});
        }
        // Outlines use no material and no depth order, so sorting by mesh alone puts equal meshes
        // together.
        std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
            if (a.mesh != b.mesh) return std::less<>()(a.mesh, b.mesh);
            return a.request < b.request;
        });
        for (const SortKey& k : keys_) Emit(DrawPass::Outline, requests_[k.request], nullptr);
    }

    keys_.clear();
    for (uint32_t i = 0; i < requests_.size(); ++i) {
        const Request& r = requests_[i];
        if (r.blended) keys_.push_back({r.queue, r.depth, r.material, r.mesh, r.overrides, i});
    }
    // Farthest first, so nearer surfaces blend over those behind them. Grouping gives way to this:
    // equal meshes share a call only if they end up next to each other.
    std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.request < b.request;
    });
    for (const SortKey& k : keys_) {
        const Request& r = requests_[k.request];
        Emit(DrawPass::Transparent, r, r.material);
    }
}

// The sky counts as one call, all lines together as one, and overlays as one per batch. The rest
// comes from calls_, so the count is complete only after Finish.
int DrawList::DrawCallCount() const {
    int overlayCalls = 0;
    for (const OverlayLayer& o : overlays_) overlayCalls += static_cast<int>(o.batches.size());
    return static_cast<int>(calls_.size()) + (environment.drawSky ? 1 : 0) + (lines_.empty() ? 0 : 1) + overlayCalls;
}

int64_t DrawList::TriangleCount() const {
    // The sky counts as a single triangle; lines add none.
    int64_t total = environment.drawSky ? 1 : 0;
    // Widened before multiplying, so large instance counts do not overflow 32 bits.
    for (const DrawCall& c : calls_) total += static_cast<int64_t>(c.mesh->TriangleCount()) * c.instanceCount;
    for (const OverlayLayer& o : overlays_) total += static_cast<int64_t>(o.indices.size() / 3);
    return total;
}

}  // namespace clackrun
