/*
 * Writes a JSON value as one line of text by walking it itself. Objects and arrays get ", " and ":
 * " separators, and keys keep the order in which they were written. Floating-point numbers go
 * through FormatRoundTrip, and a non-finite double becomes null. NumberOrNull turns an absent
 * optional into null.
 */
#include "cli_json.h"

#include "numbers/number_format.h"

#include <cmath>

namespace {

void Append(std::string &text, const Json &value) {
    switch (value.type()) {
    case Json::value_t::object: {
        text += '{';
        bool first = true;
        for (const auto &[key, member] : value.items()) {
            if (!first)
                text += ", ";
            first = false;
            // The key is dumped as a JSON string so that its quotes and control characters are
            // escaped.
            text += Json(key).dump() + ": ";
            Append(text, member);
        }
        text += '}';
        return;
    }
    case Json::value_t::array: {
        text += '[';
        bool first = true;
        for (const Json &element : value) {
            if (!first)
                text += ", ";
            first = false;
            Append(text, element);
        }
        text += ']';
        return;
    }
    case Json::value_t::number_float: {
        const double number = value.get<double>();
        // JSON has no NaN or infinity, so such a double is written as null rather than as invalid
        // text.
        text += std::isfinite(number) ? FormatRoundTrip(number) : "null";
        return;
    }
    default:
        text += value.dump(); // null, booleans, integers and strings as the library writes them
        return;
    }
}

} // namespace

std::string JsonText(const Json &value) {
    std::string text;
    Append(text, value);
    return text + "\n";
}

Json NumberOrNull(const std::optional<double> &value) {
    return value ? Json(*value) : Json(nullptr);
}
