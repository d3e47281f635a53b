#include "GizmosExtension.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderSystem.h"

namespace clackrun {

namespace {
LineGizmos::Sink& CurrentSink() {
    static LineGizmos::Sink sink;
    return sink;
}

void Emit(Vec3 from, Vec3 to) {
    Vec3 a = Vec3(LineGizmos::matrix * Vec4(from, 1));
    Vec3 b = Vec3(LineGizmos::matrix * Vec4(to, 1));
    if (CurrentSink()) {
        CurrentSink()(a, b, LineGizmos::color);
    } else if (RenderSystem* render = RenderSystem::Current()) {
        render->DrawDebugLine(a, b, LineGizmos::color);
    }
}
}  // namespace

void LineGizmos::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

void LineGizmos::DrawLine(Vec3 from, Vec3 to) {
    Emit(from, to);
}

void LineGizmos::DrawWireSphere(Vec3 center, float radius) {
    constexpr int kSteps = 24;
    for (int axis = 0; axis < 3; ++axis) {
        for (int i = 0; i < kSteps; ++i) {
            auto point = [&](int k) {
                float a = 2 * Math::kPi * static_cast<float>(k) / kSteps;
                Vec3 p(0.0f);
                p[(axis + 1) % 3] = std::cos(a) * radius;
                p[(axis + 2) % 3] = std::sin(a) * radius;
                return center + p;
            };
            Emit(point(i), point(i + 1));
        }
    }
}

void LineGizmos::DrawWireCube(Vec3 center, Vec3 size) {
    Vec3 h = size * 0.5f;
    auto corner = [&](int i) { return center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z); };
    for (int i = 0; i < 8; ++i) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            if (!(i & bit)) Emit(corner(i), corner(i | bit));
        }
    }
}

void GizmosExtension::DrawArrow(Vec3 from, Vec3 to, Color color) {
    Color previous = LineGizmos::color;
    LineGizmos::color = color;
    LineGizmos::DrawLine(from, to);
    Vec3 direction = to - from;
    float length = glm::length(direction);
    direction = length > 0.00001f ? direction / length : Vec3(0);
    Quat look = Math::LookRotation(direction);
    for (float yaw : {200.0f, 160.0f}) {
        Vec3 head = look * Math::Euler(0, yaw, 0) * Math::kForward;
        LineGizmos::DrawLine(to, to + head * 0.25f);
    }
    LineGizmos::color = previous;
}

void GizmosExtension::DrawSphereCast(Vec3 from, Vec3 to, float radius, Color color) {
    Color previous = LineGizmos::color;
    LineGizmos::color = color;
    LineGizmos::DrawWireSphere(from, radius);
    LineGizmos::DrawWireSphere(to, radius);
    LineGizmos::color = previous;
    DrawArrow(from, to, color);
}

void GizmosExtension::DrawBoxCast(Vec3 from, Vec3 to, Vec3 size, Quat rotation, Color color) {
    DrawCube(from, size, rotation, color, true);
    DrawCube(to, size, rotation, color, true);
    DrawArrow(from, to, color);
}

void GizmosExtension::DrawCube(Vec3 position, Vec3 size, Quat rotation, Color color, bool wireframe) {
    Mat4 previousMatrix = LineGizmos::matrix;
    Color previousColor = LineGizmos::color;
    LineGizmos::matrix = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
    LineGizmos::color = color;
    if (wireframe) {
        LineGizmos::DrawWireCube(Vec3(0), size);
    } else {
        LineGizmos::DrawCube(Vec3(0), size);
    }
    LineGizmos::matrix = previousMatrix;
    LineGizmos::color = previousColor;
}

}  // namespace clackrun
