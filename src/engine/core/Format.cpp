/*
 * Turns numbers and argument lists into text under a pattern. Arg::ToText picks the path by the
 * argument's kind: text and bools come out as they are, while a number gets a plain text first
 * and, if there is a pattern, goes on to NumberText as a Decimal. There the pattern is handled by
 * Standard or by ParseCustom and CustomText, and the plain text is the fallback. Rounding and
 * shifting work on the Decimal's digit string, so they add no binary error of their own.
 * CompositeArgs parses the braces and calls ToText for the items it finds.
 */
#include "engine/core/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Log.h"

namespace clackrun {

namespace {

// A decimal number: digits * 10^-scale. digits has no leading zeros; empty is zero.
// A negative scale stands for that many trailing zeros.
struct Decimal {
    bool negative = false;
    std::string digits;
    // Digits "12345" with scale 2 are 123.45; digits "7" with scale -3 are 7000.
    int scale = 0;

    int Length() const { return static_cast<int>(digits.size()); }
    bool IsZero() const { return digits.empty(); }
    // Power of ten of the leading digit.
    int Exponent() const { return Length() - scale - 1; }

    // Trailing zeros go only while they are decimals, so the value stays the same: "00120" with
    // scale 1 becomes "12" with scale 0, but 1200 with scale 0 keeps its zeros. Zero ends as empty
    // digits with scale 0 and keeps its negative flag.
    void Trim() {
        size_t lead = digits.find_first_not_of('0');
        digits.erase(0, lead == std::string::npos ? digits.size() : lead);
        while (!digits.empty() && digits.back() == '0' && scale > 0) {
            digits.pop_back();
            --scale;
        }
        if (digits.empty()) scale = 0;
    }
    // Only the scale moves, so multiplying by a power of ten is exact. Zero keeps scale 0.
    void Shift(int powerOfTen) {  // multiplies by 10^powerOfTen
        if (!IsZero()) scale -= powerOfTen;
    }
    // Writes a negative scale out as real zeros: "12" with scale -2 becomes "1200" with scale 0.
    // The digit getters below need this, as they cut the string at the point's position.
    void FillScale() {
        if (scale < 0) {
            digits.append(static_cast<size_t>(-scale), '0');
            scale = 0;
        }
    }
    // Keeps `decimals` places (negative: rounds to tens, hundreds...), halves away from zero.
    void RoundAway(int decimals) {
        if (scale <= decimals) return;
        // The number of leading digits that survive. 2.25 to one decimal has digits "225" and
        // scale 2, so keep is 2, the dropped '5' rounds up and "22" becomes "23". Zero or less
        // means that no digit survives.
        int keep = Length() - (scale - decimals);
        // The first dropped digit decides alone, since halves go away from zero. With keep at 0
        // that is the leading digit, so 0.6 rounds to 1; with keep below 0 the value is under a
        // tenth of the last place and becomes zero.
        bool up = keep >= 0 && keep < Length() && digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(std::max(keep, 0)));
        scale = decimals;
        if (up) {
            // Carries through trailing nines. 9.96 to one decimal keeps "99", which turns to "00"
            // and gets a '1' in front: "100" with scale 1, which Trim makes 10.
            int i = static_cast<int>(digits.size()) - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
            if (i >= 0)
                ++digits[static_cast<size_t>(i)];
            else
                digits.insert(digits.begin(), '1');
        }
        // Brings a value that was rounded away to the empty form of zero, which Signed relies on
        // to drop the minus.
        Trim();
    }
    std::string IntegerDigits() const {  // "" for values below 1
        Decimal d = *this;
        d.FillScale();
        return d.Length() > d.scale ? d.digits.substr(0, static_cast<size_t>(d.Length() - d.scale)) : "";
    }
    std::string FractionDigits(int count) const {  // exactly `count` digits, truncated or padded
        Decimal d = *this;
        d.FillScale();
        std::string frac;
        // The zeros between the point and the first digit are not in digits: 0.05 is "5" with
        // scale 2, so one zero is put in front to give "05".
        if (d.scale > d.Length()) frac.assign(static_cast<size_t>(d.scale - d.Length()), '0');
        frac += d.digits.substr(static_cast<size_t>(std::max(0, d.Length() - d.scale)));
        // Cutting here does not round, so callers that want fewer places call RoundAway first.
        frac.resize(static_cast<size_t>(count), '0');
        return frac;
    }
};

Decimal FromUnsigned(uint64_t v, bool negative) {
    Decimal d;
    d.negative = negative;
    // Zero must be empty digits, not "0", or IsZero would miss it.
    d.digits = v == 0 ? "" : fmt::format("{}", v);
    return d;
}

Decimal FromSigned(int64_t v) {
    // Negating in unsigned arithmetic also works for the lowest int64, whose magnitude 2^63 does
    // not fit a signed value.
    uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    return FromUnsigned(magnitude, v < 0);
}

// The exact decimal expansion of a finite double.
Decimal Exact(double v) {
    Decimal d;
    d.negative = std::signbit(v);
    v = std::fabs(v);
    if (v == 0) return d;
    int exponent = 0;
    // Gives the exponent for v = m * 2^exponent with m from 0.5 up to 1. For 0.125 it is -2, so 55
    // decimals are printed below and Trim reduces them to "125" with scale 3.
    std::frexp(v, &exponent);
    // The lowest set bit is worth at least 2^(exponent - 53), which needs that many decimals.
    int decimals = std::clamp(53 - exponent, 0, 1074);
    std::string text = fmt::format("{:.{}f}", v, decimals);
    // Without the point the text is one run of digits, and the scale alone says where the point
    // was.
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    d.digits = std::move(text);
    d.scale = decimals;
    d.Trim();
    return d;
}

// Parses the shortest text that the formatter gives ("123.5", "1e+16", "1.5e-05").
Decimal Shortest(std::string text) {
    Decimal d;
    if (!text.empty() && text[0] == '-') {
        d.negative = true;
        text.erase(0, 1);
    }
    int exponent = 0;
    size_t e = text.find('e');
    if (e != std::string::npos) {
        exponent = std::stoi(text.substr(e + 1));
        // The exponent has to be cut off before the decimals are counted, as the count runs to the
        // end of the text.
        text.resize(e);
    }
    size_t point = text.find('.');
    if (point != std::string::npos) {
        d.scale = static_cast<int>(text.size() - point - 1);
        text.erase(point, 1);
    }
    d.digits = std::move(text);
    // For "1.5e-05" the digits are "15", the scale from the point is 1 and the exponent -5 raises
    // it to 6: 15 * 10^-6.
    d.scale -= exponent;
    d.Trim();
    while (!d.digits.empty() && d.digits.back() == '0') {  // keep only significant digits
        d.digits.pop_back();
        --d.scale;
    }
    return d;
}

// A comma goes in where the count of digits still to come is a multiple of three: "1234567" gives
// "1,234,567". The input must be bare digits, without sign or point.
std::string Group(const std::string& digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<size_t>(i)];
    }
    return out;
}

// Expects the rounded number, so that -0.004 with two decimals reads "0.00" and not "-0.00".
// GeneralText adds its sign itself because it keeps "-0".
std::string Signed(const Decimal& d, std::string body) {
    return d.negative && !d.IsZero() ? "-" + body : body;
}

// The sign is written for positive exponents too, and minDigits pads but does not cut: 5 with two
// digits gives "E+05".
std::string ExponentText(int exponent, int minDigits) {
    return fmt::format("E{}{:0{}}", exponent < 0 ? '-' : '+', std::abs(exponent), minDigits);
}

// Significant digits in general form: plain unless the exponent is at least
// `sciFrom` or below -4, then d.dddE+XX.
std::string GeneralText(Decimal d, int sciFrom) {
    // Whole numbers may still carry trailing zeros. Taking them off lowers the scale, so the value
    // and its exponent stay as they were, and IntegerDigits puts them back for plain text.
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
        --d.scale;
    }
    if (d.IsZero()) return d.negative ? "-0" : "0";
    int exponent = d.Exponent();
    std::string body;
    // With sciFrom 15, 123456789012345 (exponent 14) stays plain and 10^15 becomes "1E+15". At the
    // low end 0.0001 stays plain and 0.00001 becomes "1E-05".
    if (exponent >= sciFrom || exponent < -4) {
        body = d.digits.substr(0, 1);
        if (d.Length() > 1) body += "." + d.digits.substr(1);
        body += ExponentText(exponent, 2);
    } else {
        std::string integer = d.IntegerDigits();
        std::string frac = d.scale > 0 ? d.FractionDigits(d.scale) : "";
        body = (integer.empty() ? "0" : integer) + (frac.empty() ? "" : "." + frac);
    }
    return d.negative ? "-" + body : body;
}

std::string FixedText(Decimal d, int decimals, bool grouped) {
    // Rounding comes before the digits are split and grouped, because a carry can add an integer
    // digit: 999.5 without decimals becomes "1,000" when grouped.
    d.RoundAway(decimals);
    std::string integer = d.IntegerDigits();
    if (integer.empty()) integer = "0";
    if (grouped) integer = Group(integer);
    std::string body = decimals > 0 ? integer + "." + d.FractionDigits(decimals) : integer;
    return Signed(d, body);
}

// A letter with an optional precision of up to two digits.
bool IsStandard(std::string_view pattern) {
    // Judged by form alone, so a letter that Standard does not know still goes there and is
    // reported as bad. The cast is needed because isalpha is undefined for negative chars.
    return !pattern.empty() && pattern.size() <= 3 && std::isalpha(static_cast<unsigned char>(pattern[0])) &&
           pattern.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
}

// A standard pattern's text; none for the plain general text, and also none with
// `bad` set for a pattern that does not apply.
std::optional<std::string> Standard(Decimal d, bool integer, std::string_view pattern, bool& bad) {
    // Stays -1 when no digits are given, which differs from a written 0: "F" shows two decimals
    // and "F0" shows none.
    int precision = -1;
    if (pattern.size() > 1) {
        precision = 0;
        for (char c : pattern.substr(1)) precision = precision * 10 + (c - '0');
    }
    switch (std::toupper(static_cast<unsigned char>(pattern[0]))) {
        case 'F':
            return FixedText(d, precision < 0 ? 2 : precision, false);
        case 'N':
            return FixedText(d, precision < 0 ? 2 : precision, true);
        case 'P':
            // Shifts before rounding, so the precision counts decimals of the percentage: 0.125
            // with "P0" gives "13 %".
            d.Shift(2);
            return FixedText(d, precision < 0 ? 2 : precision, true) + " %";
        case 'D': {
            if (!integer) break;
            // Integers come in with scale 0, so digits is the whole number. The sign is not
            // counted in the padding: -5 with "D3" gives "-005".
            std::string digits = d.IsZero() ? "0" : d.digits;
            if (precision > static_cast<int>(digits.size())) digits.insert(0, precision - digits.size(), '0');
            return Signed(d, digits);
        }
        case 'E': {
            int decimals = precision < 0 ? 6 : precision;
            std::string mantissa;
            int exponent = 0;
            if (!d.IsZero()) {
                // Keeps decimals + 1 significant digits wherever the point is. 1234.5 with "E2"
                // has exponent 3, so it is rounded to tens, leaving "123" and "1.23E+003".
                d.RoundAway(decimals - d.Exponent());
                // Read again after rounding, since a carry can raise it: 9.96 with "E1" becomes
                // 10, exponent 1.
                exponent = d.Exponent();
                mantissa = d.digits;
            }
            // Pads a short mantissa, fills zero's empty one, and cuts the extra zero that a carry
            // can leave: 996 with "E1" leaves "100", which becomes "10".
            mantissa.resize(static_cast<size_t>(decimals + 1), '0');
            std::string body = mantissa.substr(0, 1);
            if (decimals > 0) body += "." + mantissa.substr(1);
            body += ExponentText(exponent, 3);
            if (pattern[0] == 'e') body[body.find('E')] = 'e';
            return Signed(d, body);
        }
        case 'G':
        case 'R':
            // Zero has no leading digit to count from, so it takes the plain text, as do "G", "R"
            // and a precision of 0. 1234.5 with "G3" is rounded to 1230 and gives "1.23E+03".
            if (precision > 0 && !d.IsZero()) {
                d.RoundAway(precision - 1 - d.Exponent());
                return GeneralText(d, precision);
            }
            return std::nullopt;  // plain general text, written by the caller
        default:
            break;
    }
    bad = true;
    return std::nullopt;
}

// A parsed custom pattern: the tokens in the order they are written, and the counts that
// CustomText needs before it can write the first of them.
struct Custom {
    enum class Kind { Zero, Hash, Point, Literal };
    struct Token {
        Kind kind;
        // Filled for literals only.
        std::string text;
    };
    std::vector<Token> tokens;
    int intPlaces = 0;  // placeholders before the point
    int minInt = 0;     // digits always shown before the point
    // The decimals to round to; minFrac is how many of them stay even when zero. "0.0#" has 2 and
    // 1.
    int fracPlaces = 0;
    int minFrac = 0;
    bool grouped = false;
    int thousands = 0;  // divisions by 1000
    int percents = 0;
};

// Adds to the counts in out, so it must get a fresh Custom. On false, out may be half filled and
// must not be used.
bool ParseCustom(std::string_view pattern, Custom& out) {
    bool afterPoint = false;
    // Places from the first '0' on are forced, even a later '#': in "#0#" that zero is at index 1
    // of 3 places, so minInt is 2.
    int firstIntZero = -1;
    int pendingCommas = 0;
    auto literal = [&](std::string text) {
        if (!out.tokens.empty() && out.tokens.back().kind == Custom::Kind::Literal)
            out.tokens.back().text += text;
        else
            out.tokens.push_back({Custom::Kind::Literal, std::move(text)});
    };
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '0' || c == '#') {
            out.tokens.push_back({c == '0' ? Custom::Kind::Zero : Custom::Kind::Hash, {}});
            if (afterPoint) {
                ++out.fracPlaces;
                // A '0' also forces the '#' places before it: "0.#0" shows two decimals.
                if (c == '0') out.minFrac = out.fracPlaces;
            } else {
                // A comma's meaning is known only by what follows. Another digit place makes it
                // grouping; the point or the end of the pattern makes it a division by 1000, so
                // "0,.0" shows 12345 as "12.3".
                if (pendingCommas > 0) out.grouped = true;
                pendingCommas = 0;
                if (c == '0' && firstIntZero < 0) firstIntZero = out.intPlaces;
                ++out.intPlaces;
            }
        } else if (c == '.') {
            if (afterPoint) continue;  // only the first point counts
            afterPoint = true;
            out.thousands += pendingCommas;
            pendingCommas = 0;
            out.tokens.push_back({Custom::Kind::Point, {}});
        } else if (c == ',') {
            // Commas ahead of the first digit place or after the point have no effect.
            if (!afterPoint && out.intPlaces > 0) ++pendingCommas;
        } else if (c == '%') {
            ++out.percents;
            literal("%");
        } else if (c == '\\') {
            if (++i >= pattern.size()) return false;
            literal(std::string(1, pattern[i]));
        } else if (c == '\'' || c == '"') {
            size_t end = pattern.find(c, i + 1);
            if (end == std::string_view::npos) return false;
            literal(std::string(pattern.substr(i + 1, end - i - 1)));
            i = end;
        } else if (c == ';') {
            return false;  // sections are not supported
        } else if ((c == 'E' || c == 'e') && i + 1 < pattern.size() &&
                   (pattern[i + 1] == '0' || pattern[i + 1] == '+' || pattern[i + 1] == '-')) {
            return false;  // scientific custom patterns are not supported
        } else {
            literal(std::string(1, c));
        }
    }
    out.thousands += pendingCommas;
    out.minInt = firstIntZero < 0 ? 0 : out.intPlaces - firstIntZero;
    // A pattern without any digit place is refused, as it would write its literals and lose the
    // value.
    return out.intPlaces + out.fracPlaces > 0;
}

std::string CustomText(Decimal d, const Custom& p) {
    // Scaling comes before rounding, so the places apply to the number as shown: 0.256 with "0.#%"
    // gives "25.6%".
    d.Shift(2 * p.percents - 3 * p.thousands);
    d.RoundAway(p.fracPlaces);
    std::string integer = d.IntegerDigits();
    if (static_cast<int>(integer.size()) < p.minInt) integer.insert(0, p.minInt - integer.size(), '0');
    // Starts with a digit for each decimal place, then drops zeros from the end down to minFrac:
    // 1.5 with "0.0##" goes from "500" to "5".
    std::string frac = d.FractionDigits(p.fracPlaces);
    while (static_cast<int>(frac.size()) > p.minFrac && frac.back() == '0') frac.pop_back();

    std::string out;
    int intIndex = 0, fracIndex = 0;
    int extra = static_cast<int>(integer.size()) - p.intPlaces;  // digits beyond the placeholders go first
    for (const Custom::Token& t : p.tokens) {
        switch (t.kind) {
            case Custom::Kind::Literal:
                out += t.text;
                break;
            case Custom::Kind::Point:
                // With no decimals left the point goes too: 3 with "0.#" is "3".
                if (!frac.empty()) out += '.';
                break;
            case Custom::Kind::Zero:
            case Custom::Kind::Hash:
                // Integer places come before the point, so the first intPlaces digit tokens belong
                // to the integer and the rest to the decimals.
                if (intIndex < p.intPlaces) {
                    if (p.grouped) {
                        // The first place writes the whole grouped integer and the others write
                        // nothing, so a literal between them lands after the number.
                        if (intIndex == 0) out += Group(integer);
                    } else {
                        // For 1234 with "00", extra is 2: the first place writes "123" and the
                        // second "4". For 7 with "###" it is -2, so two places stay blank before
                        // the digit.
                        int j = intIndex + extra;
                        if (intIndex == 0 && j >= 0)
                            out += integer.substr(0, static_cast<size_t>(j) + 1);
                        else if (j >= 0)
                            out += integer[static_cast<size_t>(j)];
                    }
                    ++intIndex;
                } else {
                    if (fracIndex < static_cast<int>(frac.size())) out += frac[static_cast<size_t>(fracIndex)];
                    ++fracIndex;
                }
                break;
        }
    }
    // The minus goes before the literals too: -5 with "x0.#" gives "-x5".
    return Signed(d, out);
}

std::string NumberText(const Decimal& d, bool integer, std::string_view pattern, const std::string& plain) {
    bool bad = false;
    if (IsStandard(pattern)) {
        if (std::optional<std::string> text = Standard(d, integer, pattern, bad)) return *text;
        // No text and no bad flag means that the pattern asked for the plain form, so there is
        // nothing to warn about.
        if (!bad) return plain;
    } else {
        Custom custom;
        if (ParseCustom(pattern, custom)) return CustomText(d, custom);
    }
    Log::Warning("[Format] Bad number pattern '{}'", pattern);
    return plain;
}

}  // namespace

Format::Arg& Format::Arg::operator=(const Arg& other) {
    kind_ = other.kind_;
    int_ = other.int_;
    uint_ = other.uint_;
    double_ = other.double_;
    char_ = other.char_;
    // A char argument's text views its own char_. A copied view would still point into the other
    // Arg and dangle once that one is gone, so it is set to this object's char_.
    text_ = other.text_.data() == &other.char_ ? std::string_view(&char_, 1) : other.text_;
    return *this;
}

std::string Format::General(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // NaN and the infinities are handled above because Shortest expects digits.
    return GeneralText(Shortest(fmt::format("{}", value)), 15);
}

// Separate from the double overload because the shortest text depends on the type: 0.1f gives
// "0.1" here, but widened to double it would give "0.10000000149011612".
std::string Format::General(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return GeneralText(Shortest(fmt::format("{}", value)), 15);
}

std::string Format::Arg::ToText(std::string_view pattern) const {
    switch (kind_) {
        case Kind::Text:
            return std::string(text_);
        case Kind::Bool:
            return int_ ? "True" : "False";
        case Kind::Int: {
            std::string plain = fmt::format("{}", int_);
            return pattern.empty() ? plain : NumberText(FromSigned(int_), true, pattern, plain);
        }
        case Kind::UInt: {
            std::string plain = fmt::format("{}", uint_);
            return pattern.empty() ? plain : NumberText(FromUnsigned(uint_, false), true, pattern, plain);
        }
        case Kind::Float:
        case Kind::Double: {
            // A float is stored widened, so it is cast back to get the short float text. The
            // pattern path below uses the stored value as it is, since widening is exact.
            std::string plain = kind_ == Kind::Float ? General(static_cast<float>(double_)) : General(double_);
            if (pattern.empty() || !std::isfinite(double_)) return plain;
            return NumberText(Exact(double_), false, pattern, plain);
        }
    }
    return {};
}

std::string Format::CompositeArgs(std::string_view format, std::span<const Arg> args) {
    std::string out;
    // Any failure gives back the whole format, dropping the text built so far.
    auto fail = [&](std::string_view why) {
        Log::Warning("[Format] {} in '{}'", why, format);
        return std::string(format);
    };
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return fail("Unmatched '}'");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The first closing brace ends the item, so a pattern cannot contain one, not even in
        // quotes.
        size_t close = format.find('}', i);
        if (close == std::string_view::npos) return fail("Unmatched '{'");
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view pattern;
        // The pattern is split off before the comma is looked for, so in "{0:#,0}" the comma
        // belongs to the pattern and not to an alignment.
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            pattern = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        auto number = [](std::string_view s, bool allowSign, int& value) {
            while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
            while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
            bool minus = allowSign && !s.empty() && s.front() == '-';
            if (minus) s.remove_prefix(1);
            // Six digits at most, so the sum below cannot overflow an int.
            if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string_view::npos) return false;
            value = 0;
            for (char d : s) value = value * 10 + (d - '0');
            if (minus) value = -value;
            return true;
        };
        int index = 0, width = 0;
        size_t comma = item.find(',');
        if (!number(item.substr(0, comma), false, index)) return fail("Bad format item");
        if (comma != std::string_view::npos && !number(item.substr(comma + 1), true, width))
            return fail("Bad alignment");
        if (index >= static_cast<int>(args.size())) return fail(fmt::format("No argument {}", index));
        std::string text = args[static_cast<size_t>(index)].ToText(pattern);
        size_t w = static_cast<size_t>(std::abs(width));
        // The width is a minimum, counted in bytes; longer text is not cut.
        if (text.size() < w) {
            if (width > 0)
                text.insert(0, w - text.size(), ' ');
            else
                text.append(w - text.size(), ' ');
        }
        out += text;
        i = close + 1;
    }
    return out;
}

}  // namespace clackrun
