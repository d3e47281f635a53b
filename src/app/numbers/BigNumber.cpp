/*
 * Arithmetic, comparison and text for amounts stored as a mantissa times a power of 1000, so 1.5
 * with exponent 2 is 1.5 million. Results of the operators pass through FromWide, which brings
 * positive values into normal form and limits the exponent. Comparison relies on that form, and
 * Order restores it first for operands that may lack it. The scientific text written by
 * ToScientific uses a decimal comma, which Parse reads back with less precision.
 */
#include "BigNumber.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"

namespace clackrun {

namespace {

// Just below 1000: the mantissa of the largest amount.
const double kMaxMantissa = std::nextafter(1000.0, 0.0);
constexpr int32_t kMaxExponent = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinExponent = std::numeric_limits<int32_t>::min();

std::string WholeText(double value) {
    // + 0.0 turns a rounded -0 into 0.
    return fmt::format("{:.0f}", Math::RoundHalfEven(value) + 0.0);
}

int SignOf(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Exponent first, then mantissa; both taken as they are.
int CompareMagnitude(double am, int32_t ae, double bm, int32_t be) {
    if (ae != be) return ae < be ? -1 : 1;
    if (am != bm) return am < bm ? -1 : 1;
    return 0;
}

// Decimal comma; '.' separates digit groups and is skipped. Finite numbers only.
std::optional<float> ReadDecimalComma(std::string_view text) {
    std::string plain;
    for (char c : Strings::Trim(text)) {
        // "1.234,5" is read as 1234.5.
        if (c == '.') continue;
        plain += c == ',' ? '.' : c;
    }
    std::optional<float> value = Strings::ParseFloat(plain);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace

// Indexed by exponent: 0 has no suffix, 1 is "K" and 2 is "M".
const char* const BigNumber::suffixes[kSuffixCount] = {"", "K", "M", "B", "T", "P", "E", "aa", "bb", "dd", "ee", "ff"};

BigNumber BigNumber::Max() {
    BigNumber max;
    max.baseValue = kMaxMantissa;
    max.exponent = kMaxExponent;
    return max;
}

BigNumber::BigNumber(double value) {
    // NaN passes this test, as it is not below zero, and FromWide then turns it into zero.
    if (value < 0) throw std::invalid_argument("Số tiền không thể âm");
    *this = FromWide(value, 0);
}

BigNumber::BigNumber(double baseValue, int32_t exponent) {
    *this = FromWide(baseValue, exponent);
}

// Builds a normal form from any mantissa and exponent: 2500000 with exponent 0 becomes 2.5 with
// exponent 2, and 0.5 with exponent 1 becomes 500 with exponent 0. The exponent comes in as 64
// bits so that the sum or difference of two stored exponents cannot overflow before it is limited
// here. A negative mantissa is kept as it is, without scaling.
BigNumber BigNumber::FromWide(double m, int64_t e) {
    BigNumber out;
    if (std::isnan(m) || m == 0) return out;
    // Sends infinity straight to the limit below, where it becomes the largest amount of its sign.
    if (std::isinf(m)) e = std::numeric_limits<int64_t>::max();
    if (m > 0) {
        // At most ~103 steps: an infinite mantissa, which would never end, is caught above.
        if (e != std::numeric_limits<int64_t>::max()) {
            while (m >= 1000 && e <= kMaxExponent) {
                m /= 1000;
                ++e;
            }
            // Stops at exponent 0, so 0.25 stays 0.25 instead of becoming 250 with exponent -1.
            while (m < 1 && e > 0) {
                m *= 1000;
                --e;
            }
        }
    }
    if (e > kMaxExponent) {
        out.baseValue = m > 0 ? kMaxMantissa : -kMaxMantissa;
        out.exponent = kMaxExponent;
        return out;
    }
    if (e < kMinExponent) return out;  // too small to tell from zero
    out.baseValue = m;
    out.exponent = static_cast<int32_t>(e);
    return out;
}

void BigNumber::Normalize() {
    *this = FromWide(baseValue, exponent);
}

double BigNumber::ToDouble() const {
    // A double ends near 1.8e308, so a mantissa of 1 with exponent 103 already gives infinity.
    return baseValue * std::pow(1000.0, static_cast<double>(exponent));
}

float BigNumber::ToFloat() const {
    // The float range ends near 3.4e38: a mantissa of 1 with exponent 13 comes out as infinity.
    return static_cast<float>(baseValue) * std::pow(10.0f, static_cast<float>(3.0 * exponent));
}

void BigNumber::RoundToInt() {
    // Rounds the mantissa, not the whole amount: 1.6 with exponent 1 becomes 2, so 1600 turns into
    // 2000. The exponent is left alone.
    baseValue = static_cast<double>(Math::Round(static_cast<float>(baseValue)));
}

int BigNumber::CompareTo(const BigNumber& other) const {
    int sa = SignOf(baseValue);
    int sb = SignOf(other.baseValue);
    if (sa != sb) return sa < sb ? -1 : 1;
    if (sa == 0) return 0;
    // Valid for operands in normal form only: 1000 with exponent 0 and 1 with exponent 1 are the
    // same amount, yet the exponents alone would rank them.
    int byMagnitude = CompareMagnitude(std::abs(baseValue), exponent, std::abs(other.baseValue), other.exponent);
    // Between negatives the larger magnitude is the smaller number, so -3 ranks below -2.
    return sa > 0 ? byMagnitude : -byMagnitude;
}

// Takes copies, so normalising them leaves the caller's values alone. Here 1000 with exponent 0
// equals 1 with exponent 1.
int BigNumber::Order(BigNumber a, BigNumber b) {
    // Magnitudes in normal form: a negative mantissa is never normalised itself.
    int sa = SignOf(a.baseValue);
    int sb = SignOf(b.baseValue);
    a.baseValue = std::abs(a.baseValue);
    b.baseValue = std::abs(b.baseValue);
    a.Normalize();
    b.Normalize();
    if (sa < 0) a.baseValue = -a.baseValue;
    if (sb < 0) b.baseValue = -b.baseValue;
    return a.CompareTo(b);
}

BigNumber BigNumber::Clamp(const BigNumber& value, const BigNumber& min, const BigNumber& max) {
    BigNumber out = value < min ? min : (value > max ? max : value);
    out.Normalize();
    return out;
}

BigNumber operator+(BigNumber a, const BigNumber& b) {
    a.Normalize();
    // Widened first, because two exponents at opposite ends of the 32-bit range differ by more
    // than an int can hold.
    int64_t difference = static_cast<int64_t>(a.exponent) - b.exponent;
    if (difference < 0) {
        double m = a.baseValue / std::pow(1000.0, static_cast<double>(-difference)) + b.baseValue;
        return BigNumber::FromWide(m, b.exponent);
    }
    if (difference > 0) {
        // The smaller exponent is scaled to the larger one: 1.5 million plus 500 thousand is 1.5 +
        // 500 / 1000 = 2 with exponent 2. When the gap is huge the power becomes infinite and the
        // smaller term drops to zero.
        double m = a.baseValue + b.baseValue / std::pow(1000.0, static_cast<double>(difference));
        return BigNumber::FromWide(m, a.exponent);
    }
    return BigNumber::FromWide(a.baseValue + b.baseValue, a.exponent);
}

BigNumber operator-(const BigNumber& a, const BigNumber& b) {
    BigNumber negated;
    // A result below zero is allowed: 1 minus 3 gives -2.
    negated.baseValue = -b.baseValue;
    negated.exponent = b.exponent;
    return a + negated;
}

BigNumber operator*(const BigNumber& a, const BigNumber& b) {
    // 20 thousand times 300 thousand gives 6000 with exponent 2, which FromWide turns into 6 with
    // exponent 3.
    return BigNumber::FromWide(a.baseValue * b.baseValue, static_cast<int64_t>(a.exponent) + b.exponent);
}

BigNumber operator/(const BigNumber& a, const BigNumber& b) {
    // Dividing by zero yields zero, not infinity or an exception.
    if (b.baseValue == 0) return {};
    // A ratio below one can keep a negative exponent: 500 divided by 2 thousand is 250 with
    // exponent -1, that is 0.25.
    return BigNumber::FromWide(a.baseValue / b.baseValue, static_cast<int64_t>(a.exponent) - b.exponent);
}

std::string BigNumber::Text(int digit, bool rounded) const {
    // A negative exponent (a ratio below one) has no suffix: it shows as a plain value.
    if (exponent <= 0) return WholeText(exponent == 0 ? baseValue : ToDouble());
    // Past the table the suffix is the power of ten, three for each step: exponent 20 gives "e60".
    std::string suffix = exponent < kSuffixCount ? std::string(suffixes[exponent])
                                                 : fmt::format("e{}", 3 * static_cast<int64_t>(exponent));
    if (baseValue == std::floor(baseValue)) return WholeText(baseValue) + suffix;
    // The digit count matters in this branch only, and is held to 0..15, so -1 rounds like 0.
    if (rounded) return Format::General(Math::RoundHalfEven(baseValue, std::clamp(digit, 0, 15))) + suffix;
    return Format::Composite("{0:0.00}{1}", baseValue, suffix);
}

std::string BigNumber::ToString() const {
    return Text(2, false);
}

std::string BigNumber::RoundString(int digit) const {
    return Text(digit, true);
}

std::string BigNumber::ValueString() const {
    return fmt::format("{}|{}", Format::General(baseValue), exponent);
}

std::string BigNumber::ToScientific() const {
    std::string text = Format::Number(baseValue, "E2");  // "1.50E+006"
    for (char& c : text) {
        // Needed for the way back: Parse takes a comma as the decimal mark and skips dots.
        if (c == '.') c = ',';
    }
    if (baseValue == 0) return text;
    size_t e = text.find('E');
    std::optional<int> decimalExponent = Strings::ParseInt(std::string_view(text).substr(e + 1));
    // Adds the mantissa's own power of ten to three per exponent step: 250 with exponent 1 is 2 +
    // 3 = 5, written "2,50E+05".
    int64_t total = static_cast<int64_t>(decimalExponent.value_or(0)) + 3 * static_cast<int64_t>(exponent);
    return fmt::format("{}E{}{:02}", text.substr(0, e), total < 0 ? '-' : '+', total < 0 ? -total : total);
}

BigNumber BigNumber::Parse(std::string_view scientific) {
    auto invalid = [&] { return NumberFormatError("Invalid: " + std::string(scientific)); };
    // Texts with a negative exponent contain "E-" instead and are refused as invalid.
    std::vector<std::string> parts = Strings::Split(scientific, "E+");
    if (parts.size() != 2) throw invalid();
    // ToScientific writes up to three times the largest exponent, past an int;
    // Max() itself rounds up past it.
    std::optional<int64_t> e = Strings::ParseInt64(parts[1]);
    std::optional<float> mantissa = ReadDecimalComma(parts[0]);
    if (!e || !mantissa || *e / 3 < std::numeric_limits<int32_t>::min()) throw invalid();
    if (*e / 3 > std::numeric_limits<int32_t>::max()) return Max();
    // Cut to one decimal, as the stored texts were written.
    float tenths = *mantissa * 10.0f;
    // Checked before the cast below, because converting a float outside the int range is undefined
    // behaviour.
    if (!(std::abs(tenths) < 2147483647.0f)) throw invalid();
    // The cast cuts toward zero: 2,57 gives 25.7, then 25, then 2.5.
    float cut = static_cast<float>(static_cast<int32_t>(tenths)) / 10.0f;
    double m = Math::RoundHalfEven(static_cast<double>(cut), 1);
    // Splits the power of ten into steps of 1000 and a remainder: "2,50E+05" has 5 / 3 = 1 and 5 %
    // 3 = 2, giving 2.5 * 100 = 250 with exponent 1.
    return BigNumber(m * std::pow(10.0, static_cast<double>(*e % 3)), static_cast<int32_t>(*e / 3));
}

}  // namespace clackrun
