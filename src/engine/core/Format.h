#pragma once
// Number and message text that never depends on the device's locale: '.' is
// the decimal point and ',' the group separator. Patterns come from data, so a
// bad one is logged and the value written plainly; formatting never throws.
//
// Numeric patterns:
//   custom    "0", "00", "0.#", "0.##", "0.00", "#,0", "#,##0.0", "0%", "x0.#" ...
//             '0' always shows a digit, '#' only a significant one, ',' between
//             digits groups thousands (before the point it divides by 1000), '%'
//             multiplies by 100, quotes and '\' make literals.
//   standard  F<n> fixed, N<n> grouped, P<n> percent, D<n> zero-padded integer,
//             E<n> scientific, G[<n>] and R general (shortest text that reads back).
// Rounding to the shown digits is half away from zero, decided on the exact
// value of the binary number: 2.25 -> "2.3" with "0.#", 0.125 -> "0.13" with "0.00",
// but 2.675 (really 2.67499...) -> "2.67".
//
// Composite formats: "{0}", "{1:0.##}", "{0,6}" (right-aligned to 6), "{0,-6}"
// (left-aligned), "{{" and "}}" for braces.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace clackrun {

class Format {
public:
    // One argument of a composite format. It holds a view of text arguments, so
    // it lives only for the call.
    class Arg {
    public:
        enum class Kind { Text, Int, UInt, Float, Double, Bool };

        Arg(std::string_view text) : kind_(Kind::Text), text_(text) {}
        Arg(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
        Arg(const std::string& text) : kind_(Kind::Text), text_(text) {}
        Arg(bool value) : kind_(Kind::Bool), int_(value) {}
        Arg(float value) : kind_(Kind::Float), double_(value) {}
        Arg(double value) : kind_(Kind::Double), double_(value) {}
        template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) Arg(T value) {
            if constexpr (std::is_signed_v<T>) {
                kind_ = Kind::Int;
                int_ = value;
            } else {
                kind_ = Kind::UInt;
                uint_ = value;
            }
        }
        Arg(char c) : kind_(Kind::Text), char_(c) { text_ = std::string_view(&char_, 1); }
        Arg(const Arg& other) { *this = other; }
        Arg& operator=(const Arg& other);

        Kind GetKind() const { return kind_; }
        // The value with an optional pattern; empty means the plain text.
        std::string ToText(std::string_view pattern = {}) const;

    private:
        Kind kind_ = Kind::Text;
        std::string_view text_;
        int64_t int_ = 0;
        uint64_t uint_ = 0;
        double double_ = 0;
        char char_ = 0;
    };

    // The value written with a numeric pattern.
    static std::string Number(const Arg& value, std::string_view pattern) { return value.ToText(pattern); }
    // The shortest text that reads back to the same number: "0.1", "1E+16", "1E-05".
    static std::string General(double value);
    static std::string General(float value);

    template <class... A>
    static std::string Composite(std::string_view format, const A&... args) {
        if constexpr (sizeof...(A) == 0) {
            return CompositeArgs(format, {});
        } else {
            const Arg list[] = {Arg(args)...};
            return CompositeArgs(format, list);
        }
    }
    // An unmatched brace or a missing argument gives the format text itself, logged.
    static std::string CompositeArgs(std::string_view format, std::span<const Arg> args);
};

}  // namespace clackrun
