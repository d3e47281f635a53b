#include "PlayerPrefsExtension.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Strings.h"
#include "engine/storage/PreferenceStore.h"
#include "library/core/ColorExtension.h"

namespace clackrun {
namespace {

using json = nlohmann::json;

PreferenceStore& Store() {
    return PreferenceStore::Current();
}

std::string Suffixed(std::string_view key, const char* suffix) {
    return std::string(key) + suffix;
}

json WriteValue(const ValueType& type, const void* field);
void WriteRecord(const TypeInfo& info, const void* self, json& out) {
    out = json::object();
    for (const FieldInfo* field : info.AllFields()) {
        json value = WriteValue(*field->type, field->In(self));
        if (!value.is_discarded()) out[field->name] = std::move(value);
    }
}

json WriteValue(const ValueType& type, const void* field) {
    switch (type.Kind()) {
        case ValueKind::Bool:
            return *static_cast<const bool*>(field);
        case ValueKind::Int32:
            return *static_cast<const int32_t*>(field);
        case ValueKind::Int64:
            return *static_cast<const int64_t*>(field);
        case ValueKind::Float:
            return *static_cast<const float*>(field);
        case ValueKind::Double:
            return *static_cast<const double*>(field);
        case ValueKind::String:
            return *static_cast<const std::string*>(field);
        case ValueKind::Vec2:
        case ValueKind::Vec3:
        case ValueKind::Vec4:
        case ValueKind::Quat:
        case ValueKind::Color: {
            size_t n = type.Kind() == ValueKind::Vec2 ? 2 : type.Kind() == ValueKind::Vec3 ? 3 : 4;
            const float* f = static_cast<const float*>(field);
            json out = json::array();
            if (type.Kind() == ValueKind::Quat) {
                // glm keeps w first; written x, y, z, w.
                auto* q = static_cast<const glm::quat*>(field);
                return json::array({q->x, q->y, q->z, q->w});
            }
            for (size_t i = 0; i < n; ++i) out.push_back(f[i]);
            return out;
        }
        case ValueKind::Enum:
            return static_cast<const EnumValueType&>(type).Get(field);
        case ValueKind::List: {
            auto& list = static_cast<const ListValueType&>(type);
            json out = json::array();
            for (size_t i = 0, n = list.Size(field); i < n; ++i)
                out.push_back(WriteValue(list.Element(), list.At(field, i)));
            return out;
        }
        case ValueKind::Record: {
            json out;
            WriteRecord(static_cast<const RecordValueType&>(type).Info(), field, out);
            return out;
        }
        case ValueKind::Ref:
        case ValueKind::Event:
            break;  // identities do not survive a restart
    }
    return json(json::value_t::discarded);
}

bool ReadFloats(const json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
    }
    for (size_t i = 0; i < n; ++i) out[i] = j[i].get<float>();
    return true;
}

void ReadValue(const ValueType& type, void* field, const json& j);
void ReadRecord(const TypeInfo& info, void* self, const json& j) {
    if (!j.is_object()) return;
    for (const FieldInfo* field : info.AllFields()) {
        auto it = j.find(field->name);
        if (it != j.end()) ReadValue(*field->type, field->In(self), *it);
    }
}

// Leaves the field alone when the JSON does not fit it.
void ReadValue(const ValueType& type, void* field, const json& j) {
    switch (type.Kind()) {
        case ValueKind::Bool:
            if (j.is_boolean()) *static_cast<bool*>(field) = j.get<bool>();
            break;
        case ValueKind::Int32:
            if (j.is_number_integer()) *static_cast<int32_t*>(field) = j.get<int32_t>();
            break;
        case ValueKind::Int64:
            if (j.is_number_integer()) *static_cast<int64_t*>(field) = j.get<int64_t>();
            break;
        case ValueKind::Float:
            if (j.is_number()) *static_cast<float*>(field) = j.get<float>();
            break;
        case ValueKind::Double:
            if (j.is_number()) *static_cast<double*>(field) = j.get<double>();
            break;
        case ValueKind::String:
            if (j.is_string()) *static_cast<std::string*>(field) = j.get<std::string>();
            break;
        case ValueKind::Vec2:
            ReadFloats(j, static_cast<float*>(field), 2);
            break;
        case ValueKind::Vec3:
            ReadFloats(j, static_cast<float*>(field), 3);
            break;
        case ValueKind::Vec4:
        case ValueKind::Color:
            ReadFloats(j, static_cast<float*>(field), 4);
            break;
        case ValueKind::Quat: {
            float xyzw[4];
            if (ReadFloats(j, xyzw, 4)) *static_cast<glm::quat*>(field) = glm::quat(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
            break;
        }
        case ValueKind::Enum:
            if (j.is_number_integer()) static_cast<const EnumValueType&>(type).Set(field, j.get<int64_t>());
            break;
        case ValueKind::List: {
            if (!j.is_array()) break;
            auto& list = static_cast<const ListValueType&>(type);
            list.Resize(field, 0);
            list.Resize(field, j.size());
            for (size_t i = 0; i < j.size(); ++i) ReadValue(list.Element(), list.At(field, i), j[i]);
            break;
        }
        case ValueKind::Record:
            ReadRecord(static_cast<const RecordValueType&>(type).Info(), field, j);
            break;
        case ValueKind::Ref:
        case ValueKind::Event:
            break;
    }
}

}  // namespace

void PlayerPrefsExtension::SetBool(std::string_view key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}

bool PlayerPrefsExtension::GetBool(std::string_view key, bool defaultValue) {
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefsExtension::SetDateTime(std::string_view key, const DateTime& value) {
    SetValue(key, JsonDateTime(value));
}

DateTime PlayerPrefsExtension::GetDateTime(std::string_view key, const DateTime& defaultValue) {
    std::string text = Store().GetString(key, "");
    if (text.empty()) return defaultValue;
    json j = json::parse(text, nullptr, false);
    if (!j.is_object()) return defaultValue;
    auto it = j.find("value");
    if (it == j.end() || !it->is_number_integer()) return defaultValue;
    std::optional<DateTime> date = DateTime::FromBinary(it->get<int64_t>());
    return date ? *date : defaultValue;
}

void PlayerPrefsExtension::SetVector3(std::string_view key, Vec3 vect) {
    Store().SetFloat(Suffixed(key, "_x"), vect.x);
    Store().SetFloat(Suffixed(key, "_y"), vect.y);
    Store().SetFloat(Suffixed(key, "_z"), vect.z);
}

Vec3 PlayerPrefsExtension::GetVector3(std::string_view key, Vec3 defaultVector) {
    return {Store().GetFloat(Suffixed(key, "_x"), defaultVector.x),
            Store().GetFloat(Suffixed(key, "_y"), defaultVector.y),
            Store().GetFloat(Suffixed(key, "_z"), defaultVector.z)};
}

void PlayerPrefsExtension::SetBigNumber(std::string_view key, const BigNumber& value) {
    PreferenceStore::Current().SetString(key, value.ValueString());
}

BigNumber PlayerPrefsExtension::GetBigNumber(std::string_view key, const BigNumber& defaultValue) {
    PreferenceStore& store = PreferenceStore::Current();
    if (!store.HasKey(key)) return defaultValue;
    std::vector<std::string> parts = Strings::Split(store.GetString(key), '|');
    if (parts.size() != 2) return defaultValue;
    std::optional<double> mantissa = Strings::ParseDouble(parts[0]);
    std::optional<int> exponent = Strings::ParseInt(parts[1]);
    if (!mantissa || !std::isfinite(*mantissa) || !exponent) return defaultValue;
    try {
        return BigNumber(*mantissa, *exponent);
    } catch (const std::exception&) {
        return defaultValue;  // a negative amount is not a stored balance
    }
}

void PlayerPrefsExtension::SetColor(std::string_view key, Color value) {
    Store().SetString(key, ColorExtension::ToHexaCode(value));
}

Color PlayerPrefsExtension::GetColor(std::string_view key, Color defaultValue) {
    return ColorExtension::ToColor(Store().GetString(key, ""), defaultValue);
}

std::string PlayerPrefsExtension::RecordToJson(const TypeInfo& type, const void* record) {
    json out;
    WriteRecord(type, record, out);
    return out.dump();
}

bool PlayerPrefsExtension::RecordFromJson(const TypeInfo& type, void* record, std::string_view text) {
    json j = json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    ReadRecord(type, record, j);
    return true;
}

void PlayerPrefsExtension::SetRecord(std::string_view key, const TypeInfo& type, const void* record) {
    Store().SetString(key, RecordToJson(type, record));
}

bool PlayerPrefsExtension::GetRecord(std::string_view key, const TypeInfo& type, void* record) {
    std::string text = Store().GetString(key, "");
    return !text.empty() && RecordFromJson(type, record, text);
}

}  // namespace clackrun
