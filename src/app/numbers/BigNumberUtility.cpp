/*
 * Turns doubles and text into BigNumber without letting bad input throw, and adds rounding and
 * progress helpers. TryParse is the main path: it tries the save form, then the scientific form,
 * then a plain number, and ParseOrDefault uses its fallback when all three fail. The readers set
 * their result to zero first, so that is what a caller sees after a failure.
 */
#include "BigNumberUtility.h"

#include <cmath>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Strings.h"

namespace clackrun {

namespace {

std::optional<double> FiniteDouble(std::string_view text) {
    std::optional<double> value = Strings::ParseDouble(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace

BigNumber BigNumberUtility::FromDouble(double value) {
    // The sign test comes first because the one-argument constructor throws on a negative amount.
    if (!std::isfinite(value) || value <= 0) return BigNumber::Zero();
    return BigNumber(value);
}

bool BigNumberUtility::TryParseValueString(std::string_view value, BigNumber& result) {
    result = BigNumber::Zero();
    size_t bar = value.find(ValueSeparator);
    if (bar == std::string_view::npos) return false;
    std::optional<double> mantissa = FiniteDouble(value.substr(0, bar));
    std::optional<int> exponent = Strings::ParseInt(value.substr(bar + 1));
    if (!mantissa || !exponent) return false;
    // This constructor normalises and accepts a negative mantissa; "1500|0" is held as 1.5 with
    // exponent 1.
    result = BigNumber(*mantissa, *exponent);
    return true;
}

bool BigNumberUtility::TryParseScientific(std::string_view value, BigNumber& result) {
    result = BigNumber::Zero();
    if (value.find_first_of("Ee") == std::string_view::npos) return false;
    try {
        result = BigNumber::Parse(Strings::ToUpper(value));
        return true;
    } catch (const std::exception&) {
        result = BigNumber::Zero();
        return false;
    }
}

bool BigNumberUtility::TryParse(std::string_view value, BigNumber& result) {
    result = BigNumber::Zero();
    std::string_view text = Strings::Trim(value);
    if (text.empty()) return false;
    if (TryParseValueString(text, result)) return true;
    if (TryParseScientific(text, result)) return true;
    if (std::optional<double> plain = FiniteDouble(text)) {
        result = FromDouble(*plain);
        return true;
    }
    result = BigNumber::Zero();
    return false;
}

BigNumber BigNumberUtility::ParseOrDefault(std::string_view value, double fallback) {
    BigNumber result;
    if (TryParse(value, result)) return result;
    return FromDouble(fallback);
}

BigNumber BigNumberUtility::RoundToMultiple(const BigNumber& value, double multiple) {
    if (multiple <= 1) {
        BigNumber copy = value;
        copy.RoundToInt();
        return copy;
    }
    double amount = value.ToDouble();
    // Up to this limit a double holds whole numbers exactly. With multiple 50, 1234 gives 24.68,
    // which rounds to 25 and returns 1250.
    if (std::isfinite(amount) && amount <= 999999999999999.0) {
        return FromDouble(Math::RoundHalfAway(amount / multiple) * multiple);
    }
    return value;
}

float BigNumberUtility::Progress01(const BigNumber& current, const BigNumber& required) {
    // Tested before the division, because dividing by zero gives zero and would show no progress.
    if (required <= BigNumber::Zero()) return 1;
    return Math::Clamp01((current / required).ToFloat());
}

}  // namespace clackrun
