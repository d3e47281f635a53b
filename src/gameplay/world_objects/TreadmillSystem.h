#pragma once
// Which treadmills the player has unlocked, kept in the save document, and the
// portable belt the HUD's treadmill button summons under the player's feet: a
// copy of the best unlocked treadmill. A persistent service in the boot scene.
// It binds to a world's player, gain loop and summoning root, and binds every
// placed belt of that world's scene. At most one summoned belt exists; it goes
// when the player walks off it, on a new summon, on a teleport, on a world
// (un)binding, and when its data is no longer unlocked.
#include <string>

#include "app/save/SaveSystem.h"
#include "engine/core/Event.h"
#include "gameplay/speed/SpeedGainSystem.h"
#include "gameplay/world_objects/TreadmillData.h"
#include "library/core/Singleton.h"

namespace clackrun {

struct SaveData;
class SceneObject;

class TreadmillSystem final : public Singleton<TreadmillSystem> {
public:
    static void Describe(Type<TreadmillSystem>& type);
    static constexpr const char* LegacyKeyPrefix = "treadmill_unlocked_";

    TreadmillCatalog* Catalog() const { return catalog.Get(); }
    Treadmill* SummonedTreadmill() const { return summonedTreadmill.Get(); }

    bool IsUnlocked(const TreadmillData* data) const;
    void Unlock(TreadmillData* data);
    TreadmillData* GetBestUnlocked() const;
    // True when a belt was placed.
    bool SummonBestUnlocked();
    void SummonFromAction() { SummonBestUnlocked(); }
    void RemoveSummoned();
    void BindWorld(PlayerController* worldPlayer, SpeedGainSystem* worldSpeedGainSystem,
                   SceneObject* worldSummonedRoot);
    void UnbindWorld(PlayerController* worldPlayer, SpeedGainSystem* worldSpeedGainSystem,
                     SceneObject* worldSummonedRoot);

    Event<TreadmillData*, bool> UnlockChanged;

    Ref<TreadmillCatalog> catalog;
    glm::vec3 summonedScale{0.8f};
    bool debugLog = false;

    void OnDestroy() override;

protected:
    void SetUp() override;

private:
    void HandleDataChanged(SaveData& data);
    bool AppendUnlocked(const std::string& id);
    bool ApplyDefaultUnlocks();
    void NotifyAllUnlockStates();
    void HandleSummonedEntered(SceneObject& player);
    void HandleSummonedExited(SceneObject& player);

    Ref<Treadmill> summonedTreadmill;
    Ref<TreadmillData> summonedData;
    bool removingSummoned = false;
    bool summonedPlayerEntered = false;
    Ref<PlayerController> player;
    Ref<SpeedGainSystem> speedGainSystem;
    Ref<SceneObject> summonedRoot;
    Ref<SaveSystem> saveSystem;
    bool handlingChange = false;
};

}  // namespace clackrun
