#pragma once
// The player's whole progress: one document, stored as compact JSON under one
// preference key by SaveSystem. Each service edits its own section in place and
// then marks the save dirty. The JSON keys are the field names below, in this
// order; big amounts are BigNumber save texts ("1.5|1"; zero is "0|0").
//
// The document is replaced as a whole by a load, so pointers into it (such as
// the one GetOrCreateWorld returns) are valid until the next load or until the
// list they point into grows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Type.h"

namespace clackrun {

struct AppProgressSaveDataQZL {
    static void Describe(Type<AppProgressSaveDataQZL>& type);
    std::string lastWorldScene;
    std::string lastWorldId;
};

struct SpeedProgressSaveDataQZL {
    static void Describe(Type<SpeedProgressSaveDataQZL>& type);
    int32_t level = 1;
    int32_t highestLevel = 1;
    std::string currentSpeed = "0|0";  // Speed Points in the level, big-number save text
};

struct EconomySaveDataQZL {
    static void Describe(Type<EconomySaveDataQZL>& type);
    std::string wins = "0|0";  // big-number save text
    int32_t adsCredit = 0;     // kept as read; nothing spends it
    std::string selectedWinsSpeedBonusTierId = "tier_01";
};

struct RebirthSaveDataQZL {
    static void Describe(Type<RebirthSaveDataQZL>& type);
    int32_t rebirthCount = 0;
};

// The old equipment record: read by the trail migration, mirrored by the trail system.
struct EquipmentSaveDataQZL {
    static void Describe(Type<EquipmentSaveDataQZL>& type);
    std::vector<std::string> ownedItemIds;
    std::string equippedTrailId;
    std::string equippedAuraId;  // kept as read
};

struct TrailSaveDataQZL {
    static void Describe(Type<TrailSaveDataQZL>& type);
    std::vector<std::string> ownedTrailIds;
    std::string equippedTrailId;
    bool migratedFromEquipment = false;
};

// Rewarded ads watched toward one shop item; key is a category, ':' and the item id.
struct ShopAdProgressSaveDataQZL {
    static void Describe(Type<ShopAdProgressSaveDataQZL>& type);
    std::string key;
    int32_t watchedAds = 0;
};

struct ShopSaveDataQZL {
    static void Describe(Type<ShopSaveDataQZL>& type);
    std::vector<std::string> ownedSkinIds;
    std::string equippedSkinId;
    std::vector<std::string> ownedSoundIds;
    std::string equippedSoundId;  // may be blank
    std::vector<ShopAdProgressSaveDataQZL> adProgress;
};

struct WorldStageProgressSaveDataQZL {
    static void Describe(Type<WorldStageProgressSaveDataQZL>& type);
    std::string worldId;
    std::string currentStageId;
    std::string lastSafeStageId;
    std::string highestStageId;
    std::vector<std::string> firstReachedStageIds;
};

struct StageProgressSaveDataQZL {
    static void Describe(Type<StageProgressSaveDataQZL>& type);

    // The record whose worldId equals the trimmed id ignoring case; null for a blank id or none.
    WorldStageProgressSaveDataQZL* GetWorld(std::string_view worldId);
    // As GetWorld, appending a new record when there is none; null only for a blank id.
    WorldStageProgressSaveDataQZL* GetOrCreateWorld(std::string_view worldId);

    std::vector<WorldStageProgressSaveDataQZL> worlds;
    // The single-world fields of older documents, read by the migration.
    int32_t currentStageIndex = 1;
    int32_t lastSafeStageIndex = 1;
    int32_t highestStageIndex = 1;
    std::string currentStageId;
    std::string lastSafeStageId;
    std::vector<std::string> firstReachedStageIds;
};

struct TreadmillSaveDataQZL {
    static void Describe(Type<TreadmillSaveDataQZL>& type);
    std::vector<std::string> unlockedIds;  // in unlock order
};

struct WorldPortalSaveDataQZL {
    static void Describe(Type<WorldPortalSaveDataQZL>& type);
    std::vector<std::string> unlockedIds;
};

struct TutorialSaveDataQZL {
    static void Describe(Type<TutorialSaveDataQZL>& type);
    std::vector<std::string> completedSequenceIds;
    std::vector<std::string> completedGuideIds;
    std::string basicPathState;
    bool starterTutorialCompleted = false;
    std::string starterTutorialStepId;
};

struct SettingsSaveDataQZL {
    static void Describe(Type<SettingsSaveDataQZL>& type);
    float fovSetting = 0;  // kept as read
};

struct SaveData {
    static constexpr int32_t kVersion = 8;

    static void Describe(Type<SaveData>& type);

    // Compact JSON, keys in field order.
    std::string ToJson() const;
    // Reads a document: missing keys keep a fresh document's values, unknown keys
    // and values of the wrong kind are skipped. False, with the reason, when the
    // text is not JSON or not an object.
    static bool FromJson(std::string_view text, SaveData& out, std::string& error);

    int32_t version = kVersion;
    std::string lastSavedUtc;  // UTC, ISO 8601 with 7 fractional digits, set by each write
    AppProgressSaveDataQZL app;
    SpeedProgressSaveDataQZL speed;
    EconomySaveDataQZL economy;
    RebirthSaveDataQZL rebirth;
    EquipmentSaveDataQZL equipment;
    TrailSaveDataQZL trails;
    ShopSaveDataQZL shop;
    StageProgressSaveDataQZL stage;
    TreadmillSaveDataQZL treadmills;
    WorldPortalSaveDataQZL worldPortals;
    TutorialSaveDataQZL tutorial;
    SettingsSaveDataQZL settings;
};

}  // namespace clackrun
