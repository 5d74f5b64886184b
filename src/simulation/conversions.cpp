#include "conversions.h"

#include "run/messages.h"
#include "run_failure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The blanks around a number: the space, the tab and the no-break space (U+00A0, two bytes in
// UTF-8). Each is taken off whole, so a trim never leaves half a character behind.
constexpr std::string_view Blanks[] = {" ", "\t", "\xC2\xA0"};

std::string_view Trim(std::string_view s) {
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (std::string_view blank : Blanks) {
            if (s.starts_with(blank)) {
                s.remove_prefix(blank.size());
                trimmed = true;
            }
            if (s.ends_with(blank)) {
                s.remove_suffix(blank.size());
                trimmed = true;
            }
        }
    }
    return s;
}

// Rewrites the text into the one form std::from_chars reads, or reports that it is no
// decimal number: [sign] digits [sep digits] [e [sign] digits], with at least one digit
// in the mantissa.
std::optional<std::string> Canonical(std::string_view s) {
    std::string out;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-')
            out += '-';
        ++i;
    }
    int mantissaDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
        out += s[i++];
        ++mantissaDigits;
    }
    if (i < s.size() && (s[i] == ',' || s[i] == '.')) {
        out += '.';
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            out += s[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        out += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            out += s[i++];
        int exponentDigits = 0;
        while (i < s.size() && IsDigit(s[i])) {
            out += s[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    return out;
}

// Roughly the power of ten of a canonical text's value: above zero for a value too large for
// a double, below zero for one too small.
long DecimalMagnitude(const std::string &canonical) {
    long magnitude = 0;
    bool seenNonZero = false, inFraction = false;
    std::size_t i = canonical[0] == '-' ? 1 : 0;
    for (; i < canonical.size() && canonical[i] != 'e'; ++i) {
        const char c = canonical[i];
        if (c == '.') {
            inFraction = true;
        } else if (!seenNonZero && c == '0') {
            if (inFraction)
                --magnitude;
        } else {
            seenNonZero = true;
            if (!inFraction)
                ++magnitude;
        }
    }
    if (i < canonical.size()) {
        // An exponent of any length: beyond ExponentCap its exact digits no longer matter,
        // only its sign does.
        constexpr long ExponentCap = 1'000'000'000;
        std::size_t digit = i + 1;
        const bool negative = digit < canonical.size() && canonical[digit] == '-';
        if (digit < canonical.size() && (canonical[digit] == '-' || canonical[digit] == '+'))
            ++digit;
        long exponent = 0;
        for (; digit < canonical.size(); ++digit)
            exponent = std::min(exponent * 10 + (canonical[digit] - '0'), ExponentCap);
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

// The value as single precision, or nothing when it lies beyond its range.
std::optional<double> RoundToSingle(double value) {
    const float single = static_cast<float>(value);
    if (!std::isfinite(single))
        return std::nullopt;
    return static_cast<double>(single);
}

// Ties go to the even neighbour: the default rounding mode of nearbyint.
std::optional<std::int16_t> RoundToInt16(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

[[noreturn]] void Fail(ParseError error, std::string_view text, std::string_view caption,
                       std::string_view key) {
    std::vector<std::string> keys;
    if (!key.empty())
        keys.emplace_back(key);
    switch (error) {
    case ParseError::Empty:
        throw RunFailure(FailureKind::Input, messages::FieldEmpty(caption), keys);
    case ParseError::NotANumber:
        throw RunFailure(FailureKind::Input, messages::FieldNotNumber(caption, text), keys);
    case ParseError::OutOfRange:
        break;
    }
    throw RunFailure(FailureKind::Input, messages::FieldOutOfRange(caption, text), keys);
}

} // namespace

ParsedNumber ParseDecimal(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty())
        return {0, ParseError::Empty};
    const std::optional<std::string> canonical = Canonical(trimmed);
    if (!canonical)
        return {0, ParseError::NotANumber};
    double value = 0;
    const char *first = canonical->data();
    const char *last = first + canonical->size();
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too small to hold is zero, as single precision would make it anyway.
        if (DecimalMagnitude(*canonical) < 0)
            return {0.0, std::nullopt};
        return {0, ParseError::OutOfRange};
    }
    if (ec != std::errc() || end != last)
        return {0, ParseError::NotANumber};
    return {value, std::nullopt};
}

std::optional<double> TryToNumber(std::string_view text) {
    const ParsedNumber parsed = ParseDecimal(text);
    if (parsed.error)
        return std::nullopt;
    return RoundToSingle(parsed.value);
}

std::optional<std::int16_t> TryToInteger(std::string_view text) {
    const ParsedNumber parsed = ParseDecimal(text);
    if (parsed.error)
        return std::nullopt;
    return RoundToInt16(parsed.value);
}

double ToNumber(std::string_view text, std::string_view caption, std::string_view key) {
    const ParsedNumber parsed = ParseDecimal(text);
    if (parsed.error)
        Fail(*parsed.error, text, caption, key);
    const std::optional<double> single = RoundToSingle(parsed.value);
    if (!single)
        Fail(ParseError::OutOfRange, text, caption, key);
    return *single;
}

std::int16_t ToInteger(std::string_view text, std::string_view caption, std::string_view key) {
    const ParsedNumber parsed = ParseDecimal(text);
    if (parsed.error)
        Fail(*parsed.error, text, caption, key);
    const std::optional<std::int16_t> integer = RoundToInt16(parsed.value);
    if (!integer)
        Fail(ParseError::OutOfRange, text, caption, key);
    return *integer;
}
