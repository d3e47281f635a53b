#pragma once
// One waypoint of the bots' graph, placed by a designer. Bots are born at
// Entry points, walk from Move point to Move point, may detour to a Treadmill
// point and end their life at a Win point. Each point links onward through
// three lists (missing entries are skipped) and spreads its visitors over a
// small area around itself. Enabled points are listed class-wide, in the order
// they were enabled; Entry points (as typed when enabled) in a list of their own.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace clackrun {

enum class BotPointType : int32_t { Move = 0, Entry = 1, Win = 2, Treadmill = 3 };
enum class BotPointAreaShape : int32_t { Radius = 0, Box = 1 };

class BotPoint final : public Component {
public:
    static constexpr int PositionSampleAttempts = 8;
    static constexpr float NavMeshProjectionDistance = 2.5f;  // metres

    static void Describe(Type<BotPoint>& type);
    ~BotPoint() override { UnregisterActivePoint(); }

    void OnEnable() override { RegisterActivePoint(); }
    void OnDisable() override { UnregisterActivePoint(); }

    BotPointType PointType() const { return pointType; }
    const std::string& PointId() const { return pointId; }
    glm::vec3 Position() const;
    const std::vector<Ref<BotPoint>>& NextMovePoints() const { return nextMovePoints; }
    const std::vector<Ref<BotPoint>>& NextWinPoints() const { return nextWinPoints; }
    const std::vector<Ref<BotPoint>>& NextTreadmillPoints() const { return nextTreadmillPoints; }
    // The bots the spawner keeps alive from here: only Entry points have any.
    int SpawnCount() const;
    bool HasNextMovePoint() const { return HasValidPoint(nextMovePoints); }
    bool HasNextWinPoint() const { return HasValidPoint(nextWinPoints); }
    bool HasNextTreadmillPoint() const { return HasValidPoint(nextTreadmillPoints); }

    static const std::vector<BotPoint*>& ActivePoints() { return Registry(false); }
    static const std::vector<BotPoint*>& ActiveEntryPoints() { return Registry(true); }

    // A place on the navigation mesh inside the area; throws std::logic_error
    // when neither the area nor the point itself is within reach of the mesh.
    glm::vec3 GetPosition() const;
    // Each throws std::logic_error when its list holds no present point.
    BotPoint& GetNextMovePoint() const { return GetRandomPoint(nextMovePoints, "Next Move Points"); }
    BotPoint& GetNextWinPoint() const { return GetRandomPoint(nextWinPoints, "Next Win Points"); }
    BotPoint& GetNextTreadmillPoint() const { return GetRandomPoint(nextTreadmillPoints, "Next Treadmill Points"); }
    // One random place in the area, not projected onto the mesh.
    glm::vec3 GetRandomCandidatePosition() const;

    static bool HasValidPoint(const std::vector<Ref<BotPoint>>& list);
    void RegisterActivePoint();
    void UnregisterActivePoint();

    BotPointType pointType = BotPointType::Move;
    std::string pointId;  // a designer's label; the group sorts by it
    BotPointAreaShape areaShape = BotPointAreaShape::Radius;
    float randomRadius = 0.15f;     // metres
    glm::vec2 randomBoxSize{1, 1};  // metres along world X and Z, not turned with the point
    int spawnCount = 1;             // Entry points only
    std::vector<Ref<BotPoint>> nextMovePoints;
    std::vector<Ref<BotPoint>> nextWinPoints;
    std::vector<Ref<BotPoint>> nextTreadmillPoints;
    bool drawDebug = true;  // display settings for the editor
    float linkLineThickness = 4;
    bool drawLabel = true;

private:
    static std::vector<BotPoint*>& Registry(bool entries);
    BotPoint& GetRandomPoint(const std::vector<Ref<BotPoint>>& list, const char* fieldName) const;
};

}  // namespace clackrun
