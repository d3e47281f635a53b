/*
 * Maps each counter or switch to one key of the current preference store. The switches and the
 * login date go through PlayerPrefsExtension, which encodes them, while plain integers go straight
 * to the store. Setters write what they are given, with no clamping and no link between the
 * counters, so callers advance day and session counts themselves.
 */
#include "PlayerDatas.h"

#include "engine/storage/PreferenceStore.h"
#include "library/core/PlayerPrefsExtension.h"

namespace clackrun {
namespace {

PreferenceStore& Store() {
    return PreferenceStore::Current();
}

}  // namespace

bool PlayerDatas::CanVibrate() {
    return PlayerPrefsExtension::GetBool(PlayerPrefsKeys::CAN_VIBRATE, true);
}
void PlayerDatas::SetCanVibrate(bool value) {
    PlayerPrefsExtension::SetBool(PlayerPrefsKeys::CAN_VIBRATE, value);
    // Raised even when the value is unchanged. The store is written first, so a handler that calls
    // CanVibrate sees the new value.
    if (!OnChangeVibrateSettingCallback.Empty()) OnChangeVibrateSettingCallback.Raise(CanVibrate());
}
bool PlayerDatas::IsRatedApp() {
    return PlayerPrefsExtension::GetBool(PlayerPrefsKeys::IS_RATED_APP, false);
}
void PlayerDatas::SetIsRatedApp(bool value) {
    PlayerPrefsExtension::SetBool(PlayerPrefsKeys::IS_RATED_APP, value);
}
int PlayerDatas::RateCount() {
    return Store().GetInt(PlayerPrefsKeys::RATE_COUNT, 0);
}
void PlayerDatas::SetRateCount(int value) {
    Store().SetInt(PlayerPrefsKeys::RATE_COUNT, value);
}
DateTime PlayerDatas::LastTimeLogin() {
    // Stored text that does not read back gives this same date, so callers cannot tell it from a
    // first start.
    return PlayerPrefsExtension::GetDateTime(PlayerPrefsKeys::LAST_TIME_LOGIN, DateTime::FromParts(1, 1, 1));
}
void PlayerDatas::SetLastTimeLogin(const DateTime& value) {
    PlayerPrefsExtension::SetDateTime(PlayerPrefsKeys::LAST_TIME_LOGIN, value);
}
int PlayerDatas::DayLogin() {
    return Store().GetInt(PlayerPrefsKeys::DAY_LOGIN, 0);
}
void PlayerDatas::SetDayLogin(int value) {
    Store().SetInt(PlayerPrefsKeys::DAY_LOGIN, value);
}
int PlayerDatas::SessionCount() {
    return Store().GetInt(PlayerPrefsKeys::SESSION_COUNT, 0);
}
void PlayerDatas::SetSessionCount(int value) {
    Store().SetInt(PlayerPrefsKeys::SESSION_COUNT, value);
}
int PlayerDatas::SessionInDay() {
    return Store().GetInt(PlayerPrefsKeys::SESSION_IN_DAY, 0);
}
void PlayerDatas::SetSessionInDay(int value) {
    Store().SetInt(PlayerPrefsKeys::SESSION_IN_DAY, value);
}

}  // namespace clackrun
