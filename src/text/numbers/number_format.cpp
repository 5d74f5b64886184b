/*
 * Formats numbers with std::to_chars, which uses no locale; except in FormatRoundTrip, it then
 * puts the caller's separator in place of '.'.
 */
#include "numbers/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

void UseSeparator(std::string &text, char separator) {
    std::replace(text.begin(), text.end(), '.', separator);
}

} // namespace

std::string FormatFixed(double value, int decimals, char separator) {
    char buffer[400];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // When to_chars fails, the text stays empty.
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // A result made only of zeros and a point after the sign loses its '-': -0.00004 with 4
    // decimals gives "-0.0000", then "0.0000".
    if (!text.empty() && text.front() == '-' &&
        text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    UseSeparator(text, separator);
    return text;
}

std::string FormatPhysical(double value, char separator) {
    const double magnitude = std::abs(value);
    // For 91.64, log10 is 1.96, floor 1, so there are 2 digits and 2 decimals. For 15235 there are
    // 5, clamped to 0 decimals. Values under 1 or not finite count 0 and keep 4.
    const int digitsBefore =
        magnitude >= 1 && std::isfinite(magnitude) ? int(std::floor(std::log10(magnitude))) + 1 : 0;
    return FormatFixed(value, std::clamp(4 - digitsBefore, 0, 4), separator);
}

std::string FormatRoundTrip(double value) {
    char buffer[32];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

std::string FormatSingle(float value, char separator) {
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // The exponent letter is made upper case, so 1e+07 reads 1E+07.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c == 'e' ? 'E' : c; });
    UseSeparator(text, separator);
    return text;
}
