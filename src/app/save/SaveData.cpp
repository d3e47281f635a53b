/*
 * Maps the save document to and from JSON. Each Describe lists a section's fields under their key
 * names, and SaveData's Describe ties the sections into one tree that ToJson writes and FromJson
 * reads. A key string is part of the stored format: if one is renamed, older saves lose that value
 * and take the default, since unknown keys are skipped. Beside this mapping, the stage section
 * finds or adds a world's record by id.
 */
#include "SaveData.h"

#include <nlohmann/json.hpp>

#include "engine/core/RecordJson.h"
#include "engine/core/Strings.h"

namespace clackrun {

namespace {

// Copies the trimmed text into a string of its own; blank input gives an empty one, which the
// callers take as no id.
std::string Normalized(std::string_view id) {
    return std::string(Strings::Trim(id));
}

}  // namespace

void AppProgressSaveDataQZL::Describe(Type<AppProgressSaveDataQZL>& type) {
    type.Field("lastWorldScene", &AppProgressSaveDataQZL::lastWorldScene)
        .Field("lastWorldId", &AppProgressSaveDataQZL::lastWorldId);
}

void SpeedProgressSaveDataQZL::Describe(Type<SpeedProgressSaveDataQZL>& type) {
    type.Field("level", &SpeedProgressSaveDataQZL::level)
        .Field("highestLevel", &SpeedProgressSaveDataQZL::highestLevel)
        .Field("currentSpeed", &SpeedProgressSaveDataQZL::currentSpeed);
}

void EconomySaveDataQZL::Describe(Type<EconomySaveDataQZL>& type) {
    type.Field("wins", &EconomySaveDataQZL::wins)
        .Field("adsCredit", &EconomySaveDataQZL::adsCredit)
        .Field("selectedWinsSpeedBonusTierId", &EconomySaveDataQZL::selectedWinsSpeedBonusTierId);
}

void RebirthSaveDataQZL::Describe(Type<RebirthSaveDataQZL>& type) {
    type.Field("rebirthCount", &RebirthSaveDataQZL::rebirthCount);
}

void EquipmentSaveDataQZL::Describe(Type<EquipmentSaveDataQZL>& type) {
    type.Field("ownedItemIds", &EquipmentSaveDataQZL::ownedItemIds)
        .Field("equippedTrailId", &EquipmentSaveDataQZL::equippedTrailId)
        .Field("equippedAuraId", &EquipmentSaveDataQZL::equippedAuraId);
}

// A document without the migratedFromEquipment key reads it as false, which makes SaveSystem's
// EnsureData run the trail migration on it.
void TrailSaveDataQZL::Describe(Type<TrailSaveDataQZL>& type) {
    type.Field("ownedTrailIds", &TrailSaveDataQZL::ownedTrailIds)
        .Field("equippedTrailId", &TrailSaveDataQZL::equippedTrailId)
        .Field("migratedFromEquipment", &TrailSaveDataQZL::migratedFromEquipment);
}

void ShopAdProgressSaveDataQZL::Describe(Type<ShopAdProgressSaveDataQZL>& type) {
    type.Field("key", &ShopAdProgressSaveDataQZL::key).Field("watchedAds", &ShopAdProgressSaveDataQZL::watchedAds);
}

void ShopSaveDataQZL::Describe(Type<ShopSaveDataQZL>& type) {
    type.Field("ownedSkinIds", &ShopSaveDataQZL::ownedSkinIds)
        .Field("equippedSkinId", &ShopSaveDataQZL::equippedSkinId)
        .Field("ownedSoundIds", &ShopSaveDataQZL::ownedSoundIds)
        .Field("equippedSoundId", &ShopSaveDataQZL::equippedSoundId)
        .Field("adProgress", &ShopSaveDataQZL::adProgress);
}

void WorldStageProgressSaveDataQZL::Describe(Type<WorldStageProgressSaveDataQZL>& type) {
    type.Field("worldId", &WorldStageProgressSaveDataQZL::worldId)
        .Field("currentStageId", &WorldStageProgressSaveDataQZL::currentStageId)
        .Field("lastSafeStageId", &WorldStageProgressSaveDataQZL::lastSafeStageId)
        .Field("highestStageId", &WorldStageProgressSaveDataQZL::highestStageId)
        .Field("firstReachedStageIds", &WorldStageProgressSaveDataQZL::firstReachedStageIds);
}

// The index fields and the single ids stay described so that older documents still load them;
// EnsureData needs them to build the first record in worlds.
void StageProgressSaveDataQZL::Describe(Type<StageProgressSaveDataQZL>& type) {
    type.Field("worlds", &StageProgressSaveDataQZL::worlds)
        .Field("currentStageIndex", &StageProgressSaveDataQZL::currentStageIndex)
        .Field("lastSafeStageIndex", &StageProgressSaveDataQZL::lastSafeStageIndex)
        .Field("highestStageIndex", &StageProgressSaveDataQZL::highestStageIndex)
        .Field("currentStageId", &StageProgressSaveDataQZL::currentStageId)
        .Field("lastSafeStageId", &StageProgressSaveDataQZL::lastSafeStageId)
        .Field("firstReachedStageIds", &StageProgressSaveDataQZL::firstReachedStageIds);
}

// Returns the first match in list order. Only the argument is trimmed, so a stored id with spaces
// around it would not match.
WorldStageProgressSaveDataQZL* StageProgressSaveDataQZL::GetWorld(std::string_view worldId) {
    std::string id = Normalized(worldId);
    if (id.empty()) return nullptr;
    for (WorldStageProgressSaveDataQZL& world : worlds) {
        if (Strings::EqualsIgnoreCase(world.worldId, id)) return &world;
    }
    return nullptr;
}

WorldStageProgressSaveDataQZL* StageProgressSaveDataQZL::GetOrCreateWorld(std::string_view worldId) {
    // The copy is made before the list grows: worldId may point into a record, and emplace_back
    // can move the records and leave such a view dangling.
    std::string id = Normalized(worldId);
    if (id.empty()) return nullptr;
    if (WorldStageProgressSaveDataQZL* found = GetWorld(id)) return found;
    WorldStageProgressSaveDataQZL& made = worlds.emplace_back();
    // Stored trimmed but in the caller's case: " World_02 " is kept as "World_02", and a later
    // "world_02" finds it.
    made.worldId = id;
    return &made;
}

void TreadmillSaveDataQZL::Describe(Type<TreadmillSaveDataQZL>& type) {
    type.Field("unlockedIds", &TreadmillSaveDataQZL::unlockedIds);
}

void WorldPortalSaveDataQZL::Describe(Type<WorldPortalSaveDataQZL>& type) {
    type.Field("unlockedIds", &WorldPortalSaveDataQZL::unlockedIds);
}

void TutorialSaveDataQZL::Describe(Type<TutorialSaveDataQZL>& type) {
    type.Field("completedSequenceIds", &TutorialSaveDataQZL::completedSequenceIds)
        .Field("completedGuideIds", &TutorialSaveDataQZL::completedGuideIds)
        .Field("basicPathState", &TutorialSaveDataQZL::basicPathState)
        .Field("starterTutorialCompleted", &TutorialSaveDataQZL::starterTutorialCompleted)
        .Field("starterTutorialStepId", &TutorialSaveDataQZL::starterTutorialStepId);
}

void SettingsSaveDataQZL::Describe(Type<SettingsSaveDataQZL>& type) {
    type.Field("fovSetting", &SettingsSaveDataQZL::fovSetting);
}

void SaveData::Describe(Type<SaveData>& type) {
    // A document without a version key keeps the fresh value of 8. EnsureData's trail and stage
    // steps test the data itself and not this number, so they still run for it.
    type.Field("version", &SaveData::version)
        .Field("lastSavedUtc", &SaveData::lastSavedUtc)
        .Field("app", &SaveData::app)
        .Field("speed", &SaveData::speed)
        .Field("economy", &SaveData::economy)
        .Field("rebirth", &SaveData::rebirth)
        .Field("equipment", &SaveData::equipment)
        .Field("trails", &SaveData::trails)
        .Field("shop", &SaveData::shop)
        .Field("stage", &SaveData::stage)
        .Field("treadmills", &SaveData::treadmills)
        .Field("worldPortals", &SaveData::worldPortals)
        .Field("tutorial", &SaveData::tutorial)
        .Field("settings", &SaveData::settings);
}

std::string SaveData::ToJson() const {
    // The cast is not checked at run time, so ValueTypeOf must yield a record type for SaveData.
    const auto& type = static_cast<const RecordValueType&>(*ValueTypeOf<SaveData>());
    return RecordJson::Write(type.Info(), this);
}

bool SaveData::FromJson(std::string_view text, SaveData& out, std::string& error) {
    // The false argument turns exceptions off, so bad text comes back as a discarded value. The
    // parsed tree serves only the two checks below; RecordJson::Read is given the text again.
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        error = "not JSON";
        return false;
    }
    if (!parsed.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Reached only after both checks, so a failed call leaves out untouched. The reset makes
    // missing keys take the defaults and not whatever out held before.
    out = SaveData();
    const auto& type = static_cast<const RecordValueType&>(*ValueTypeOf<SaveData>());
    RecordJson::Read(type.Info(), &out, text);
    return true;
}

}  // namespace clackrun
