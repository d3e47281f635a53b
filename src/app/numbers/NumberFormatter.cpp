/*
 * Builds short counter text by dividing doubles by 1000, one letter per step, and leaving
 * BigNumber values to their own RoundString.
 */
#include "NumberFormatter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"

namespace clackrun {

// Indexed by the number of divisions, so the order matters; a missing entry would be a null
// pointer added to a string.
const char* const NumberFormatter::Suffixes[kSuffixCount] = {"",   "K",  "M",  "B",  "T", "Qa",
                                                             "Qi", "Sx", "Sp", "Oc", "No"};

std::string NumberFormatter::Short(double value, int decimals) {
    if (!std::isfinite(value)) return "0";
    value = std::max(value, 0.0);
    // Floored, so 999.9 reads "999" and not "1000".
    if (value < 1000) return Format::Number(std::floor(value), "0");
    int step = 0;
    // Past the last letter the value is not divided any further.
    while (value >= 1000 && step < kSuffixCount - 1) {
        value /= 1000;
        ++step;
    }
    // With one decimal the pattern is "0.#": 1500 becomes 1.5 after one step and reads "1.5K",
    // while 2000 reads "2K".
    std::string pattern = decimals < 1 ? "0" : "0." + std::string(static_cast<size_t>(decimals), '#');
    return Format::Number(value, pattern) + Suffixes[step];
}

std::string NumberFormatter::Short(const BigNumber& value, int decimals) {
    return value.RoundString(std::max(0, decimals));
}

std::string NumberFormatter::Ratio(double current, double required, int decimals) {
    return Short(current, decimals) + " / " + Short(required, decimals);
}

std::string NumberFormatter::Ratio(const BigNumber& current, const BigNumber& required, int decimals) {
    return Short(current, decimals) + " / " + Short(required, decimals);
}

}  // namespace clackrun
