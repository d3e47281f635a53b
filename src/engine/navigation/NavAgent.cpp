/*
 * Walks one agent over a Detour navigation mesh. SetDestination projects the goal and marks the
 * path pending; the next Update finds a corridor of polygons and reduces it to corners, and Steer
 * heads for the next corner with limited acceleration while MoveTo keeps the step on the mesh. At
 * an off-mesh link, link_ takes over and Update crosses it or waits for CompleteOffMeshLink. Off a
 * link, position_ and polygon_ have to describe the same place and corridor_ has to start at
 * polygon_, so a move updates them together.
 */
#include "engine/navigation/NavAgent.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/gtc/constants.hpp>

namespace clackrun {

namespace {

constexpr float kNear = 0.001f;     // metres: a corner this close is reached
constexpr int kMaxVisited = 16;     // polygons crossed in one step
constexpr float kLinkReach = 0.1f;  // metres

float* F(glm::vec3& v) {
    return &v.x;
}

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0, v.z};
}

dtQueryFilter Filter(uint32_t areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(uint16_t(areaMask & 0xffffu));
    return f;
}

// The corridor after a move that crossed visited (first = where it began):
// everything up to the last polygon both share is replaced by the walk back
// from where the agent is now. False when they share none.
bool MergeStart(std::vector<uint32_t>& corridor, const dtPolyRef* visited, int count) {
    // Searching from the end keeps as little of the corridor as possible. Corridor 1, 2, 3 with
    // visited 1, 2 becomes 2, 3; with visited 1, 5, a step aside, it becomes 5, 1, 2, 3.
    for (size_t i = corridor.size(); i-- > 0;) {
        for (int j = count; j-- > 0;) {
            if (corridor[i] != visited[j]) continue;
            std::vector<uint32_t> merged;
            for (int k = count - 1; k > j; --k) merged.push_back(visited[k]);
            merged.insert(merged.end(), corridor.begin() + long(i), corridor.end());
            corridor = std::move(merged);
            return true;
        }
    }
    return false;
}

}  // namespace

NavAgent::NavAgent(std::shared_ptr<const NavMesh> mesh) {
    SetMesh(std::move(mesh));
}

// A null mesh leaves the agent without a query. polygon_ is zeroed because a polygon reference
// means nothing in another mesh; Warp finds a new one.
void NavAgent::SetMesh(std::shared_ptr<const NavMesh> mesh) {
    query_ = mesh ? std::make_unique<NavMeshQuery>(std::move(mesh)) : nullptr;
    polygon_ = 0;
    link_ = {};
    velocity_ = desiredVelocity_ = glm::vec3(0);
    ResetPath();
}

const std::shared_ptr<const NavMesh>& NavAgent::Mesh() const {
    static const std::shared_ptr<const NavMesh> kNone;
    return query_ ? query_->Mesh() : kNone;
}

// The old path and link are dropped even on failure, while position_ keeps its old value and
// polygon_ stays 0.
bool NavAgent::Warp(glm::vec3 position) {
    link_ = {};
    velocity_ = desiredVelocity_ = glm::vec3(0);
    ResetPath();
    polygon_ = 0;
    if (!query_) return false;
    std::optional<NavHit> hit = query_->ProjectDestination(position, areaMask);
    if (!hit) hit = query_->SamplePosition(position, query_->Mesh()->AgentShape().height, areaMask);
    if (!hit) return false;
    position_ = hit->position;
    polygon_ = hit->polygon;
    return true;
}

// Only projects the goal; the search waits for the next Update, so several calls between updates
// cost one search. Until then the old corridor remains.
bool NavAgent::SetDestination(glm::vec3 destination) {
    destination_ = destination;
    std::optional<NavHit> hit;
    if (query_ && IsOnNavMesh()) hit = query_->ProjectDestination(destination, areaMask);
    if (!hit) {
        ResetPath();
        status_ = NavPathStatus::Invalid;
        return false;
    }
    target_ = hit->position;
    targetPolygon_ = hit->polygon;
    // The old arrival must not show from here on: the new path replaces it at
    // the next step.
    pending_ = true;
    return true;
}

void NavAgent::ResetPath() {
    hasPath_ = false;
    pending_ = false;
    corridor_.clear();
    corners_.clear();
    cornerLinks_.clear();
    remaining_ = 0;
    status_ = NavPathStatus::Complete;
}

void NavAgent::ComputePath() {
    pending_ = false;
    glm::vec3 reached = target_;
    status_ =
        query_->FindCorridor({position_, 0, polygon_}, {target_, 0, targetPolygon_}, areaMask, corridor_, reached);
    if (status_ == NavPathStatus::Invalid) {
        hasPath_ = false;
        corners_.clear();
        cornerLinks_.clear();
        remaining_ = 0;
        return;
    }
    // If FindCorridor ends somewhere other than the goal, corners and remaining_ lead to the point
    // it reached.
    target_ = reached;
    hasPath_ = true;
    RefreshCorners();
}

void NavAgent::RefreshCorners() {
    if (!hasPath_) return;
    query_->Corners(position_, target_, corridor_, corners_, &cornerLinks_);
    remaining_ = 0;
    for (size_t i = 1; i < corners_.size(); ++i) remaining_ += glm::distance(corners_[i - 1], corners_[i]);
}

void NavAgent::Update(float dt) {
    if (!query_ || !IsOnNavMesh() || dt <= 0) return;
    if (link_.valid) {
        if (autoTraverseOffMeshLink && !stopped_) {
            CrossLink(dt);
        } else {
            velocity_ = desiredVelocity_ = glm::vec3(0);
        }
        return;
    }
    if (pending_) ComputePath();
    Steer(dt);
}

void NavAgent::Steer(float dt) {
    glm::vec3 step(0);
    desiredVelocity_ = glm::vec3(0);
    bool following = hasPath_ && !stopped_ && corners_.size() >= 2;
    // A link is taken from this close, metres: steering with limited
    // acceleration may pass beside its start point rather than through it.
    float linkReach = kLinkReach + speed * dt;
    if (following && TryStartLink(linkReach)) return;
    if (following) {
        // Corner 0 is the start, so steering aims at 1 or later. Corners already reached are
        // skipped because they give no usable direction; the last one is kept.
        size_t next = 1;
        while (next + 1 < corners_.size() && glm::length(Flat(corners_[next] - position_)) <= kNear) ++next;
        glm::vec3 toCorner = Flat(corners_[next] - position_);
        float cornerDistance = glm::length(toCorner);
        glm::vec3 dir = cornerDistance > 0 ? toCorner / cornerDistance : glm::vec3(0);
        bool lastLeg = next + 1 == corners_.size();
        float toStop = remaining_ - stoppingDistance;
        if (toStop <= kNear) {
            // Within the stopping distance: rest here.
            velocity_ = autoBraking ? velocity_ : glm::vec3(0);
            following = false;
        } else {
            float wanted = speed;
            // From v² = 2ad, the top speed that can still brake in the distance left: with
            // acceleration 8 and 1 m to go, 4 m/s.
            if (autoBraking && acceleration > 0) wanted = std::min(wanted, std::sqrt(2 * acceleration * toStop));
            desiredVelocity_ = dir * wanted;
            glm::vec3 change = desiredVelocity_ - Flat(velocity_);
            float most = acceleration * dt;
            if (glm::length(change) > most) change = glm::normalize(change) * most;
            velocity_ = Flat(velocity_) + change;
            step = velocity_ * dt;
            float len = glm::length(step);
            // remaining_ counts height while cornerDistance is flat, so on a slope toStop can be
            // the larger; the min below keeps the step from passing the corner.
            if (lastLeg && len >= toStop) {
                // Coming to the stop this step: land on it at rest.
                step = dir * std::min(toStop, cornerDistance);
                velocity_ = glm::vec3(0);
            } else if (cornerLinks_[next] && len >= cornerDistance) {
                // Lands on the link's start rather than past it, so the TryStartLink after the
                // move can take the link.
                step = toCorner;
            }
            Turn(glm::length(desiredVelocity_) > 1e-4f ? desiredVelocity_ : velocity_, dt);
        }
    }
    if (!following) {
        // No path, stopped or arrived: brake to rest.
        glm::vec3 v = Flat(velocity_);
        float slow = acceleration * dt;
        float len = glm::length(v);
        // The first test also catches a zero length before the division. At 3 m/s with slow 0.5
        // the scale is 2.5 / 3; without acceleration the agent stops at once.
        velocity_ = len <= slow || acceleration <= 0 ? glm::vec3(0) : v * ((len - slow) / len);
        step = velocity_ * dt;
    }
    if (glm::length(step) > 0) {
        glm::vec3 before = position_;
        MoveTo(position_ + step);
        // Includes the climb, so velocity_ can gain a vertical part; that is why it is flattened
        // before steering uses it.
        glm::vec3 moved = position_ - before;
        // Report what the mesh allowed: sliding along an edge is slower.
        if (glm::length(velocity_) > 0) velocity_ = moved / dt;
    }
    RefreshCorners();
    if (following) TryStartLink(kLinkReach);
}

bool NavAgent::TryStartLink(float reach) {
    // The link's start may be the next corner or, when the agent already stands on it, corner 0.
    // The result is true also when StartLink had to search a new path instead.
    for (size_t k = 0; k < 2 && k < corners_.size(); ++k) {
        if (cornerLinks_[k] && glm::length(Flat(corners_[k] - position_)) <= reach) {
            StartLink(k);
            return true;
        }
    }
    return false;
}

void NavAgent::MoveTo(glm::vec3 target) {
    dtQueryFilter filter = Filter(areaMask);
    dtPolyRef visited[kMaxVisited];
    int count = 0;
    glm::vec3 result = position_;
    dtNavMeshQuery* q = query_->Detour();
    if (dtStatusFailed(
            q->moveAlongSurface(polygon_, F(position_), F(target), &filter, F(result), visited, &count, kMaxVisited)) ||
        count == 0) {
        return;
    }
    polygon_ = visited[count - 1];
    q->getPolyHeight(polygon_, F(result), &result.y);
    position_ = result;
    if (hasPath_ && !MergeStart(corridor_, visited, count)) {
        // Pushed off the corridor: find a new one from here.
        ComputePath();
    }
}

void NavAgent::Turn(glm::vec3 direction, float dt) {
    direction = Flat(direction);
    if (glm::length(direction) <= 1e-4f) return;
    glm::vec3 forward = rotation_ * glm::vec3(0, 0, 1);
    float current = std::atan2(forward.x, forward.z);
    float wanted = std::atan2(direction.x, direction.z);
    // Wraps to the shorter way round: from 170 to -170 degrees is -340, which becomes +20.
    float delta = std::remainder(wanted - current, glm::two_pi<float>());
    float most = glm::radians(angularSpeed) * dt;
    float turn = std::clamp(delta, -most, most);
    rotation_ = glm::angleAxis(current + turn, glm::vec3(0, 1, 0));
}

void NavAgent::StartLink(size_t cornerIndex) {
    dtPolyRef linkRef = cornerLinks_[cornerIndex];
    auto it = std::find(corridor_.begin(), corridor_.end(), linkRef);
    if (it == corridor_.end() || it + 1 == corridor_.end()) {
        ComputePath();
        return;
    }
    // Detour tells the link's direction from the polygon it is entered from, which decides which
    // end is start.
    dtPolyRef before = it == corridor_.begin() ? polygon_ : *(it - 1);
    const dtNavMesh* nav = query_->Mesh()->Detour();
    glm::vec3 start, end;
    if (dtStatusFailed(nav->getOffMeshConnectionPolyEndPoints(before, linkRef, F(start), F(end)))) {
        ComputePath();
        return;
    }
    const dtOffMeshConnection* con = nav->getOffMeshConnectionByRef(linkRef);
    link_ = {true, start, end, con ? con->userId : 0};
    // Read before the erase, which invalidates the iterator. The corridor then begins at the
    // landing polygon.
    linkLanding_ = *(it + 1);
    corridor_.erase(corridor_.begin(), it + 1);
    position_ = start;
    desiredVelocity_ = glm::vec3(0);
    if (!autoTraverseOffMeshLink) velocity_ = glm::vec3(0);
    // The rest of the path, as it will be from the far end.
    query_->Corners(end, target_, corridor_, corners_, &cornerLinks_);
    remaining_ = glm::distance(start, end);
    for (size_t i = 1; i < corners_.size(); ++i) remaining_ += glm::distance(corners_[i - 1], corners_[i]);
}

// Moves in a straight line at full speed, without the mesh or the acceleration limit; corners_
// already holds the path from the far end.
void NavAgent::CrossLink(float dt) {
    glm::vec3 to = link_.endPos - position_;
    float distance = glm::length(to);
    float step = speed * dt;
    // Also catches a distance of zero before the division. What is left of the step isn't carried
    // on.
    if (step >= distance) {
        CompleteOffMeshLink();
        return;
    }
    glm::vec3 dir = to / distance;
    position_ += dir * step;
    velocity_ = desiredVelocity_ = dir * speed;
    Turn(dir, dt);
    remaining_ = distance - step;
    for (size_t i = 1; i < corners_.size(); ++i) remaining_ += glm::distance(corners_[i - 1], corners_[i]);
}

void NavAgent::CompleteOffMeshLink() {
    if (!link_.valid) return;
    position_ = link_.endPos;
    polygon_ = linkLanding_;
    link_ = {};
    if (!polygon_ && !Warp(position_)) return;
    query_->Detour()->getPolyHeight(polygon_, F(position_), &position_.y);
    // Serves a destination set during the crossing, now that polygon_ is valid again.
    if (pending_) {
        ComputePath();
    } else {
        RefreshCorners();
    }
}

void NavAgent::SetNextPosition(glm::vec3 position) {
    if (!query_ || !IsOnNavMesh()) return;
    if (link_.valid) {
        position_ = position;
        return;
    }
    MoveTo(position);
    RefreshCorners();
}

}  // namespace clackrun
