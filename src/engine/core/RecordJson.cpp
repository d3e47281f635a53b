/*
 * Converts a described record to JSON text and back by walking its type's fields and switching on
 * each value's kind. The write and read halves mirror each other, and both recurse through lists
 * and nested records. Reading works in place, field by field: a missing key or a value of an unfit
 * kind leaves the field as it was, so defaults set beforehand survive. Ref and event fields are
 * carried in neither direction.
 */
#include "RecordJson.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

namespace clackrun::RecordJson {
namespace {

using Json = nlohmann::ordered_json;

// The float's own shortest text, not the longer one of its double.
Json ShortestFloat(float value) {
    // Parsing the short text gives the double that prints the same way, so 0.1f is written as 0.1
    // and not 0.10000000149011612.
    return Strings::ParseDouble(Format::General(value)).value_or(0.0);
}

Json WriteValue(const ValueType& type, const void* field);

Json WriteRecord(const TypeInfo& info, const void* self) {
    Json out = Json::object();
    for (const FieldInfo* field : info.AllFields()) {
        Json value = WriteValue(*field->type, field->In(self));
        // A discarded value marks a kind with no JSON form. Its key is left out, so reading the
        // text back does not touch that field.
        if (!value.is_discarded()) out[field->name] = std::move(value);
    }
    return out;
}

Json WriteValue(const ValueType& type, const void* field) {
    switch (type.Kind()) {
        case ValueKind::Bool:
            return *static_cast<const bool*>(field);
        case ValueKind::Int32:
            return *static_cast<const int32_t*>(field);
        case ValueKind::Int64:
            return *static_cast<const int64_t*>(field);
        case ValueKind::Float:
            return ShortestFloat(*static_cast<const float*>(field));
        case ValueKind::Double:
            return *static_cast<const double*>(field);
        case ValueKind::String:
            return *static_cast<const std::string*>(field);
        case ValueKind::Vec2:
        case ValueKind::Vec3:
        case ValueKind::Vec4:
        case ValueKind::Color: {
            size_t n = type.Kind() == ValueKind::Vec2 ? 2 : type.Kind() == ValueKind::Vec3 ? 3 : 4;
            Json out = Json::array();
            // Reads the field as n floats in a row, so these types must keep their components
            // contiguous and in this order.
            for (size_t i = 0; i < n; ++i) out.push_back(ShortestFloat(static_cast<const float*>(field)[i]));
            return out;
        }
        case ValueKind::Quat: {
            auto* q = static_cast<const glm::quat*>(field);  // glm keeps w first; written x, y, z, w
            return Json::array({ShortestFloat(q->x), ShortestFloat(q->y), ShortestFloat(q->z), ShortestFloat(q->w)});
        }
        case ValueKind::Enum:
            return static_cast<const EnumValueType&>(type).Get(field);
        case ValueKind::List: {
            auto& list = static_cast<const ListValueType&>(type);
            Json out = Json::array();
            for (size_t i = 0, n = list.Size(field); i < n; ++i) {
                Json item = WriteValue(list.Element(), list.At(field, i));
                // An element with no JSON form becomes null instead of being dropped, so the list
                // keeps its length and the other elements their positions.
                out.push_back(item.is_discarded() ? Json() : std::move(item));
            }
            return out;
        }
        case ValueKind::Record:
            return WriteRecord(static_cast<const RecordValueType&>(type).Info(), field);
        case ValueKind::Ref:
        case ValueKind::Event:
            break;
    }
    return Json(Json::value_t::discarded);
}

// A number a float holds: past its range the value would turn infinite and be written back as null.
std::optional<float> Float(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    double v = j.get<double>();
    // Written as a negated test so that NaN fails too. A number such as 1e39 gives nothing, and
    // the field keeps its value.
    if (!(std::abs(v) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(v);
}

bool ReadFloats(const Json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        // Every element is checked before any is stored, so [1, "a", 3] leaves the whole vector
        // alone instead of replacing part of it.
        if (!Float(j[i])) return false;
    }
    for (size_t i = 0; i < n; ++i) out[i] = *Float(j[i]);
    return true;
}

// A signed 64-bit integer, or nothing for floats and for unsigned ones past its range.
std::optional<int64_t> Integer(const Json& j) {
    if (!j.is_number_integer()) return std::nullopt;
    // nlohmann counts unsigned numbers as integers too. Without this test 9223372036854775808
    // would wrap to a negative value.
    if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
        return std::nullopt;
    }
    return j.get<int64_t>();
}

void ReadValue(const ValueType& type, void* field, const Json& j);

void ReadRecord(const TypeInfo& info, void* self, const Json& j) {
    if (!j.is_object()) return;
    // Goes by the type's fields, not the JSON's keys, so keys that match no field are ignored.
    for (const FieldInfo* field : info.AllFields()) {
        auto it = j.find(field->name);
        if (it != j.end()) ReadValue(*field->type, field->In(self), *it);
    }
}

void ReadValue(const ValueType& type, void* field, const Json& j) {
    switch (type.Kind()) {
        case ValueKind::Bool:
            if (j.is_boolean()) *static_cast<bool*>(field) = j.get<bool>();
            break;
        case ValueKind::Int32:
            // The range is tested in 64 bits before narrowing: 2147483648 is skipped, not wrapped
            // to a negative number.
            if (auto v = Integer(j);
                v && *v >= std::numeric_limits<int32_t>::min() && *v <= std::numeric_limits<int32_t>::max()) {
                *static_cast<int32_t*>(field) = static_cast<int32_t>(*v);
            }
            break;
        case ValueKind::Int64:
            if (auto v = Integer(j)) *static_cast<int64_t*>(field) = *v;
            break;
        case ValueKind::Float:
            if (auto v = Float(j)) *static_cast<float*>(field) = *v;
            break;
        case ValueKind::Double:
            if (j.is_number()) *static_cast<double*>(field) = j.get<double>();
            break;
        case ValueKind::String:
            if (j.is_string()) {
                *static_cast<std::string*>(field) = j.get<std::string>();
            } else if (j.is_null()) {
                // Null empties a string, whereas a number or other kind leaves it unchanged.
                static_cast<std::string*>(field)->clear();
            }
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
            // The JSON order is x, y, z, w but glm's constructor takes w first, hence index 3 in
            // front.
            if (ReadFloats(j, xyzw, 4)) *static_cast<glm::quat*>(field) = glm::quat(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
            break;
        }
        case ValueKind::Enum:
            if (auto v = Integer(j)) static_cast<const EnumValueType&>(type).Set(field, *v);
            break;
        case ValueKind::List: {
            auto& list = static_cast<const ListValueType&>(type);
            if (j.is_array()) {
                list.Resize(field, 0);  // fresh elements, not the defaults' ones
                list.Resize(field, j.size());
                // An element whose JSON does not fit stays as Resize made it, and the list still
                // gets the full length of the array.
                for (size_t i = 0; i < j.size(); ++i) ReadValue(list.Element(), list.At(field, i), j[i]);
            } else if (j.is_null()) {
                list.Resize(field, 0);
            }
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

std::string Write(const TypeInfo& type, const void* record) {
    // Gives compact text on one line; nlohmann throws here if a string is not valid UTF-8.
    return WriteRecord(type, record).dump();
}

bool Read(const TypeInfo& type, void* record, std::string_view text) {
    // The last argument turns parse exceptions off, so malformed text yields a discarded value,
    // which fails the object test below with the record still untouched.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!j.is_object()) return false;
    ReadRecord(type, record, j);
    // True means the text was an object, not that every field was found or accepted.
    return true;
}

}  // namespace clackrun::RecordJson
