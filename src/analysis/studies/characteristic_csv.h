// The torque-speed characteristic's curve as CSV.
#pragma once

#include "characteristic.h"

#include <string>
#include <vector>

// The curve as CSV for spreadsheets and scripts: a header speed,slip,Me,Is,M_load, then one
// line per point, '.' and 17 significant digits.
std::string CharacteristicCsv(const std::vector<CurvePoint> &curve);
