#pragma once
// What the player needs of the world's speed and stage services, as narrow
// interfaces the services implement. The player holds them by Ref, so a
// service that goes with its world simply reads as none.
#include <string>

#include "engine/core/Event.h"

namespace clackrun {

class StageDefinition;

// The world's speed gain loop: told whether the player moves for speed.
class IPlayerMoveListener {
public:
    virtual ~IPlayerMoveListener() = default;
    virtual void SetMovingActive(bool moving) = 0;
};

// The world's stage tracking, as the player's damage receiver asks it.
class IPlayerStageTracker {
public:
    virtual ~IPlayerStageTracker() = default;
    // Marks the player dead and records the death stage; called before anyone else hears of it.
    virtual void NotifyPlayerKilled() = 0;
    virtual bool HasCurrentStage() const = 0;
    virtual StageDefinition* CurrentStage() const = 0;  // none without a current stage
    virtual std::string CurrentStageId() const = 0;     // empty without a current stage
    virtual int CurrentStageIndex() const = 0;          // read only while HasCurrentStage
    virtual bool IsPlayerInSafeZone() const = 0;
};

}  // namespace clackrun
