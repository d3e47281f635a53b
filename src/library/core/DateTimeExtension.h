#pragma once
#include <string>

#include "library/core/DateTime.h"

namespace clackrun {

// Calendar-day comparison and clock-style duration text.
class DateTimeExtension {
public:
    // current lies on a later calendar day than compare; times of day and zones are ignored.
    static bool IsDayAfter(const DateTime& current, const DateTime& compare);
    // MM:SS, minutes never cut: 754 -> "12:34", 6000 -> "100:00".
    static std::string ToMinuteFormat(int second);
    static std::string ToMinuteFormat(float second);
    // HH:MM:SS: 3725 -> "01:02:05".
    static std::string GetHourFormat(int second);
    static std::string GetHourFormat(float second);
    // SS:CC, whole seconds then hundredths, both truncated: 75.5 -> "75:50".
    static std::string ToMilisecondFormat(float second);
};

}  // namespace clackrun
