#pragma once
// A calendar date and time of day in 100-nanosecond ticks since 0001-01-01
// 00:00:00, with its kind: local (the device's zone), UTC, or of no zone. The
// binary form keeps the kind in the top two bits; a local time is stored as its
// UTC ticks, so it reads back as the same instant in whatever zone the device
// is in then.
#include <cstdint>
#include <optional>

namespace clackrun {

enum class DateTimeKind : uint8_t { Unzoned = 0, Utc = 1, Local = 2 };

struct DateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unzoned;

    // The wall clock now (Time::Now), as local time.
    static DateTime Now();
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unzoned);
    // None for ticks outside 0..kMaxTicks, before or after the zone shift.
    static std::optional<DateTime> FromBinary(int64_t binary);
    int64_t ToBinary() const;

    DateTime ToUtc() const;
    DateTime ToLocal() const;

    int Year() const;
    int Month() const;  // 1..12
    int Day() const;    // 1..31
    int Hour() const;
    int Minute() const;
    int Second() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace clackrun
