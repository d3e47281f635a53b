/*
 * Encodes richer types into the ints, floats and strings that the preference store holds, and
 * decodes them again. Dates and described records share one path through RecordJson when written,
 * but dates are read back by hand so that each malformed form falls to the default. Getters never
 * write, so a default handed out is not stored.
 */
#include "PlayerPrefsExtension.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/RecordJson.h"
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

}  // namespace

void PlayerPrefsExtension::SetBool(std::string_view key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}

bool PlayerPrefsExtension::GetBool(std::string_view key, bool defaultValue) {
    // The default stands in only for a missing key: a stored 2 reads false even when defaultValue
    // is true.
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefsExtension::SetDateTime(std::string_view key, const DateTime& value) {
    SetValue(key, JsonDateTime(value));
}

DateTime PlayerPrefsExtension::GetDateTime(std::string_view key, const DateTime& defaultValue) {
    std::string text = Store().GetString(key, "");
    if (text.empty()) return defaultValue;
    // With exceptions turned off, bad text gives a discarded value, which is not an object and so
    // fails the next check.
    json j = json::parse(text, nullptr, false);
    if (!j.is_object()) return defaultValue;
    auto it = j.find("value");
    // A fraction such as 1.5 is refused here; get would otherwise convert it silently to an
    // integer.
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
    // Each axis falls back on its own, so a store holding only key_x gives the stored x with the
    // default y and z.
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
    // "1.5|1" gives the parts "1.5" and "1", read as mantissa 1.5 and exponent 1; a bare "1.5"
    // gives one part and so the default.
    if (parts.size() != 2) return defaultValue;
    std::optional<double> mantissa = Strings::ParseDouble(parts[0]);
    std::optional<int> exponent = Strings::ParseInt(parts[1]);
    // Infinity and NaN may parse as doubles, so they are kept out before a BigNumber is built.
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
    return RecordJson::Write(type, record);
}

bool PlayerPrefsExtension::RecordFromJson(const TypeInfo& type, void* record, std::string_view text) {
    return RecordJson::Read(type, record, text);
}

void PlayerPrefsExtension::SetRecord(std::string_view key, const TypeInfo& type, const void* record) {
    Store().SetString(key, RecordToJson(type, record));
}

bool PlayerPrefsExtension::GetRecord(std::string_view key, const TypeInfo& type, void* record) {
    // An empty string counts as missing. GetValue passes in a fresh T, so a field absent from the
    // JSON keeps T's own initial value, not the one in the caller's defaultValue.
    std::string text = Store().GetString(key, "");
    return !text.empty() && RecordFromJson(type, record, text);
}

}  // namespace clackrun
