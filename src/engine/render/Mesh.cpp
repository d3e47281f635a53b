#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace clackrun {

void Mesh::Finish() {
    const size_t n = positions.size();
    if (normals.size() != n) RecalculateNormals();
    if (uvs.size() != n) uvs.assign(n, glm::vec2(-1.0f));
    if (colors.size() != n) colors.assign(n, glm::vec4(1.0f));
    bounds_ = Bounds::Empty();
    for (const glm::vec3& p : positions) bounds_.Encapsulate(p);
    if (n == 0) bounds_ = Bounds{};
    ++version_;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Area-weighted; the clockwise-front convention makes this the outward side.
        glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        float len = glm::length(n);
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
}

void Mesh::OrientToNormals() {
    if (normals.size() != positions.size()) return;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0) std::swap(indices[i + 1], indices[i + 2]);
    }
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, glm::vec4 tint) {
    const uint32_t base = static_cast<uint32_t>(positions.size());
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    // A mirroring transform flips winding; keep clockwise faces in front.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (int i = 0; i < other.VertexCount(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        glm::vec3 n = i < static_cast<int>(other.normals.size()) ? other.normals[i] : glm::vec3(0, 1, 0);
        normals.push_back(glm::normalize(normalMatrix * n));
        uvs.push_back(i < static_cast<int>(other.uvs.size()) ? other.uvs[i] : glm::vec2(-1.0f));
        colors.push_back((i < static_cast<int>(other.colors.size()) ? other.colors[i] : glm::vec4(1.0f)) * tint);
    }
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
}

}  // namespace clackrun
