#pragma once
// A doorway to another world scene: walking in loads the target world. A
// portal may be locked behind a speed level; it unlocks for good when the
// player reaches the level or pays for it with rewarded ads, and the unlock is
// kept in the save by portal id. An unlock may also grant progress (a rebirth
// milestone, a highest level, and for an ads unlock a current level); these are
// applied again whenever the saved state is read, so they cannot be lost.
//
// A portal binds to the save and speed services while enabled and ignores the
// player while unbound. Lives with its world scene.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "player/IEntityEnter.h"

namespace clackrun {

struct SaveData;
class SaveSystem;
class SceneObject;
class SpeedSystem;

class WorldPortal final : public Component, public IEntityEnter {
public:
    static void Describe(Type<WorldPortal>& type);

    // Trimmed; empty for blank.
    std::string PortalId() const;
    std::string TargetScene() const;
    int RequiredLevel() const { return requiredLevel > 0 ? requiredLevel : 0; }
    bool IsUnlocked() const { return isUnlocked; }
    bool IsInitialized() const { return initialized; }
    bool IsRequested() const { return requested; }

    // Permanently opens the portal, writes the save at once and grants the
    // rewards; true when it is open afterwards.
    bool Unlock(const std::string& source);
    bool UnlockByAds() { return Unlock("ads"); }
    void OnEntityEnter(SceneObject& entity) override;
    // Raises the numbers to their floors and trims the texts, as a designer's tool would.
    void Tidy();

    // With the new unlocked state, whenever it changes.
    Event<bool> UnlockChanged;

    std::string portalId;
    std::string targetScene;             // a world scene of the build
    int requiredLevel = 0;               // 0 or less: always open
    Ref<SceneObject> requiredLevelText;  // shown exactly while locked
    bool isUnlocked = false;
    std::string minimumRebirthMilestoneId;
    int minimumHighestLevel = 0;
    int minimumCurrentLevelOnAdsUnlock = 0;
    bool debugLog = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool Bind();
    void OnSaveDataChanged(SaveData& data);
    void OnLevelChanged(int level);
    void ApplySavedState(const SaveData* data);
    void TryLevelUnlock(int level);
    void SetUnlocked(bool unlocked);
    void ApplyPersistentRewards();
    void RefreshRequirementView();

    Ref<SaveSystem> saveSystem;
    Ref<SpeedSystem> speedSystem;
    bool requested = false;
    bool initialized = false;
};

}  // namespace clackrun
