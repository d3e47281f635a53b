#pragma once
// Short counter text: "1.5K", "12.5K / 20K". Big amounts keep BigNumber's own
// rounding and letters; plain doubles use the table here, which names the steps
// above trillions differently ("Qa", "Qi", ... against BigNumber's "P", "E", "aa").
#include <string>

#include "app/numbers/BigNumber.h"

namespace clackrun {

class NumberFormatter {
public:
    static constexpr int kSuffixCount = 11;
    static const char* const Suffixes[kSuffixCount];

    // "0" for non-finite values, negatives as 0, the floor below 1000; from 1000 on
    // the value in thousands-steps with at most `decimals` decimals (halves away from zero).
    static std::string Short(double value, int decimals = 1);
    static std::string Short(const BigNumber& value, int decimals = 1);
    static std::string Ratio(double current, double required, int decimals = 1);
    static std::string Ratio(const BigNumber& current, const BigNumber& required, int decimals = 1);
};

}  // namespace clackrun
