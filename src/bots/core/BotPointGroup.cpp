/*
 * Sorts the points under one object into four lists by type, keeps those lists tidy and answers
 * questions about them. A scan refills the lists, then orders them, then drops gaps and repeats.
 * The calls for a next, win or treadmill point don't use the lists at all: they pass the choice to
 * the given point's own links.
 */
#include "BotPointGroup.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

namespace {

// A point with id "p2" on object "Gate" gives "p2_Gate"; with a blank id it gives "Gate_Gate". A
// missing point gives an empty key, which sorts ahead of the rest because a present point's key
// holds at least the "_". The order is by character, so "p10_Gate" comes before "p2_Gate".
std::string SortKey(const Ref<BotPoint>& ref) {
    const BotPoint* p = ref.Get();
    if (!p) return {};
    const std::string& name = p->Owner().Name();
    const std::string& id = p->pointId.empty() ? name : p->pointId;
    return id + "_" + name;
}

}  // namespace

void BotPointGroup::Describe(Type<BotPointGroup>& type) {
    type.Base<Component>()
        .Field("pointGroupId", &BotPointGroup::pointGroupId)
        .FormerName("routeId")
        .Field("entryPoints", &BotPointGroup::entryPoints)
        .Field("movePoints", &BotPointGroup::movePoints)
        .FormerName("goalPoints")
        .Field("winPoints", &BotPointGroup::winPoints)
        .Field("treadmillPoints", &BotPointGroup::treadmillPoints)
        .Action("Scan Child Points By Type", &BotPointGroup::ScanChildPointsByType)
        .Action("Sort Points By Id Then Name", &BotPointGroup::SortAllPointLists)
        .Action("Remove Empty And Duplicate Points", &BotPointGroup::RemoveEmptyAndDuplicatePoints);
}

// Replaces all four lists, so entries put in by hand are lost unless the scan finds them again.
void BotPointGroup::ScanChildPointsByType() {
    entryPoints.clear();
    movePoints.clear();
    winPoints.clear();
    treadmillPoints.clear();
    std::vector<BotPoint*> found;
    Owner().GetComponentsInChildren(found, true);
    for (BotPoint* p : found) {
        switch (p->pointType) {
            case BotPointType::Treadmill:
                treadmillPoints.emplace_back(p);
                break;
            case BotPointType::Win:
                winPoints.emplace_back(p);
                break;
            case BotPointType::Entry:
                entryPoints.emplace_back(p);
                break;
            // Takes Move points and also any type value without a case of its own, so no found
            // point is dropped.
            default:
                movePoints.emplace_back(p);
                break;
        }
    }
    SortAndClean();
    MarkDirty();
}

void BotPointGroup::SortAndClean() {
    SortAllPointLists();
    RemoveEmptyAndDuplicatePoints();
}

void BotPointGroup::SortAllPointLists() {
    for (auto* list : {&entryPoints, &movePoints, &winPoints, &treadmillPoints}) {
        // A stable sort leaves points with equal keys in their earlier order, so sorting again
        // changes nothing.
        std::stable_sort(list->begin(), list->end(),
                         [](const Ref<BotPoint>& a, const Ref<BotPoint>& b) { return SortKey(a) < SortKey(b); });
    }
    MarkDirty();
}

// Each list has its own set of seen points, so a point that stands in two lists stays in both.
void BotPointGroup::RemoveEmptyAndDuplicatePoints() {
    for (auto* list : {&entryPoints, &movePoints, &winPoints, &treadmillPoints}) {
        std::unordered_set<const BotPoint*> seen;
        // Going from the back keeps the indices still to be visited valid after an erase, and
        // makes the last repeat the one that stays: [A, B, A] becomes [B, A].
        for (int i = static_cast<int>(list->size()) - 1; i >= 0; --i) {
            const BotPoint* p = (*list)[i].Get();
            if (!p || !seen.insert(p).second) list->erase(list->begin() + i);
        }
    }
    MarkDirty();
}

// A point listed twice is counted twice, so clean the lists before relying on the sum. A listed
// point that is no longer an Entry adds 0.
int BotPointGroup::TotalSpawnCount() const {
    int total = 0;
    for (const Ref<BotPoint>& p : entryPoints) {
        if (p) total += p->SpawnCount();
    }
    return total;
}

bool BotPointGroup::HasSpawnEntry() const {
    // The type is checked again because it may have changed since the point was listed.
    return std::any_of(entryPoints.begin(), entryPoints.end(), [](const Ref<BotPoint>& p) {
        return p && p->pointType == BotPointType::Entry && p->spawnCount > 0;
    });
}

BotPoint* BotPointGroup::GetFirstMovePoint() const {
    if (movePoints.empty()) {
        throw std::logic_error(fmt::format("BotPointGroup '{}' has no valid {}.", Owner().Name(), "Move Points"));
    }
    // Gaps are not skipped here, so the result can be null. Passing that null to one of the three
    // calls below makes them throw.
    return movePoints[Random::Range(0, static_cast<int>(movePoints.size()))].Get();
}

BotPoint& BotPointGroup::GetNextMovePoint(BotPoint* currentPoint) const {
    if (!currentPoint) {
        throw std::logic_error(fmt::format(
            "BotPointGroup '{}' cannot get next move point because current point is missing.", Owner().Name()));
    }
    // Two failures look different to the caller: a null point is reported with the group's name,
    // an empty choice with the point's name.
    return currentPoint->GetNextMovePoint();
}

BotPoint& BotPointGroup::GetWinPoint(BotPoint* currentMovePoint) const {
    if (!currentMovePoint) {
        throw std::logic_error(fmt::format(
            "BotPointGroup '{}' cannot get win point because current move point is missing.", Owner().Name()));
    }
    return currentMovePoint->GetNextWinPoint();
}

BotPoint& BotPointGroup::GetTreadmillPoint(BotPoint* currentMovePoint) const {
    if (!currentMovePoint) {
        throw std::logic_error(fmt::format(
            "BotPointGroup '{}' cannot get treadmill point because current move point is missing.", Owner().Name()));
    }
    return currentMovePoint->GetNextTreadmillPoint();
}

}  // namespace clackrun
