// The analyses' machine-readable results: JSON built with nlohmann's ordered objects (keys in
// the order written), every floating-point number written with 17 significant digits so it
// reads back as the same double, a number that is not finite as null.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

using Json = nlohmann::ordered_json;

// The value as JSON text on one line, ending with a line break.
std::string JsonText(const Json &value);

// A number, or null when there is none.
Json NumberOrNull(const std::optional<double> &value);
