/*
 * Converts between tick counts, calendar parts, zones and a packed 64-bit form. Ticks start at
 * year 1 while the chrono and C library calls count from 1970, so calendar and zone work shifts by
 * the epoch constant. Zone offsets are looked up on the device in whole seconds, and the fraction
 * of a second stays in the ticks. A local time passes through ToUtc when packed and ToLocal when
 * unpacked.
 */
#include "DateTime.h"

#include <chrono>
#include <ctime>

#include "engine/core/Time.h"

namespace clackrun {
namespace {

using namespace std::chrono;

// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr int64_t kTicksPerDay = DateTime::kTicksPerSecond * 86'400;
// The low 62 bits hold the ticks: kMaxTicks is about 3.2e18 and 2^62 about 4.6e18, which leaves
// the top two bits for the kind.
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;

year_month_day CivilOf(int64_t ticks) {
    // The epoch is exactly day 719,162. Dividing before subtracting keeps both operands
    // non-negative, so a date before 1970 is not rounded toward zero into the next day.
    int64_t dayCount = ticks / kTicksPerDay - kUnixEpochTicks / kTicksPerDay;
    return year_month_day(sys_days(std::chrono::days(dayCount)));
}

// Seconds east of UTC of the device's zone at that UTC second.
int64_t LocalOffsetAtUtc(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // A failed lookup counts as an offset of zero, which treats the zone as UTC.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

// Seconds east of UTC for a local wall-clock second; picks the earlier
// reading in a repeated hour.
int64_t LocalOffsetAtLocal(int64_t localUnixSeconds) {
    int64_t guess = LocalOffsetAtUtc(localUnixSeconds);
    return LocalOffsetAtUtc(localUnixSeconds - guess);
}

// Plain division truncates toward zero; this rounds down, so an instant before 1970 lands in its
// own second: -5 ticks over 10,000,000 gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

DateTime DateTime::Now() {
    auto since = duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(Time::Now().time_since_epoch());
    return DateTime{kUnixEpochTicks + since.count(), DateTimeKind::Utc}.ToLocal();
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    // A day past the month's end runs into the next month, so 30 February 2023 becomes 2 March.
    // The month must be 1..12, as chrono leaves the result unspecified otherwise.
    sys_days date{std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                  std::chrono::day(static_cast<unsigned>(day))};
    int64_t days = date.time_since_epoch().count();
    int64_t secs = ((static_cast<int64_t>(hour) * 60 + minute) * 60) + second;
    return DateTime{kUnixEpochTicks + days * kTicksPerDay + secs * kTicksPerSecond, kind};
}

DateTime DateTime::ToUtc() const {
    // An unzoned time keeps its ticks and is relabelled UTC; ToLocal likewise shifts it as if it
    // were UTC.
    if (kind != DateTimeKind::Local) return {ticks, DateTimeKind::Utc};
    int64_t localSeconds = FloorDiv(ticks - kUnixEpochTicks, kTicksPerSecond);
    return {ticks - LocalOffsetAtLocal(localSeconds) * kTicksPerSecond, DateTimeKind::Utc};
}

DateTime DateTime::ToLocal() const {
    if (kind == DateTimeKind::Local) return *this;
    int64_t unixSeconds = FloorDiv(ticks - kUnixEpochTicks, kTicksPerSecond);
    return {ticks + LocalOffsetAtUtc(unixSeconds) * kTicksPerSecond, DateTimeKind::Local};
}

int64_t DateTime::ToBinary() const {
    if (kind == DateTimeKind::Local) {
        uint64_t utc = static_cast<uint64_t>(ToUtc().ticks) & kTicksMask;
        return static_cast<int64_t>(utc | (2ull << 62));
    }
    return static_cast<int64_t>((static_cast<uint64_t>(ticks) & kTicksMask) | (static_cast<uint64_t>(kind) << 62));
}

std::optional<DateTime> DateTime::FromBinary(int64_t binary) {
    auto bits = static_cast<uint64_t>(binary);
    auto kind = static_cast<DateTimeKind>(bits >> 62);
    auto ticks = static_cast<int64_t>(bits & kTicksMask);
    // The mask already keeps ticks non-negative, so only the upper bound needs a test; kind bits
    // of 3 match no kind.
    if (ticks > kMaxTicks || bits >> 62 == 3) return std::nullopt;
    if (kind != DateTimeKind::Local) return DateTime{ticks, kind};
    DateTime local = DateTime{ticks, DateTimeKind::Utc}.ToLocal();
    // The zone shift can push a time near either end out of range, such as tick 0 in a zone west
    // of UTC.
    if (local.ticks < 0 || local.ticks > kMaxTicks) return std::nullopt;
    return local;
}

int DateTime::Year() const {
    return static_cast<int>(CivilOf(ticks).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CivilOf(ticks).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilOf(ticks).day()));
}
int DateTime::Hour() const {
    return static_cast<int>(ticks % kTicksPerDay / (kTicksPerSecond * 3600));
}
int DateTime::Minute() const {
    return static_cast<int>(ticks % (kTicksPerSecond * 3600) / (kTicksPerSecond * 60));
}
int DateTime::Second() const {
    return static_cast<int>(ticks % (kTicksPerSecond * 60) / kTicksPerSecond);
}

}  // namespace clackrun
