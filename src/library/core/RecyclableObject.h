#pragma once
// A component that the shared pool hands out and takes back instead of the
// object being made and destroyed each time. Subclasses reset their own state
// in OnSpawn or OnRecycled; the pool resets only placement.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace clackrun {

class RecyclableObject : public Component {
public:
    static void Describe(Type<RecyclableObject>& type);

    // Runs each time the pool hands the object out; starts the auto-recycle wait.
    virtual void OnSpawn();
    // Runs each time it goes back.
    virtual void OnRecycled() {}

    // Back to the pool: flagged, deactivated, moved under the pool and queued;
    // then OnRecycled and OnRecycleEvent, whose subscribers are all dropped after.
    // Nothing happens while it is already in the pool.
    void Recycle();
    void SetPoolName(std::string name) { poolName = std::move(name); }
    // poolName when set, else the object's own name.
    std::string PoolName() const;

    bool isAutoRecycle = false;  // go back by itself timeAutoRecycle after each spawn
    bool unscaledTime = false;   // count that delay in real time
    float timeAutoRecycle = 0;   // seconds
    std::string poolName;
    bool IsInPool = false;
    // One-shot: cleared after each return.
    Event<RecyclableObject&> OnRecycleEvent;

private:
    Routine AutoRecycle();
};

}  // namespace clackrun
