#include "engine/physics/CharacterMotor.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace clackrun {

namespace {

constexpr glm::vec3 kUp{0, 1, 0};
// A move is cut into segments no longer than this many radii, so steps and
// slides are judged often enough even at full speed.
constexpr float kSegmentRadii = 1.0f;
constexpr int kMaxSegments = 64;
constexpr int kSlideIterations = 5;

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0, v.z};
}

CharacterSettings Sane(CharacterSettings s) {
    s.radius = std::max(s.radius, 0.001f);
    s.height = std::max(s.height, 2 * s.radius);
    s.skinWidth = std::max(s.skinWidth, 0.0001f);
    s.stepOffset = std::max(s.stepOffset, 0.0f);
    s.slopeLimit = std::clamp(s.slopeLimit, 0.0f, 90.0f);
    return s;
}

}  // namespace

CharacterMotor::CharacterMotor(PhysicsWorld& world, const CharacterSettings& settings, glm::vec3 center)
    : world_(world), settings_(Sane(settings)), center_(center) {
    SetEnabled(true);
}

CharacterMotor::~CharacterMotor() {
    if (body_.IsValid()) world_.RemoveBody(body_);
}

void CharacterMotor::SetEnabled(bool enabled, std::vector<TriggerContact>* endedContacts) {
    enabled_ = enabled;
    if (!enabled) {
        grounded_ = false;
        flags_ = kCollisionNone;
        if (body_.IsValid()) world_.RemoveBody(body_, endedContacts);
        body_ = {};
        return;
    }
    if (body_.IsValid()) return;
    BodyDesc desc;
    desc.shape = ShapeDesc::Capsule(settings_.radius, settings_.height);
    desc.position = center_;
    desc.layer = settings_.layer;
    desc.moving = true;
    desc.user = settings_.user;
    body_ = world_.AddBody(desc);
}

void CharacterMotor::SetSettings(const CharacterSettings& settings) {
    CharacterSettings old = settings_;
    settings_ = Sane(settings);
    if (!body_.IsValid()) return;
    if (settings_.radius != old.radius || settings_.height != old.height) {
        world_.SetShape(body_, ShapeDesc::Capsule(settings_.radius, settings_.height));
    }
    if (settings_.layer != old.layer) world_.SetLayer(body_, settings_.layer);
    world_.SetUser(body_, settings_.user);
}

void CharacterMotor::SetCenter(glm::vec3 center) {
    center_ = center;
    if (body_.IsValid()) world_.SetPose(body_, center_, {1, 0, 0, 0});
}

QueryFilter CharacterMotor::Filter() const {
    QueryFilter f;
    f.layerMask = 0;
    for (int l = 0; l < kLayerCount; ++l) {
        if (world_.LayersCollide(settings_.layer, l)) f.layerMask |= 1u << l;
    }
    f.triggers = TriggerQuery::Ignore;
    f.exclude = body_;
    return f;
}

bool CharacterMotor::Sweep(glm::vec3 dir, float distance, RaycastHit& hit) const {
    return world_.ShapeCast(ShapeDesc::Capsule(settings_.radius, settings_.height), center_, {1, 0, 0, 0}, dir,
                            distance, hit, Filter());
}

bool CharacterMotor::Steep(glm::vec3 normal) const {
    float angle = glm::degrees(std::acos(std::clamp(normal.y, -1.0f, 1.0f)));
    return angle > settings_.slopeLimit + 0.01f;
}

uint8_t CharacterMotor::Classify(const RaycastHit& hit, glm::vec3 centerAtHit) const {
    float half = std::max(0.0f, settings_.height * 0.5f - settings_.radius);
    if (hit.point.y <= centerAtHit.y - half) return kCollidedBelow;
    if (hit.point.y >= centerAtHit.y + half) return kCollidedAbove;
    return kCollidedSides;
}

void CharacterMotor::Depenetrate() {
    // Something moved into the capsule, or it was put inside something: push
    // it out along the contact normals before moving.
    for (int i = 0; i < 4; ++i) {
        auto found = world_.Penetrations(ShapeDesc::Capsule(settings_.radius, settings_.height), center_, {1, 0, 0, 0},
                                         Filter());
        if (found.empty()) return;
        glm::vec3 push(0);
        for (const auto& p : found) push += p.direction * (p.depth + 1e-4f);
        center_ += push;
    }
}

uint8_t CharacterMotor::Move(glm::vec3 delta, float deltaTime) {
    flags_ = kCollisionNone;
    if (!enabled_) {
        grounded_ = false;
        return flags_;
    }
    glm::vec3 start = center_;
    Depenetrate();
    float length = glm::length(delta);
    if (length > 0) {
        int segments = int(std::ceil(length / std::max(0.05f, settings_.radius * kSegmentRadii)));
        segments = std::clamp(segments, 1, kMaxSegments);
        glm::vec3 segment = delta / float(segments);
        bool canStep = grounded_;
        for (int i = 0; i < segments; ++i) {
            uint8_t f = MoveOnce(segment, canStep);
            flags_ |= f;
            canStep = (f & kCollidedBelow) != 0;
        }
    }
    grounded_ = (flags_ & kCollidedBelow) != 0;
    if (deltaTime > 0) velocity_ = (center_ - start) / deltaTime;
    if (body_.IsValid()) world_.SetPose(body_, center_, {1, 0, 0, 0});
    return flags_;
}

uint8_t CharacterMotor::MoveOnce(glm::vec3 delta, bool canStep) {
    const glm::vec3 origin = center_;
    const glm::vec3 side = Flat(delta);
    const float up = std::max(delta.y, 0.0f);
    const float down = std::max(-delta.y, 0.0f);
    const float sideLength = glm::length(side);
    // Lift so the feet clear anything up to the step offset above the ground
    // they rest on (a skin above it).
    const float stepUp = (canStep && sideLength > 0) ? std::max(0.0f, settings_.stepOffset - settings_.skinWidth) : 0;

    uint8_t flags = 0;
    if (up + stepUp > 0) {
        uint8_t f = Slide(kUp * (up + stepUp), false);
        // Only a ceiling that cut the move itself counts; one that only limits the step does not.
        if ((f & kCollidedAbove) && center_.y - origin.y < up) flags |= kCollidedAbove;
    }
    const float climbed = std::max(0.0f, (center_.y - origin.y) - up);
    if (sideLength > 0) flags |= Slide(side, true);
    Landing landing;
    if (down + climbed > 0) flags |= Descend(down + climbed, landing);

    if (stepUp > 0 && landing.hit && StepFailed(landing.at, origin, down, side / sideLength)) {
        // The step went higher than allowed, or onto ground too steep to
        // stand on: walk without it.
        center_ = origin;
        return MoveOnce(delta, false);
    }
    return flags;
}

uint8_t CharacterMotor::Slide(glm::vec3 move, bool walking) {
    uint8_t flags = 0;
    glm::vec3 planes[2];
    int planeCount = 0;
    const float skin = settings_.skinWidth;
    for (int i = 0; i < kSlideIterations; ++i) {
        float length = glm::length(move);
        if (length <= 0) break;
        glm::vec3 dir = move / length;
        RaycastHit hit;
        if (!Sweep(dir, length + skin, hit)) {
            center_ += move;
            break;
        }
        // Stop a skin short of the surface, measured along its normal.
        float approach = std::max(-glm::dot(dir, hit.normal), 0.1f);
        float advance = std::clamp(hit.distance - skin / approach, 0.0f, length);
        uint8_t kind = Classify(hit, center_ + dir * hit.distance);
        center_ += dir * advance;
        glm::vec3 remaining = move * (1 - advance / length);

        glm::vec3 n = hit.normal;
        if (walking && kind == kCollidedBelow) {
            // The lower cap met something. On a ramp its face is what we stand
            // on; on the edge of a box it is the box's side, which must stop us
            // like a wall rather than lift us over.
            glm::vec3 flatDir = Flat(dir);
            if (glm::length(flatDir) < 1e-4f) flatDir = -Flat(n);
            if (glm::length(flatDir) > 1e-4f) {
                flatDir = glm::normalize(flatDir);
                RaycastHit face;
                glm::vec3 from = hit.point - flatDir * 0.05f - kUp * 0.002f;
                glm::vec3 faceNormal = n;
                if (world_.Raycast(from, flatDir, 0.1f, face, Filter())) faceNormal = face.normal;
                glm::vec3 along = remaining - n * glm::dot(remaining, n);
                if ((Steep(faceNormal) || Steep(n)) && along.y > 0 && glm::length(Flat(n)) > 1e-4f) {
                    n = glm::normalize(Flat(n));
                    kind = kCollidedSides;
                }
            }
        }
        flags |= kind;
        remaining -= n * glm::dot(remaining, n);
        for (int p = 0; p < planeCount; ++p) {
            if (glm::dot(remaining, planes[p]) < -1e-6f) {
                // Pinned between two surfaces: only their crease is left.
                glm::vec3 crease = glm::cross(planes[p], n);
                float c = glm::length(crease);
                remaining =
                    (planeCount == 1 && c > 1e-4f) ? crease / c * glm::dot(remaining, crease / c) : glm::vec3(0);
                break;
            }
        }
        if (planeCount < 2) planes[planeCount++] = n;
        move = remaining;
    }
    return flags;
}

uint8_t CharacterMotor::Descend(float distance, Landing& landing) {
    const float skin = settings_.skinWidth;
    // Ground within a skin and a little more counts as stood on, so a tiny
    // downward move still reports it.
    const float reach = skin + std::max(0.002f, skin * 0.5f);
    RaycastHit hit;
    if (!Sweep(-kUp, distance + reach, hit)) {
        center_ -= kUp * distance;
        return 0;
    }
    float advance = std::clamp(hit.distance - skin / std::max(hit.normal.y, 0.1f), 0.0f, distance);
    uint8_t kind = Classify(hit, center_ - kUp * hit.distance);
    center_ -= kUp * advance;
    landing.hit = true;
    landing.at = hit;
    float rest = distance - advance;
    if (rest > 0 && kind == kCollidedBelow && !WalkableLanding(hit, glm::vec3(0))) {
        // Too steep to stand on: what is left of the fall slides down it.
        glm::vec3 along = -kUp * rest;
        along -= hit.normal * glm::dot(along, hit.normal);
        kind |= Slide(along, false);
    }
    return kind;
}

bool CharacterMotor::StepFailed(const RaycastHit& landing, glm::vec3 origin, float down, glm::vec3 sideDir) const {
    // The ground stood on before the move, a skin under the feet. What the
    // step lands on, an edge included, may rise at most the step offset over it.
    float ground = origin.y - settings_.height * 0.5f - settings_.skinWidth;
    if (landing.point.y - ground > settings_.stepOffset + 1e-3f) return true;
    return center_.y > origin.y - down + 1e-4f && !WalkableLanding(landing, sideDir);
}

bool CharacterMotor::WalkableLanding(const RaycastHit& hit, glm::vec3 sideDir) const {
    if (!Steep(hit.normal)) return true;
    // The cap may rest on an edge, whose contact normal leans whatever the
    // ground: judge the face just past the contact instead.
    glm::vec3 into = -Flat(hit.normal);
    if (glm::length(into) > 1e-3f) sideDir = glm::normalize(into);
    RaycastHit face;
    glm::vec3 from = hit.point + sideDir * 0.01f + kUp * 0.05f;
    return world_.Raycast(from, -kUp, 0.1f, face, Filter()) && !Steep(face.normal);
}

}  // namespace clackrun
