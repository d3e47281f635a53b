#pragma once
// Places a world's floor keys from its grids at the first frame, a batch at a
// time, while the static spawning flag is up; world loading waits for that
// flag to go down. Placed keys stay under their grid until the scene unloads.
// Range streaming (Respawn) keeps keys only at the slots near the PlayerHub;
// nothing calls it unless a scene binds it.
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "keycap/spawner/GridParent.h"
#include "keycap/spawner/Keycap.h"
#include "library/core/CooldownTimer.h"
#include "library/core/Singleton.h"

namespace clackrun {

class KeycapSpawner final : public Component {
public:
    static void Describe(Type<KeycapSpawner>& type);
    // Up while a world's keys are being placed. World loading raises it before
    // the scene loads; only the end of IESpawn lowers it.
    static inline bool isSpawning = false;
    static constexpr glm::vec3 kParked{99999, 99999, 99999};  // where streamed-out keys wait

    void OnFirstFrame() override;

    Routine IESpawn();
    void Respawn();
    // The slots within range of the hub, grid by grid in slot order.
    std::vector<const KeycapSlot*> NearPoints() const;

    Ref<Keycap> keycapPrefab;
    std::vector<Ref<GridParent>> grids;
    float range = 20;  // metres, for Respawn
    FixedCooldownTimer timer;

    // Range streaming state; slots are keyed by identity.
    std::vector<Ref<Keycap>> keyPools;
    std::unordered_map<const KeycapSlot*, Ref<Keycap>> activeKeycaps;
    std::deque<Ref<Keycap>> availableKeycaps;
    std::unordered_set<const KeycapSlot*> currentSlotsInRange;
    std::vector<const KeycapSlot*> slotsToRemove;
};

// The point range streaming follows, copied from its transform every frame.
class PlayerHub final : public Singleton<PlayerHub> {
public:
    static void Describe(Type<PlayerHub>& type) { type.Base<Component>(); }
    static inline glm::vec3 position{0};

    void OnFrame() override { position = GetTransform().Position(); }
};

}  // namespace clackrun
