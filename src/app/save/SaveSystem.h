#pragma once
// Owner of the one SaveData document. It loads the document from the
// preference store when it is created (in the boot scene, on a kept object),
// repairs and migrates it, and writes it back at the end of the frame that
// changed it, on pause, focus loss and quit, and when asked (before a world
// load). Services edit their section of Data() in place and call MarkDirty;
// nothing else writes the document to the store.
//
// All a frame changes reaches the file in one write at the frame's end, so a
// purchase (Wins spent, item owned) is never stored half made, and what the
// player saw in the last whole frame survives the process being killed.
//
// A write that fails is logged and retried autoSaveInterval later; it never
// throws into the caller. Stored text that cannot be read is copied to the key
// plus ".unreadable" before a fresh document replaces it.
#include <string>

#include "app/save/SaveData.h"
#include "engine/core/Event.h"
#include "library/core/Singleton.h"

namespace clackrun {

class SaveSystem final : public Singleton<SaveSystem> {
public:
    static void Describe(Type<SaveSystem>& type);

    static constexpr const char* kUnreadableSuffix = ".unreadable";

    SaveData& Data() { return data_; }
    bool IsLoaded() const { return isLoaded_; }
    bool IsDirty() const { return isDirty_; }
    const std::string& PlayerPrefsKey() const { return playerPrefsKey; }
    // Real time, seconds, at which a dirty document is written next.
    double NextAutoSaveTime() const { return nextAutoSaveTime_; }

    void Load();
    void LoadNow() { Load(); }
    // Loads on first use; afterwards repairs the document in place.
    void EnsureLoaded();
    // Raises DataChanged before the caller changes anything.
    SaveData& GetDataForWrite();
    void MarkDirty();
    // Inside a frame the write waits for the frame's end; outside one it is made now.
    void SaveIfDirty();
    // True when the document reached the store's file.
    bool Save();
    bool SaveNow() { return Save(); }
    void DeleteSave();

    // Repairs and migrations; true when the document changed and should be written.
    static bool EnsureData(SaveData& document);

    Event<SaveData&> Loaded;
    Event<SaveData&> Saved;
    Event<SaveData&> DataChanged;

    std::string playerPrefsKey = "QZL.Save.Primary";
    float autoSaveInterval = 2;  // seconds from a load or a failed write to the next scheduled write
    bool debugLog = false;

    void OnCreate() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
    void OnQuit() override;

private:
    void OnFrameEnd();

    SaveData data_;
    bool isLoaded_ = false;
    bool isDirty_ = false;
    bool isWriting_ = false;
    bool lastWriteFailed_ = false;
    double nextAutoSaveTime_ = 0;  // real time, seconds
};

}  // namespace clackrun
