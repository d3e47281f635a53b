/*
 * Keeps the class-wide lists of enabled points, picks places on the navigation mesh around a point
 * and chooses the next point from its links. Enabling adds a point to the lists; disabling or
 * destroying it takes it out, which matters because they hold plain pointers. A place is drawn at
 * random in the area and then projected onto the mesh, while a link is drawn at random from a list
 * that may have gaps.
 */
#include "BotPoint.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace clackrun {

void BotPoint::Describe(Type<BotPoint>& type) {
    type.Base<Component>()
        .Field("pointType", &BotPoint::pointType)
        .Field("pointId", &BotPoint::pointId)
        .Field("areaShape", &BotPoint::areaShape)
        .Field("randomRadius", &BotPoint::randomRadius)
        .Field("randomBoxSize", &BotPoint::randomBoxSize)
        .Field("spawnCount", &BotPoint::spawnCount)
        .Field("nextMovePoints", &BotPoint::nextMovePoints)
        .Field("nextWinPoints", &BotPoint::nextWinPoints)
        .Field("nextTreadmillPoints", &BotPoint::nextTreadmillPoints)
        .Field("drawDebug", &BotPoint::drawDebug)
        .Field("linkLineThickness", &BotPoint::linkLineThickness)
        .Field("drawLabel", &BotPoint::drawLabel);
}

// The lists are created on first use, so they exist before any point is added. Callers get the
// live list by reference: enabling or disabling a point while looping over it can invalidate the
// loop's iterators.
std::vector<BotPoint*>& BotPoint::Registry(bool entries) {
    static std::vector<BotPoint*> points;
    static std::vector<BotPoint*> entryPoints;
    return entries ? entryPoints : points;
}

glm::vec3 BotPoint::Position() const {
    return GetTransform().Position();
}

// A negative count is read as 0, so sums over points can't shrink.
int BotPoint::SpawnCount() const {
    return pointType == BotPointType::Entry ? std::max(0, spawnCount) : 0;
}

// Adding twice leaves one entry. The type is read at this moment, so a later change of pointType
// doesn't move the point between lists.
void BotPoint::RegisterActivePoint() {
    auto add = [this](std::vector<BotPoint*>& list) {
        if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    };
    add(Registry(false));
    if (pointType == BotPointType::Entry) add(Registry(true));
}

// Clears both lists whatever the current type, since the type may have changed after the point was
// added. Erasing an absent point does nothing, so the destructor can repeat this after OnDisable.
void BotPoint::UnregisterActivePoint() {
    std::erase(Registry(false), this);
    std::erase(Registry(true), this);
}

glm::vec3 BotPoint::GetPosition() const {
    NavigationSystem& nav = NavigationSystem::Current();
    // Each try draws a new candidate, so an area partly off the mesh can still succeed. The
    // point's own position is tried after all 8 have failed.
    for (int i = 0; i < PositionSampleAttempts; ++i) {
        if (auto hit = nav.SamplePosition(GetRandomCandidatePosition(), NavMeshProjectionDistance))
            return hit->position;
    }
    if (auto hit = nav.SamplePosition(Position(), NavMeshProjectionDistance)) return hit->position;
    throw std::logic_error(fmt::format("BotPoint '{}' is not close enough to the NavMesh.", Owner().Name()));
}

glm::vec3 BotPoint::GetRandomCandidatePosition() const {
    glm::vec3 p = Position();
    if (areaShape == BotPointAreaShape::Box) {
        // The second component of the box size is the depth along Z. A box of 2 by 4 gives x from
        // -1 to 1 and z from -2 to 2; a negative side becomes 0, and the height stays the point's.
        float w = std::max(0.0f, randomBoxSize.x);
        float d = std::max(0.0f, randomBoxSize.y);
        float x = Random::Range(-w * 0.5f, w * 0.5f);
        float z = Random::Range(-d * 0.5f, d * 0.5f);
        return p + glm::vec3(x, 0, z);
    }
    if (randomRadius <= 0) return p;
    Vec2 disc = Random::InsideUnitCircle() * randomRadius;
    return p + glm::vec3(disc.x, 0, disc.y);
}

bool BotPoint::HasValidPoint(const std::vector<Ref<BotPoint>>& list) {
    return std::any_of(list.begin(), list.end(), [](const Ref<BotPoint>& p) { return p.Get() != nullptr; });
}

BotPoint& BotPoint::GetRandomPoint(const std::vector<Ref<BotPoint>>& list, const char* fieldName) const {
    if (!HasValidPoint(list)) {
        throw std::logic_error(fmt::format("BotPoint '{}' has no valid {}.", Owner().Name(), fieldName));
    }
    const int count = static_cast<int>(list.size());
    // The draw is over slots, gaps included, so repeats and gaps shift the odds. In [A, missing,
    // missing, B], slot 0 gives A, while slots 1, 2 and 3 all lead to B.
    BotPoint* pick = list[Random::Range(0, count)].Get();
    // Start at the first entry equal to the pick: every missing entry equals
    // every other, so a missing pick starts at the list's first gap.
    int start = 0;
    while (start < count && list[start].Get() != pick) ++start;
    // Walks on from the start and wraps round at the end. The check above found a present point,
    // so one full turn reaches it.
    for (int step = 0; step < count; ++step) {
        if (BotPoint* p = list[(start + step) % count].Get()) return *p;
    }
    throw std::logic_error(fmt::format("BotPoint '{}' has no valid {}.", Owner().Name(), fieldName));
}

}  // namespace clackrun
