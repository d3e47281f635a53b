#include "engine/render/DrawList.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace clackrun {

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
    uint32_t first = static_cast<uint32_t>(staged_.size());
    staged_.insert(staged_.end(), instances, instances + count);
    glm::vec3 sum(0.0f);
    for (size_t i = 0; i < count; ++i) sum += glm::vec3(instances[i].model[3]);
    glm::vec3 centre =
        sum / static_cast<float>(count) + glm::vec3(instances[0].model * glm::vec4(mesh.GetBounds().center, 0));
    float depth = glm::dot(centre - camera.position, camera.Forward());
    requests_.push_back(
        {&mesh, &material, overrides, first, static_cast<uint32_t>(count), layer, depth, material.IsTransparent()});
}

void DrawList::Emit(DrawPass pass, const Request& r, const Material* material) {
    // A material with instancing off gets one call per instance.
    const bool instanced = pass == DrawPass::Outline || (material && material->instancing);
    for (uint32_t i = 0; i < r.count; ++i) {
        bool extend = false;
        if (instanced && !calls_.empty()) {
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
            call.depth = r.depth;
            calls_.push_back(call);
        }
        instances_.push_back(staged_[r.first + i]);
        ++calls_.back().instanceCount;
    }
}

void DrawList::Finish() {
    instances_.clear();
    calls_.clear();
    instances_.reserve(staged_.size());
    order_.clear();
    for (uint32_t i = 0; i < requests_.size(); ++i)
        if (!requests_[i].blended) order_.push_back(i);

    // Opaque: each mesh and material group is drawn at its nearest member's depth,
    // so groups go front to back and each group stays in as few calls as possible.
    using Key = std::tuple<const Material*, const Mesh*, const MaterialProperties*>;
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(std::get<0>(k)) * 31 + std::hash<const void*>()(std::get<1>(k)) * 7 +
                   std::hash<const void*>()(std::get<2>(k));
        }
    };
    std::unordered_map<Key, float, KeyHash> groupDepth;
    for (uint32_t i : order_) {
        const Request& r = requests_[i];
        Key k{r.material, r.mesh, r.overrides};
        auto [it, fresh] = groupDepth.emplace(k, r.depth);
        if (!fresh) it->second = std::min(it->second, r.depth);
    }
    auto keyOf = [&](const Request& r) { return Key{r.material, r.mesh, r.overrides}; };
    std::stable_sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        const Request& ra = requests_[a];
        const Request& rb = requests_[b];
        if (ra.material->Queue() != rb.material->Queue()) return ra.material->Queue() < rb.material->Queue();
        Key ka = keyOf(ra), kb = keyOf(rb);
        float da = groupDepth[ka], db = groupDepth[kb];
        if (ka != kb) return da != db ? da < db : std::less<Key>()(ka, kb);
        return ra.depth < rb.depth;
    });
    for (uint32_t i : order_) Emit(DrawPass::Opaque, requests_[i], requests_[i].material);

    if (outlineLayers != 0) {
        order_.clear();
        for (uint32_t i = 0; i < requests_.size(); ++i) {
            // A hull behind a see-through surface would show through it as a fill.
            int layer = requests_[i].layer;
            if (requests_[i].blended) continue;
            if (layer >= 0 && layer < 32 && (outlineLayers >> layer) & 1u) order_.push_back(i);
        }
        std::stable_sort(order_.begin(), order_.end(),
                         [&](uint32_t a, uint32_t b) { return requests_[a].mesh < requests_[b].mesh; });
        for (uint32_t i : order_) Emit(DrawPass::Outline, requests_[i], nullptr);
    }

    order_.clear();
    for (uint32_t i = 0; i < requests_.size(); ++i)
        if (requests_[i].blended) order_.push_back(i);
    std::stable_sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        const Request& ra = requests_[a];
        const Request& rb = requests_[b];
        if (ra.material->Queue() != rb.material->Queue()) return ra.material->Queue() < rb.material->Queue();
        return ra.depth > rb.depth;
    });
    for (uint32_t i : order_) Emit(DrawPass::Transparent, requests_[i], requests_[i].material);
}

int DrawList::DrawCallCount() const {
    int overlayCalls = 0;
    for (const OverlayLayer& o : overlays_) overlayCalls += static_cast<int>(o.batches.size());
    return static_cast<int>(calls_.size()) + (environment.drawSky ? 1 : 0) + (lines_.empty() ? 0 : 1) + overlayCalls;
}

int64_t DrawList::TriangleCount() const {
    int64_t total = environment.drawSky ? 1 : 0;
    for (const DrawCall& c : calls_) total += static_cast<int64_t>(c.mesh->TriangleCount()) * c.instanceCount;
    for (const OverlayLayer& o : overlays_) total += static_cast<int64_t>(o.indices.size() / 3);
    return total;
}

}  // namespace clackrun
