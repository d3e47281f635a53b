/*
 * Compares dates by calendar fields and builds colon-separated durations from two-digit pieces.
 * The hour form reuses the minute form for what is left below an hour, and the float overloads
 * drop the fraction before formatting.
 */
#include "DateTimeExtension.h"

#include "library/core/StringExtension.h"

namespace clackrun {
namespace {

std::string Two(int value) {
    return StringExtension::FillBefore(std::to_string(value), "0", 2);
}

}  // namespace

// A smaller field counts only when the larger ones are equal, so 1 January 2024 is after 31
// December 2023 although its month and day are lower.
bool DateTimeExtension::IsDayAfter(const DateTime& current, const DateTime& compare) {
    if (current.Year() != compare.Year()) return current.Year() > compare.Year();
    if (current.Month() != compare.Month()) return current.Month() > compare.Month();
    return current.Day() > compare.Day();
}

std::string DateTimeExtension::ToMinuteFormat(int second) {
    return Two(second / 60) + ":" + Two(second % 60);
}

std::string DateTimeExtension::ToMinuteFormat(float second) {
    return ToMinuteFormat(static_cast<int>(second));
}

std::string DateTimeExtension::GetHourFormat(int second) {
    return Two(second / 3600) + ":" + ToMinuteFormat(second % 3600);
}

std::string DateTimeExtension::GetHourFormat(float second) {
    return GetHourFormat(static_cast<int>(second));
}

std::string DateTimeExtension::ToMilisecondFormat(float second) {
    int whole = static_cast<int>(second);
    int hundredths = static_cast<int>((second - static_cast<float>(whole)) * 100);
    return Two(whole) + ":" + Two(hundredths);
}

}  // namespace clackrun
