#pragma once
// Typed access to the preference store. Nothing is cached: every call reads or
// writes the store, which decides when values reach the disk. A missing key,
// or stored text that does not read back, gives the caller's default.
//
//   bool      int 1 or 0; reads true only for a stored 1
//   date      text {"value": <binary form>}, see DateTime
//   vector3   three floats under key_x, key_y, key_z
//   colour    text "#RRGGBBAA"
//   record    text: JSON of the record's described fields by name
#include <string>
#include <string_view>

#include "app/numbers/BigNumber.h"
#include "engine/core/Math.h"
#include "engine/core/Type.h"
#include "library/core/DateTime.h"

namespace clackrun {

// The library's own preference keys.
struct PlayerPrefsKeys {
    static constexpr const char* CAN_VIBRATE = "can_vibrate";
    static constexpr const char* IS_AUDIO_ON = "is_audio_on_";    // + mixer group name
    static constexpr const char* AUDIO_VOLUMN = "audio_volumn_";  // + mixer group name
    static constexpr const char* IS_RATED_APP = "is_rated_app";
    static constexpr const char* LAST_TIME_LOGIN = "last_time_login";
    static constexpr const char* DAY_LOGIN = "day_login";
    static constexpr const char* SESSION_COUNT = "session_count";
    static constexpr const char* SESSION_IN_DAY = "session_in_day";
    static constexpr const char* RATE_COUNT = "rate_count";
};

// A date in the one-member record form the store keeps.
struct JsonDateTime {
    static void Describe(Type<JsonDateTime>& type) { type.Field("value", &JsonDateTime::value); }
    JsonDateTime() = default;
    JsonDateTime(const DateTime& date) : value(date.ToBinary()) {}

    int64_t value = 0;  // DateTime binary form
};

class PlayerPrefsExtension {
public:
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue = false);

    static void SetDateTime(std::string_view key, const DateTime& value);
    // Empty, malformed or out-of-range text gives defaultValue.
    static DateTime GetDateTime(std::string_view key, const DateTime& defaultValue = {});

    static void SetVector3(std::string_view key, Vec3 vect);
    static Vec3 GetVector3(std::string_view key, Vec3 defaultVector = Vec3(0));

    // Stored as the big number's save text, "1.5|1".
    static void SetBigNumber(std::string_view key, const BigNumber& value);
    // The default unless the text splits on "|" into a finite mantissa and a 32-bit exponent.
    static BigNumber GetBigNumber(std::string_view key, const BigNumber& defaultValue = BigNumber());
    static void SetColor(std::string_view key, Color value);
    static Color GetColor(std::string_view key, Color defaultValue = Color::White());

    // Any described record (a struct with Describe).
    template <class T>
    static void SetValue(std::string_view key, const T& value) {
        SetRecord(key, RecordInfo<T>(), &value);
    }
    // defaultValue when the key is empty or its text does not read as a T.
    template <class T>
    static T GetValue(std::string_view key, T defaultValue = T{}) {
        T parsed{};
        if (!GetRecord(key, RecordInfo<T>(), &parsed)) return defaultValue;
        return parsed;
    }

    // A described record to JSON text and back; the reader keeps what it cannot
    // read as it was, and returns false for text that is not a JSON object.
    static std::string RecordToJson(const TypeInfo& type, const void* record);
    static bool RecordFromJson(const TypeInfo& type, void* record, std::string_view json);

private:
    template <class T>
    static const TypeInfo& RecordInfo() {
        return static_cast<const RecordValueType*>(ValueTypeOf<T>())->Info();
    }
    static void SetRecord(std::string_view key, const TypeInfo& type, const void* record);
    static bool GetRecord(std::string_view key, const TypeInfo& type, void* record);
};

}  // namespace clackrun
