/*
 * Fills the grids with keys in one pass at the first frame, and can separately stream keys around
 * a moving point. In streaming, Respawn asks NearPoints for the wanted slots, moves keys from
 * activeKeycaps to availableKeycaps, then reuses them before spawning more. Slots are tracked by
 * address, so the grids' slot storage must stay put while activeKeycaps refers to it.
 */
#include "keycap/spawner/KeycapSpawner.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "library/core/PoolObjects.h"

namespace clackrun {

void KeycapSpawner::Describe(Type<KeycapSpawner>& type) {
    type.Base<Component>()
        .Field("keycapPrefab", &KeycapSpawner::keycapPrefab)
        .Field("grids", &KeycapSpawner::grids)
        .Field("range", &KeycapSpawner::range)
        .Field("timer", &KeycapSpawner::timer)
        .Action("Respawn", &KeycapSpawner::Respawn);
}

void KeycapSpawner::OnFirstFrame() {
    StartRoutine(IESpawn());
}

Routine KeycapSpawner::IESpawn() {
    isSpawning = true;
    if (const Keycap* prefab = keycapPrefab.Get()) {
        for (Ref<GridParent> grid : grids) {
            // Each grid finishes before the next begins, so isSpawning stays up until the last one
            // is done.
            if (GridParent* g = grid.Get()) co_await g->IESpawnPrefab(*prefab);
        }
    } else if (!grids.empty()) {
        // Nothing to place, but loading must not wait for ever.
        Log::Error("[KeycapSpawner] Keycap Prefab is required.");
    }
    Log::Info("Spawned");
    isSpawning = false;
}

std::vector<const KeycapSlot*> KeycapSpawner::NearPoints() const {
    std::vector<const KeycapSlot*> near;
    const glm::vec3 centre = PlayerHub::position;
    const float limit = range * range;
    for (const Ref<GridParent>& grid : grids) {
        const GridParent* g = grid.Get();
        if (!g) continue;
        for (const KeycapSlot& slot : g->Slots) {
            glm::vec3 d = slot.position - centre;
            // Comparing squares avoids a root, and the edge is outside: with range 20 the limit is
            // 400, and a slot offset by 12 and 16 gives 144 + 256 = 400, so it is left out.
            if (glm::dot(d, d) < limit) near.push_back(&slot);
        }
    }
    return near;
}

void KeycapSpawner::Respawn() {
    currentSlotsInRange.clear();
    slotsToRemove.clear();
    for (const KeycapSlot* slot : NearPoints()) currentSlotsInRange.insert(slot);
    for (auto& [slot, key] : activeKeycaps) {
        if (!currentSlotsInRange.contains(slot)) slotsToRemove.push_back(slot);
    }
    // Erasing happens here because erasing inside the loop above would invalidate its iterator.
    // Freeing comes before placing so that these keys can be reused in the same call.
    for (const KeycapSlot* slot : slotsToRemove) {
        if (Keycap* key = activeKeycaps[slot].Get()) {
            key->GetTransform().SetPosition(kParked);
            // The key is moved rather than despawned, so its colliders have to be brought along
            // from the old slot.
            key->SettleColliders();
            availableKeycaps.push_back(Ref<Keycap>(*key));
        }
        activeKeycaps.erase(slot);
    }
    const Keycap* prefab = keycapPrefab.Get();
    for (const KeycapSlot* slot : currentSlotsInRange) {
        if (activeKeycaps.contains(slot)) continue;
        Keycap* key = nullptr;
        // A queued reference may have lost its key; such entries are dropped until a live one
        // turns up or the queue is empty.
        while (!key && !availableKeycaps.empty()) {
            key = availableKeycaps.front().Get();
            availableKeycaps.pop_front();
        }
        if (!key) {
            if (!prefab) {
                Log::Error("[KeycapSpawner] Keycap Prefab is required.");
                return;
            }
            key = &PoolObjects::Ins()->Spawn(*prefab, &GetTransform());
            keyPools.push_back(Ref<Keycap>(*key));
        }
        GridParent::PlaceAt(*key, *slot);
        activeKeycaps[slot] = Ref<Keycap>(*key);
    }
}

}  // namespace clackrun
