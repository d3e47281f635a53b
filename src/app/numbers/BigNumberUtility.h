#pragma once
// The safe ways into BigNumber: constructors that never throw, and the tolerant
// reader used for designer data and saved text.
#include <string>
#include <string_view>

#include "app/numbers/BigNumber.h"

namespace clackrun {

class BigNumberUtility {
public:
    static constexpr char ValueSeparator = '|';

    static BigNumber Zero() { return BigNumber::Zero(); }
    static BigNumber One() { return BigNumber(1.0); }
    // Zero for NaN, infinities and anything <= 0.
    static BigNumber FromDouble(double value);

    // Save text "1.5|1", scientific text "1,5E+03", or a plain number "2000" (which
    // goes through FromDouble, so "-5" gives zero and true). Blank, malformed and
    // non-finite text give false with result zero.
    static bool TryParse(std::string_view value, BigNumber& result);
    static bool TryParseValueString(std::string_view value, BigNumber& result);
    static bool TryParseScientific(std::string_view value, BigNumber& result);
    static BigNumber ParseOrDefault(std::string_view value, double fallback = 0);
    static std::string ToSaveString(const BigNumber& value) { return value.ValueString(); }

    // CompareTo, with no normalising.
    static bool AreEqual(const BigNumber& left, const BigNumber& right) { return left.CompareTo(right) == 0; }
    static BigNumber ClampMinZero(const BigNumber& value) {
        return value < BigNumber::Zero() ? BigNumber::Zero() : value;
    }
    // multiple <= 1 rounds the mantissa; otherwise the nearest multiple (halves away
    // from zero) while the amount fits a double exactly enough, else unchanged.
    static BigNumber RoundToMultiple(const BigNumber& value, double multiple);
    // current / required in [0, 1]; 1 when nothing is required.
    static float Progress01(const BigNumber& current, const BigNumber& required);
};

}  // namespace clackrun
