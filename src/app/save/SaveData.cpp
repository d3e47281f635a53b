#include "SaveData.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

namespace clackrun {

namespace {

using OrderedJson = nlohmann::ordered_json;

OrderedJson WriteValue(const ValueType& type, const void* field);

OrderedJson WriteRecord(const TypeInfo& info, const void* self) {
    OrderedJson out = OrderedJson::object();
    for (const FieldInfo* field : info.AllFields()) out[field->name] = WriteValue(*field->type, field->In(self));
    return out;
}

OrderedJson WriteValue(const ValueType& type, const void* field) {
    switch (type.Kind()) {
        case ValueKind::Bool:
            return *static_cast<const bool*>(field);
        case ValueKind::Int32:
            return *static_cast<const int32_t*>(field);
        case ValueKind::Int64:
            return *static_cast<const int64_t*>(field);
        case ValueKind::Float:
            // The float's own shortest text, not the longer one of its double.
            return Strings::ParseDouble(Format::General(*static_cast<const float*>(field))).value_or(0.0);
        case ValueKind::Double:
            return *static_cast<const double*>(field);
        case ValueKind::String:
            return *static_cast<const std::string*>(field);
        case ValueKind::List: {
            const auto& list = static_cast<const ListValueType&>(type);
            OrderedJson out = OrderedJson::array();
            for (size_t i = 0; i < list.Size(field); ++i) out.push_back(WriteValue(list.Element(), list.At(field, i)));
            return out;
        }
        case ValueKind::Record:
            return WriteRecord(static_cast<const RecordValueType&>(type).Info(), field);
        default:
            return nullptr;  // the document holds no other kinds
    }
}

void ReadValue(const ValueType& type, void* field, const nlohmann::json& value);

void ReadRecord(const TypeInfo& info, void* self, const nlohmann::json& in) {
    for (const FieldInfo* field : info.AllFields()) {
        auto it = in.find(field->name);
        if (it != in.end()) ReadValue(*field->type, field->In(self), *it);
    }
}

// A value of the wrong kind leaves the field as it was.
void ReadValue(const ValueType& type, void* field, const nlohmann::json& value) {
    switch (type.Kind()) {
        case ValueKind::Bool:
            if (value.is_boolean()) *static_cast<bool*>(field) = value.get<bool>();
            break;
        case ValueKind::Int32:
            if (value.is_number_integer()) {
                int64_t v = value.get<int64_t>();
                if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
                    break;
                if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                    *static_cast<int32_t*>(field) = static_cast<int32_t>(v);
                }
            }
            break;
        case ValueKind::Int64:
            if (value.is_number_integer() && !value.is_number_unsigned())
                *static_cast<int64_t*>(field) = value.get<int64_t>();
            break;
        case ValueKind::Float:
            if (value.is_number()) *static_cast<float*>(field) = value.get<float>();
            break;
        case ValueKind::Double:
            if (value.is_number()) *static_cast<double*>(field) = value.get<double>();
            break;
        case ValueKind::String:
            if (value.is_string()) {
                *static_cast<std::string*>(field) = value.get<std::string>();
            } else if (value.is_null()) {
                static_cast<std::string*>(field)->clear();
            }
            break;
        case ValueKind::List: {
            const auto& list = static_cast<const ListValueType&>(type);
            if (value.is_array()) {
                list.Resize(field, 0);  // fresh elements, not the defaults' ones
                list.Resize(field, value.size());
                for (size_t i = 0; i < value.size(); ++i) ReadValue(list.Element(), list.At(field, i), value[i]);
            } else if (value.is_null()) {
                list.Resize(field, 0);
            }
            break;
        }
        case ValueKind::Record:
            if (value.is_object()) ReadRecord(static_cast<const RecordValueType&>(type).Info(), field, value);
            break;
        default:
            break;
    }
}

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

void StageProgressSaveDataQZL::Describe(Type<StageProgressSaveDataQZL>& type) {
    type.Field("worlds", &StageProgressSaveDataQZL::worlds)
        .Field("currentStageIndex", &StageProgressSaveDataQZL::currentStageIndex)
        .Field("lastSafeStageIndex", &StageProgressSaveDataQZL::lastSafeStageIndex)
        .Field("highestStageIndex", &StageProgressSaveDataQZL::highestStageIndex)
        .Field("currentStageId", &StageProgressSaveDataQZL::currentStageId)
        .Field("lastSafeStageId", &StageProgressSaveDataQZL::lastSafeStageId)
        .Field("firstReachedStageIds", &StageProgressSaveDataQZL::firstReachedStageIds);
}

WorldStageProgressSaveDataQZL* StageProgressSaveDataQZL::GetWorld(std::string_view worldId) {
    std::string id = Normalized(worldId);
    if (id.empty()) return nullptr;
    for (WorldStageProgressSaveDataQZL& world : worlds) {
        if (Strings::EqualsIgnoreCase(world.worldId, id)) return &world;
    }
    return nullptr;
}

WorldStageProgressSaveDataQZL* StageProgressSaveDataQZL::GetOrCreateWorld(std::string_view worldId) {
    std::string id = Normalized(worldId);
    if (id.empty()) return nullptr;
    if (WorldStageProgressSaveDataQZL* found = GetWorld(id)) return found;
    WorldStageProgressSaveDataQZL& made = worlds.emplace_back();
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
    const auto& type = static_cast<const RecordValueType&>(*ValueTypeOf<SaveData>());
    return WriteRecord(type.Info(), this).dump();
}

bool SaveData::FromJson(std::string_view text, SaveData& out, std::string& error) {
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        error = "not JSON";
        return false;
    }
    if (!parsed.is_object()) {
        error = "not a JSON object";
        return false;
    }
    out = SaveData();
    const auto& type = static_cast<const RecordValueType&>(*ValueTypeOf<SaveData>());
    ReadRecord(type.Info(), &out, parsed);
    return true;
}

}  // namespace clackrun
