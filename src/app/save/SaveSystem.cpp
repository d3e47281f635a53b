/*
 * Owns the player's save document: loads it from the preference store, repairs and migrates it,
 * hands it out for editing and writes it back. GetDataForWrite and MarkDirty only set the dirty
 * flag and bring the write time forward; OnFrameEnd then writes, so many edits in one frame share
 * a write. Pausing, losing focus or quitting writes a dirty document at once. A failed write
 * leaves it dirty, to be tried again after autoSaveInterval or at the next edit.
 */
#include "SaveSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/storage/PreferenceStore.h"

namespace clackrun {

namespace {

bool IsBlank(std::string_view text) {
    return Strings::Trim(text).empty();
}

}  // namespace

void SaveSystem::Describe(Type<SaveSystem>& type) {
    type.Base<Component>()
        .Field("playerPrefsKey", &SaveSystem::playerPrefsKey)
        .Field("autoSaveInterval", &SaveSystem::autoSaveInterval)
        .Field("debugLog", &SaveSystem::debugLog)
        .Action("SaveIfDirty", &SaveSystem::SaveIfDirty)
        .Action("LoadNow", &SaveSystem::LoadNow)
        .Action("DeleteSave", &SaveSystem::DeleteSave);
}

void SaveSystem::OnCreate() {
    Singleton<SaveSystem>::OnCreate();
    PreferenceStore::Ticking().Add(*this, &SaveSystem::OnFrameEnd);
    Load();
}

void SaveSystem::Load() {
    PreferenceStore& store = PreferenceStore::Current();
    SaveData loaded;
    try {
        if (store.HasKey(playerPrefsKey)) {
            std::string text = store.GetString(playerPrefsKey);
            std::string error;
            // Blank text counts as no save: it gives a fresh document and no backup.
            if (!IsBlank(text) && !SaveData::FromJson(text, loaded, error)) {
                // Keep what the player had: the fresh document overwrites the key at its first write.
                std::string backup = playerPrefsKey + kUnreadableSuffix;
                store.SetString(backup, text);
                // The backup is flushed now, ahead of the later write that replaces the main key.
                store.Flush();
                Log::Error("[SaveSystem] Cannot read '{}' ({}); kept it as '{}' and started a fresh save.",
                           playerPrefsKey, error, backup);
                loaded = SaveData();
            }
        }
    } catch (const std::exception& e) {
        Log::Error("[SaveSystem] Loading '{}' failed: {}", playerPrefsKey, e.what());
        loaded = SaveData();
    }
    data_ = std::move(loaded);
    bool changed = EnsureData(data_);
    // Set before the events are raised, so a handler that calls MarkDirty finds the document
    // loaded and does not start Load again.
    isLoaded_ = true;
    isDirty_ = changed;
    nextAutoSaveTime_ = Time::RealTime() + autoSaveInterval;
    if (debugLog) Log::Info("[SaveSystem] Loaded '{}'.", playerPrefsKey);
    Loaded.Raise(data_);
    DataChanged.Raise(data_);
}

void SaveSystem::EnsureLoaded() {
    if (!isLoaded_) {
        Load();
        return;
    }
    // Services edit the document in place, so the repairs run again here; on a document already
    // repaired they change nothing.
    EnsureData(data_);
}

SaveData& SaveSystem::GetDataForWrite() {
    EnsureLoaded();
    MarkDirty();
    return data_;
}

void SaveSystem::MarkDirty() {
    EnsureLoaded();
    isDirty_ = true;
    // The frame's end writes it, also after a failed write: the store says the trouble only once.
    nextAutoSaveTime_ = std::min(nextAutoSaveTime_, Time::RealTime());
    DataChanged.Raise(data_);
}

void SaveSystem::SaveIfDirty() {
    if (!isDirty_) return;
    // Inside a frame this only makes the write due, so repeated calls share the one at the frame's
    // end.
    if (IsInFrame()) {
        nextAutoSaveTime_ = std::min(nextAutoSaveTime_, Time::RealTime());
        return;
    }
    Save();
}

bool SaveSystem::Save() {
    EnsureLoaded();
    if (isWriting_) return false;
    isWriting_ = true;
    bool written = false;
    try {
        // Stamped before ToJson, so the stored text carries the time of this write.
        data_.lastSavedUtc = Strings::FormatIsoDate(Time::Now(), 7);
        PreferenceStore& store = PreferenceStore::Current();
        store.SetString(playerPrefsKey, data_.ToJson());
        written = store.Flush();
    } catch (const std::exception& e) {
        Log::Error("[SaveSystem] Writing '{}' failed: {}", playerPrefsKey, e.what());
    }
    isWriting_ = false;
    nextAutoSaveTime_ = Time::RealTime() + autoSaveInterval;
    if (!written) {
        // Stays dirty: the frame check tries again once the interval has passed.
        if (!lastWriteFailed_) Log::Error("[SaveSystem] Could not write '{}'; will retry.", playerPrefsKey);
        lastWriteFailed_ = true;
        return false;
    }
    if (lastWriteFailed_) Log::Info("[SaveSystem] Writing '{}' works again.", playerPrefsKey);
    lastWriteFailed_ = false;
    // Cleared before Saved is raised, so a handler that marks the document dirty again does not
    // have its mark wiped.
    isDirty_ = false;
    if (debugLog) Log::Info("[SaveSystem] Saved '{}'.", playerPrefsKey);
    Saved.Raise(data_);
    return true;
}

void SaveSystem::DeleteSave() {
    PreferenceStore& store = PreferenceStore::Current();
    store.DeleteKey(playerPrefsKey);
    store.Flush();
    data_ = SaveData();
    // A fresh document always changes here, because migratedFromEquipment starts false. It is
    // therefore dirty after a delete, and a later write stores it under the key again.
    bool changed = EnsureData(data_);
    isLoaded_ = true;
    isDirty_ = changed;
    DataChanged.Raise(data_);
    if (debugLog) Log::Info("[SaveSystem] Deleted '{}'.", playerPrefsKey);
}

void SaveSystem::OnFrameEnd() {
    if (isDirty_ && Time::RealTime() >= nextAutoSaveTime_) Save();
}

// Does not wait for nextAutoSaveTime_, since the end of a frame may not come while paused.
void SaveSystem::OnPause(bool paused) {
    if (paused && isDirty_) Save();
}

void SaveSystem::OnFocus(bool focused) {
    if (!focused && isDirty_) Save();
}

void SaveSystem::OnQuit() {
    if (isDirty_) Save();
}

bool SaveSystem::EnsureData(SaveData& d) {
    // Sections and lists are values here, so none can be missing.
    bool changed = false;

    // Trails moved out of the equipment record.
    if (!d.trails.migratedFromEquipment) {
        // Owned ids are copied only into an empty list, so trails already recorded are neither
        // mixed nor replaced.
        if (d.trails.ownedTrailIds.empty() && !d.equipment.ownedItemIds.empty()) {
            d.trails.ownedTrailIds.insert(d.trails.ownedTrailIds.end(), d.equipment.ownedItemIds.begin(),
                                          d.equipment.ownedItemIds.end());
        }
        if (IsBlank(d.trails.equippedTrailId)) d.trails.equippedTrailId = d.equipment.equippedTrailId;
        d.trails.migratedFromEquipment = true;
        d.version = std::max(d.version, 3);
        changed = true;
    }

    // Stage progress moved into per-world records.
    StageProgressSaveDataQZL& stage = d.stage;
    if (stage.worlds.empty() &&
        (stage.highestStageIndex > 1 || !IsBlank(stage.currentStageId) || !stage.firstReachedStageIds.empty())) {
        // The pointer cannot be null, because the id is not blank. The step runs only while worlds
        // is empty, so it overwrites no existing record.
        WorldStageProgressSaveDataQZL& world = *stage.GetOrCreateWorld("world_01");
        world.currentStageId = stage.currentStageId;
        world.lastSafeStageId = stage.lastSafeStageId;
        // The old fields hold no highest stage id, so the current stage stands in for it, or the
        // last safe one when the current is blank.
        world.highestStageId = IsBlank(stage.currentStageId) ? stage.lastSafeStageId : stage.currentStageId;
        world.firstReachedStageIds = stage.firstReachedStageIds;
        d.version = std::max(d.version, 5);
        changed = true;
    }

    int32_t level = std::max(1, d.speed.level);
    // Level 5 with highest 3 gives highest 5; level 0 with highest 0 gives 1 and 1.
    int32_t highest = std::max(level, d.speed.highestLevel);
    if (level != d.speed.level || highest != d.speed.highestLevel) {
        d.speed.level = level;
        d.speed.highestLevel = highest;
        changed = true;
    }

    // The steps above raise the version but never lower it: a version 2 document that needs both
    // migrations goes to 3, 5 and then 8 in one pass, while a version 9 document stays at 9.
    if (d.version <= 7) {
        d.version = SaveData::kVersion;
        changed = true;
    }
    return changed;
}

}  // namespace clackrun
