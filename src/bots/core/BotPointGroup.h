#pragma once
// A designer's container that lists the bot points under it by type, with
// actions to rescan, sort and clean the lists. Nothing reads it in play.
#include <string>
#include <vector>

#include "bots/core/BotPoint.h"
#include "engine/scene/Component.h"

namespace clackrun {

class BotPointGroup final : public Component {
public:
    static void Describe(Type<BotPointGroup>& type);

    void ScanChildPointsByType();
    // By pointId (the object's name when blank), "_", the object's name; ordinal.
    void SortAllPointLists();
    // Drops missing entries and repeats; the last occurrence of a point stays.
    void RemoveEmptyAndDuplicatePoints();

    bool HasEntry() const { return !entryPoints.empty(); }
    bool HasMove() const { return !movePoints.empty(); }
    bool HasWin() const { return !winPoints.empty(); }
    bool HasTreadmill() const { return !treadmillPoints.empty(); }
    int TotalSpawnCount() const;
    bool HasSpawnEntry() const;

    // A random entry of movePoints, which may be a missing one; throws
    // std::logic_error when the list is empty.
    BotPoint* GetFirstMovePoint() const;
    // The given point's own choices; each throws std::logic_error without one.
    BotPoint& GetNextMovePoint(BotPoint* currentPoint) const;
    BotPoint& GetWinPoint(BotPoint* currentMovePoint) const;
    BotPoint& GetTreadmillPoint(BotPoint* currentMovePoint) const;
    void MarkDirty() {}

    std::string pointGroupId;
    std::vector<Ref<BotPoint>> entryPoints;
    std::vector<Ref<BotPoint>> movePoints;
    std::vector<Ref<BotPoint>> winPoints;
    std::vector<Ref<BotPoint>> treadmillPoints;

private:
    void SortAndClean();
};

}  // namespace clackrun
