// The two conversions of a field's text into a number, the way the main window has always
// read its fields. Both ',' and '.' are taken as the decimal separator, so the comma defaults
// read the same under any locale; digit grouping is refused, so "0,035" can never become 35.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class ParseError { Empty, NotANumber, OutOfRange };

struct ParsedNumber {
    double value = 0;
    std::optional<ParseError> error;
};

// The decimal text as a double: blanks around it, a sign, one separator and an exponent
// are accepted; "inf", "nan", hexadecimal and grouping are not.
ParsedNumber ParseDecimal(std::string_view text);

// "number": rounded to single precision and kept as that exact double. Throws RunFailure
// naming the field's caption and its text when the text does not convert, the field's key
// (if given) among the failure's keys.
double ToNumber(std::string_view text, std::string_view caption, std::string_view key = {});

// "integer": rounded to the nearest integer, ties to even, as a signed 16-bit value.
std::int16_t ToInteger(std::string_view text, std::string_view caption, std::string_view key = {});

// The same conversions without a failure, for the readers that go on without one.
std::optional<double> TryToNumber(std::string_view text);
std::optional<std::int16_t> TryToInteger(std::string_view text);
