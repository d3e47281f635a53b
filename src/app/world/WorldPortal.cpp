/*
 * Opens a portal once the player's level reaches a requirement, remembers that in the save
 * document, and loads the target world when the player enters. Enabling it binds the save and
 * speed services, applies the saved state and then tests the current level; afterwards their
 * events repeat those checks. Changes of lock state pass through SetUnlocked, which updates the
 * requirement text and tells listeners. The requested flag keeps one accepted load from being
 * asked for twice.
 */
#include "WorldPortal.h"

#include <algorithm>

#include "app/AppManager.h"
#include "app/save/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/rebirth/RebirthSystem.h"
#include "gameplay/speed/SpeedSystem.h"
#include "player/PlayerController.h"

namespace clackrun {

void WorldPortal::Describe(Type<WorldPortal>& type) {
    type.Base<Component>()
        .Field("portalId", &WorldPortal::portalId)
        .Field("targetScene", &WorldPortal::targetScene)
        .Field("requiredLevel", &WorldPortal::requiredLevel)
        .Field("requiredLevelText", &WorldPortal::requiredLevelText)
        .Field("isUnlocked", &WorldPortal::isUnlocked)
        .Field("minimumRebirthMilestoneId", &WorldPortal::minimumRebirthMilestoneId)
        .Field("minimumHighestLevel", &WorldPortal::minimumHighestLevel)
        .Field("minimumCurrentLevelOnAdsUnlock", &WorldPortal::minimumCurrentLevelOnAdsUnlock)
        .Field("debugLog", &WorldPortal::debugLog)
        .Action("Tidy", &WorldPortal::Tidy);
}

std::string WorldPortal::PortalId() const {
    return std::string(Strings::Trim(portalId));
}

std::string WorldPortal::TargetScene() const {
    return std::string(Strings::Trim(targetScene));
}

// Negative levels become 0, which the other methods treat as no requirement or no reward, and the
// ids lose their outer blanks.
void WorldPortal::Tidy() {
    requiredLevel = std::max(requiredLevel, 0);
    minimumHighestLevel = std::max(minimumHighestLevel, 0);
    minimumCurrentLevelOnAdsUnlock = std::max(minimumCurrentLevelOnAdsUnlock, 0);
    portalId = PortalId();
    targetScene = TargetScene();
    minimumRebirthMilestoneId = std::string(Strings::Trim(minimumRebirthMilestoneId));
}

void WorldPortal::OnEnable() {
    requested = false;
    // When binding fails the portal stays inert, as OnEntityEnter ignores everyone until this is
    // true.
    initialized = Bind();
}

void WorldPortal::OnDisable() {
    // Uses the references kept by Bind, so the listeners come off the same objects they were added
    // to.
    if (SaveSystem* save = saveSystem.Get()) save->DataChanged.Remove(*this, &WorldPortal::OnSaveDataChanged);
    if (SpeedSystem* speed = speedSystem.Get()) speed->LevelChanged.Remove(*this, &WorldPortal::OnLevelChanged);
    saveSystem.Reset();
    speedSystem.Reset();
    requested = false;
    initialized = false;
}

bool WorldPortal::Bind() {
    if (TargetScene().empty()) {
        Log::Error("[WorldPortal] Target Scene is required.");
        return false;
    }
    // Only a portal with a level requirement needs an id, because only its unlock is looked up in
    // the save document.
    if (requiredLevel > 0 && PortalId().empty()) {
        Log::Error("[WorldPortal] Portal Id is required for a portal with persistent unlock state.");
        return false;
    }
    SaveSystem* save = SaveSystem::Ins();
    if (!save) {
        Log::Error("[WorldPortal] SaveSystem is required.");
        return false;
    }
    SpeedSystem* speed = SpeedSystem::Ins();
    if (!speed) {
        Log::Error("[WorldPortal] SpeedSystem is required.");
        return false;
    }
    // Kept before the calls below, since Unlock needs the save service and the rewards need the
    // speed service. All checks that can fail come earlier, so a failed Bind leaves no listeners
    // behind.
    saveSystem = save;
    speedSystem = speed;
    save->EnsureLoaded();
    save->DataChanged.AddOnce(*this, &WorldPortal::OnSaveDataChanged);
    speed->LevelChanged.AddOnce(*this, &WorldPortal::OnLevelChanged);
    // The saved state goes first, so a portal unlocked earlier is already open when the level is
    // tested and Unlock is not run again.
    ApplySavedState(&save->Data());
    // Catches a level reached while the portal was disabled and not listening.
    TryLevelUnlock(speed->Level());
    RefreshRequirementView();
    return true;
}

void WorldPortal::OnSaveDataChanged(SaveData& data) {
    requested = false;
    ApplySavedState(&data);
}

void WorldPortal::OnLevelChanged(int level) {
    requested = false;
    TryLevelUnlock(level);
}

// With requiredLevel 0 the portal is open whatever the document holds. With 10 it is open only if
// its id is listed, ignoring case and outer blanks, so a stored " Desert" matches "desert"; null
// data leaves it locked.
void WorldPortal::ApplySavedState(const SaveData* data) {
    bool unlocked = requiredLevel <= 0;
    if (requiredLevel > 0 && data) {
        std::string id = PortalId();
        const std::vector<std::string>& ids = data->worldPortals.unlockedIds;
        unlocked = !id.empty() && std::any_of(ids.begin(), ids.end(), [&](const std::string& stored) {
            return Strings::EqualsIgnoreCase(Strings::Trim(stored), id);
        });
    }
    SetUnlocked(unlocked);
    // Runs each time an open state is applied, not just at the unlock, so saves that already list
    // the portal get the rewards too.
    if (unlocked) ApplyPersistentRewards();
}

void WorldPortal::TryLevelUnlock(int level) {
    // With requiredLevel 25, level 24 only refreshes the text and level 25 unlocks. Falling below
    // 25 later locks nothing, because the saved id decides.
    if (!isUnlocked && requiredLevel > 0 && level >= requiredLevel) {
        Unlock("level");
    } else {
        RefreshRequirementView();
    }
}

// Records the id, opens the portal, grants the rewards and then asks for a save. True means the
// portal is open, also when it already was; false means no bound save service or no id, with
// nothing changed.
bool WorldPortal::Unlock(const std::string& source) {
    if (isUnlocked) return true;
    SaveSystem* save = saveSystem.Get();
    if (!save) {
        Log::Error("[WorldPortal] Cannot unlock because SaveSystem is not bound.");
        return false;
    }
    std::string id = PortalId();
    if (id.empty()) {
        Log::Error("[WorldPortal] Portal Id is required before unlocking.");
        return false;
    }
    save->EnsureLoaded();
    // Edited without GetDataForWrite: its DataChanged would re-read a state without this id.
    std::vector<std::string>& ids = save->Data().worldPortals.unlockedIds;
    bool present = std::any_of(ids.begin(), ids.end(), [&](const std::string& stored) {
        return Strings::EqualsIgnoreCase(Strings::Trim(stored), id);
    });
    // Added before the portal opens and rewards are granted, so a DataChanged raised by those
    // steps already finds the id and does not lock the portal again.
    if (!present) ids.push_back(id);
    SetUnlocked(true);
    ApplyPersistentRewards();
    // Only an unlock from "ads" raises the current level as well, and only here, so loading the
    // saved state later does not repeat it.
    if (Strings::EqualsIgnoreCase(Strings::Trim(source), "ads") && minimumCurrentLevelOnAdsUnlock > 0) {
        if (SpeedSystem* speed = speedSystem.Get()) {
            speed->EnsureMinimumLevel(minimumCurrentLevelOnAdsUnlock);
        } else {
            Log::Error("[WorldPortal] SpeedSystem is required to apply the Ads unlock level reward.");
        }
    }
    // Comes after the rewards, so the id and what the rewards changed in the document can go out
    // in the same write.
    save->MarkDirty();
    save->SaveIfDirty();
    if (debugLog) Log::Info("[WorldPortal] Portal '{}' permanently unlocked by {}.", id, source);
    return true;
}

void WorldPortal::ApplyPersistentRewards() {
    std::string milestone(Strings::Trim(minimumRebirthMilestoneId));
    if (!milestone.empty()) {
        if (RebirthSystem* rebirth = RebirthSystem::Ins()) {
            rebirth->EnsureMinimumMilestone(milestone);
        } else {
            Log::Error("[WorldPortal] RebirthSystem is required to apply the portal unlock reward.");
        }
    }
    if (minimumHighestLevel > 0) {
        if (SpeedSystem* speed = speedSystem.Get()) {
            speed->EnsureHighestLevel(minimumHighestLevel);
        } else {
            Log::Error("[WorldPortal] SpeedSystem is required to apply the portal unlock reward.");
        }
    }
}

void WorldPortal::SetUnlocked(bool unlocked) {
    // The text is refreshed even when nothing changed, as its object may not match the state yet,
    // but listeners hear only real changes.
    if (unlocked == isUnlocked) {
        RefreshRequirementView();
        return;
    }
    isUnlocked = unlocked;
    RefreshRequirementView();
    UnlockChanged.Raise(unlocked);
}

void WorldPortal::RefreshRequirementView() {
    if (SceneObject* text = requiredLevelText.Get()) text->SetActive(!isUnlocked);
}

void WorldPortal::OnEntityEnter(SceneObject& entity) {
    // Ignores entries while unbound or after a load has been accepted; the flag clears on a save
    // change, a level change or re-enabling.
    if (!initialized || requested) return;
    if (!entity.GetComponent<PlayerController>()) {
        Log::Error("[WorldPortal] Entering entity is not the Player root.");
        return;
    }
    if (!isUnlocked) {
        RefreshRequirementView();
        return;
    }
    std::string target = TargetScene();
    if (target.empty()) {
        Log::Error("[WorldPortal] Target Scene is missing.");
        return;
    }
    AppManager* app = AppManager::Ins();
    // An entry during a running transition is dropped, not queued, so the player has to enter
    // again.
    if (!app || !app->IsSceneLoaded() || app->IsTransitionRunning()) return;
    // Keeps the loader's answer: a refused load leaves the flag false and the next entry may try
    // again.
    requested = app->LoadWorld(target);
    if (debugLog && requested) {
        Log::Info("[WorldPortal] Loading World scene '{}' from unlocked portal '{}'.", target, PortalId());
    }
}

}  // namespace clackrun
