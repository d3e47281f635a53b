#pragma once
// The library's persistent player counters. Every property reads or writes the
// preference store on each access.
#include "engine/core/Event.h"
#include "library/core/DateTime.h"

namespace clackrun {

class PlayerDatas {
public:
    // The player's haptics switch; true on a fresh install.
    static bool CanVibrate();
    // Stores the switch, then raises OnChangeVibrateSettingCallback with the stored value.
    static void SetCanVibrate(bool value);
    // The player went to the store page from the rate prompt.
    static bool IsRatedApp();
    static void SetIsRatedApp(bool value);
    // Rate-prompt checks so far.
    static int RateCount();
    static void SetRateCount(int value);
    // Local time of the last start; 0001-01-01 00:00, of no zone, when none.
    static DateTime LastTimeLogin();
    static void SetLastTimeLogin(const DateTime& value);
    // Distinct calendar days on which the game was started.
    static int DayLogin();
    static void SetDayLogin(int value);
    static int SessionCount();
    static void SetSessionCount(int value);
    static int SessionInDay();
    static void SetSessionInDay(int value);

    static inline Event<bool> OnChangeVibrateSettingCallback;
};

}  // namespace clackrun
