#pragma once
// An amount that can grow without bound: Speed Points, Wins, prices. It is a
// double mantissa and a power-of-1000 exponent, amount = baseValue x 1000^exponent,
// kept in normal form: a positive mantissa in [1, 1000) once the exponent is
// above 0, a zero with exponent 0. A negative mantissa (a difference below zero)
// is left as it is. Values past the top of the range saturate at Max(); a
// non-finite mantissa never enters. A plain value type: copy it freely.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace clackrun {

// Text that does not read as a number.
class NumberFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BigNumber {
public:
    static BigNumber Zero() { return {}; }
    // The largest amount: arithmetic that would go past it stops here.
    static BigNumber Max();

    BigNumber() = default;
    // Throws std::invalid_argument for a negative amount.
    explicit BigNumber(double value);
    // The pair, normalised; no sign check.
    BigNumber(double baseValue, int32_t exponent);

    void Normalize();
    bool IsZero() const { return baseValue == 0; }

    // Display text: "12", "12K", "1.50K"; past the suffix table "1.50e36".
    std::string ToString() const;
    // As ToString, a fractional mantissa rounded half to even to `digit` decimals: "1.2K".
    std::string RoundString(int digit) const;
    // Save text: the mantissa's shortest round-trip text, '|', the exponent: "1.5|1".
    std::string ValueString() const;
    // "1,50E+06": two decimals with a decimal comma; the inverse of Parse.
    std::string ToScientific() const;
    // Reads "1,5E+03" (decimal comma; '.' groups digits, so "1.5E+03" is 15000).
    // Throws NumberFormatError for anything else.
    static BigNumber Parse(std::string_view scientific);

    double ToDouble() const;  // may be infinite
    float ToFloat() const;    // computed in single precision
    // The mantissa rounded half to even through single precision; not renormalised.
    void RoundToInt();

    // Sign first, then exponent, then mantissa, with no normalising: -1, 0 or 1.
    int CompareTo(const BigNumber& other) const;
    static BigNumber Clamp(const BigNumber& value, const BigNumber& min, const BigNumber& max);

    friend BigNumber operator+(BigNumber a, const BigNumber& b);
    friend BigNumber operator-(const BigNumber& a, const BigNumber& b);
    friend BigNumber operator*(const BigNumber& a, const BigNumber& b);
    // Dividing by zero gives zero.
    friend BigNumber operator/(const BigNumber& a, const BigNumber& b);
    // The scalar goes through the (double) constructor, so a negative one throws.
    friend BigNumber operator*(const BigNumber& a, double b) { return a * BigNumber(b); }
    friend BigNumber operator*(const BigNumber& a, float b) { return a * BigNumber(static_cast<double>(b)); }
    friend BigNumber operator/(const BigNumber& a, float b) { return a / BigNumber(static_cast<double>(b)); }

    // By value: both sides normalised first.
    friend bool operator<(const BigNumber& a, const BigNumber& b) { return Order(a, b) < 0; }
    friend bool operator>(const BigNumber& a, const BigNumber& b) { return Order(a, b) > 0; }
    friend bool operator<=(const BigNumber& a, const BigNumber& b) { return Order(a, b) <= 0; }
    friend bool operator>=(const BigNumber& a, const BigNumber& b) { return Order(a, b) >= 0; }

    double baseValue = 0;  // mantissa
    int32_t exponent = 0;  // power of 1000

    // Letters by exponent, "" to "ff"; there is no "cc".
    static constexpr int kSuffixCount = 12;
    static const char* const suffixes[kSuffixCount];

private:
    static int Order(BigNumber a, BigNumber b);
    static BigNumber FromWide(double baseValue, int64_t exponent);
    std::string Text(int digit, bool rounded) const;
};

}  // namespace clackrun
