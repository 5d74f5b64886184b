/*
 * Parses a typed decimal number and accepts either ',' or '.' as the separator.
 */
#include "shared/typed_number.h"

#include <charconv>
#include <cmath>
#include <string>

std::optional<double> TypedNumber(const QString &text) {
    std::string digits = text.trimmed().toStdString();
    for (char &c : digits)
        if (c == ',')
            c = '.';
    double value = 0;
    const char *end = digits.data() + digits.size();
    const auto [at, ec] = std::from_chars(digits.data(), end, value);
    // Refused: empty text, text with no number at its start, trailing characters as in "1,5 kW" or
    // "1,5,3", and infinity or NaN, which from_chars can read.
    if (digits.empty() || ec != std::errc() || at != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}
