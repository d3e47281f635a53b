#include "engine/ui/UiMesh.h"

#include <glm/common.hpp>

namespace clackrun {

void UiMesh::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    texture_ = 0;
    clipped_ = false;
}

uint32_t UiMesh::PackColor(glm::vec4 c) {
    c = glm::clamp(c, glm::vec4(0), glm::vec4(1));
    auto byte = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

void UiMesh::SetState(uint32_t texture, const UiRect* clip) {
    texture_ = texture;
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

UiBatch& UiMesh::Current() {
    if (!batches_.empty()) {
        UiBatch& last = batches_.back();
        // Clipping is done on the vertices, so a clip change alone needs no new
        // batch unless the renderer must also scissor (it never must for quads).
        if (last.texture == texture_ && last.clipped == clipped_ && (!clipped_ || last.clip == clip_)) return last;
        if (last.indexCount == 0) {
            last.texture = texture_;
            last.clipped = clipped_;
            last.clip = clip_;
            return last;
        }
    }
    UiBatch batch;
    batch.texture = texture_;
    batch.clipped = clipped_;
    batch.clip = clip_;
    batch.firstIndex = static_cast<uint32_t>(indices_.size());
    batches_.push_back(batch);
    return batches_.back();
}

void UiMesh::AddQuad(glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi, glm::vec4 color) {
    if (color.a <= 0) return;
    if (clipped_) {
        glm::vec2 cLo = clip_.min, cHi = clip_.Max();
        if (hi.x <= cLo.x || hi.y <= cLo.y || lo.x >= cHi.x || lo.y >= cHi.y) return;
        // Cut to the clip with matching texture coordinates, so clipped quads
        // need no scissor and merge with the rest.
        glm::vec2 size = hi - lo, uvSize = uvHi - uvLo;
        glm::vec2 nLo = glm::max(lo, cLo), nHi = glm::min(hi, cHi);
        glm::vec2 tLo = (nLo - lo) / glm::max(size, glm::vec2(1e-6f));
        glm::vec2 tHi = (nHi - lo) / glm::max(size, glm::vec2(1e-6f));
        glm::vec2 nuvLo = uvLo + uvSize * tLo, nuvHi = uvLo + uvSize * tHi;
        lo = nLo, hi = nHi, uvLo = nuvLo, uvHi = nuvHi;
    }
    bool wasClipped = clipped_;
    clipped_ = false;  // already cut
    UiBatch& batch = Current();
    clipped_ = wasClipped;
    uint32_t packed = PackColor(color);
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back({lo, uvLo, packed});
    vertices_.push_back({{hi.x, lo.y}, {uvHi.x, uvLo.y}, packed});
    vertices_.push_back({hi, uvHi, packed});
    vertices_.push_back({{lo.x, hi.y}, {uvLo.x, uvHi.y}, packed});
    // Counter-clockwise on screen with +Y up reads clockwise in the renderer's
    // top-down pixel space; either way the overlay draws without culling.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    batch.indexCount += 6;
}

void UiMesh::AddFan(const std::vector<UiVertex>& points) {
    if (points.size() < 3) return;
    bool wasClipped = clipped_;
    clipped_ = wasClipped;  // fans keep the clip as batch state for the scissor
    UiBatch& batch = Current();
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), points.begin(), points.end());
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
        batch.indexCount += 3;
    }
}

}  // namespace clackrun
