/*
 * Keeps a mesh's parallel arrays consistent, whether they come from authored parts through
 * MeshBuilder or are filled by hand. Append and OrientToNormals change only the arrays; Finish
 * must follow, since it alone fills missing channels, updates the bounds and raises the version.
 * Winding and normals depend on each other here: RecalculateNormals derives normals from the
 * winding, while OrientToNormals derives the winding from the normals.
 */
#include "engine/render/Mesh.h"

#include "engine/render/MeshBuilder.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace clackrun {

void MeshPart::Describe(Type<MeshPart>& type) {
    type.Field("shape", &MeshPart::shape)
        .Field("size", &MeshPart::size)
        .Field("radius", &MeshPart::radius)
        .Field("height", &MeshPart::height)
        .Field("cornerRadius", &MeshPart::cornerRadius)
        .Field("tube", &MeshPart::tube)
        .Field("taper", &MeshPart::taper)
        .Field("bevel", &MeshPart::bevel)
        .Field("dish", &MeshPart::dish)
        .Field("segments", &MeshPart::segments)
        .Field("rings", &MeshPart::rings)
        .Field("position", &MeshPart::position)
        .Field("rotation", &MeshPart::rotation)
        .Field("scale", &MeshPart::scale)
        .Field("color", &MeshPart::color);
}

void Mesh::Describe(Type<Mesh>& type) {
    type.Base<Asset>().Field("parts", &Mesh::parts).Validate(&Mesh::Validation);
}

void Mesh::Validation(ValidationReport& report) const {
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string error;
        // Generates each part just to collect its error, so one bad part does not hide the next.
        if (!MeshBuilder::Part(parts[i], &error)) report.Error(fmt::format("parts[{}]: {}", i, error));
    }
}

Bounds TransformedBounds(const Bounds& box, const glm::mat4& m) {
    glm::vec3 c = glm::vec3(m * glm::vec4(box.center, 1.0f));
    glm::vec3 r{0.0f};
    // Column i is where axis i lands, and summing absolute values gives the farthest reach per
    // world axis. Extents (1, 2, 3) turned 90 degrees about y become (3, 2, 1).
    for (int i = 0; i < 3; ++i) r += glm::abs(glm::vec3(m[i])) * box.extents[i];
    return {c, r};
}

void Mesh::EnsureBuilt() {
    // Arrays that already hold positions are kept, so hand-made geometry is not replaced by its
    // parts.
    if (!positions.empty() || parts.empty()) return;
    MeshBuilder::Build(*this);
}

void Mesh::Finish() {
    const size_t n = positions.size();
    if (normals.size() != n) RecalculateNormals();
    if (uvs.size() != n) uvs.assign(n, glm::vec2(-1.0f));
    if (colors.size() != n) colors.assign(n, glm::vec4(1.0f));
    glm::vec3 lo(0.0f), hi(0.0f);
    // Starting from a real vertex keeps the origin out of the box of a mesh that lies away from
    // it; an empty mesh gets a zero box.
    if (n > 0) lo = hi = positions[0];
    for (const glm::vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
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
        // Vertices used by no triangle, or only by zero-area ones, have no direction to normalize
        // and would give NaN, so they point up.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
}

void Mesh::OrientToNormals() {
    if (normals.size() != positions.size()) return;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // Swapping two corners negates the cross product, so a face pointing against its summed
        // vertex normals is turned round.
        if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0) std::swap(indices[i + 1], indices[i + 2]);
    }
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, glm::vec4 tint) {
    // Taken before any vertex is added: with 4 vertices present, the other mesh's index 0 becomes
    // 4.
    const uint32_t base = static_cast<uint32_t>(positions.size());
    // Under uneven scale the plain matrix would tilt normals off their surface; the inverse
    // transpose keeps them perpendicular. It needs an invertible transform, so no axis may be
    // scaled to zero.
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
