#pragma once
// Short counter text: "1.5K", "12.5K / 20K". Big amounts keep BigNumber's own
// rounding and letters; plain doubles use the table here, which names the steps
// above trillions differently ("Qa", "Qi", ... against BigNumber's "P", "E", "aa").
#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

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

    // Any other value, by its kind: none (a null pointer or an empty optional)
    // gives "0"; a BigNumber, double, float or 32/64-bit integer takes the forms
    // above; otherwise its ToShortString(decimals), else the double form of its
    // ToDouble(), else (or when that call throws) its own text.
    template <class T>
    static std::string Short(const T& value, int decimals = 1);
    template <class A, class B>
    static std::string Ratio(const A& current, const B& required, int decimals = 1) {
        return Short(current, decimals) + " / " + Short(required, decimals);
    }

private:
    template <class T>
    static std::string OwnText(const T& value) {
        if constexpr (requires { std::string(value.ToString()); }) {
            return std::string(value.ToString());
        } else {
            static_assert(fmt::is_formattable<T>::value, "a value with no text of its own");
            return fmt::format("{}", value);
        }
    }
};

template <class T>
std::string NumberFormatter::Short(const T& value, int decimals) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_null_pointer_v<V>) {
        return "0";
    } else if constexpr (std::is_pointer_v<V>) {
        return value ? Short(*value, decimals) : "0";
    } else if constexpr (requires {
                             value.has_value();
                             *value;
                         }) {
        return value.has_value() ? Short(*value, decimals) : "0";
    } else if constexpr (std::is_same_v<V, BigNumber>) {
        return Short(static_cast<const BigNumber&>(value), decimals);
    } else if constexpr (std::is_same_v<V, double> || std::is_same_v<V, float> || std::is_same_v<V, int32_t> ||
                         std::is_same_v<V, int64_t> || std::is_same_v<V, long long>) {
        return Short(static_cast<double>(value), decimals);
    } else if constexpr (requires { std::string(value.ToShortString(decimals)); }) {
        try {
            return std::string(value.ToShortString(decimals < 0 ? 0 : decimals));
        } catch (...) {
            return OwnText(value);
        }
    } else if constexpr (requires { static_cast<double>(value.ToDouble()); }) {
        try {
            return Short(static_cast<double>(value.ToDouble()), decimals);
        } catch (...) {
            return OwnText(value);
        }
    } else {
        return OwnText(value);
    }
}

}  // namespace clackrun
