// A load curve given as points: the load torque's magnitude at per-unit speeds, as an engineer
// takes it from a pump's or a mechanism's data sheet.
#pragma once

#include "run/messages.h"

#include <cstddef>
#include <optional>
#include <vector>

struct LoadPoint {
    double speed = 0;  // per unit of synchronous speed
    double torque = 0; // per unit, the magnitude
    bool operator==(const LoadPoint &) const = default;
};
using LoadTable = std::vector<LoadPoint>;

// More points than any data sheet gives; a longer file is a mistake.
inline constexpr std::size_t LoadTableMaxRows = 1000;

// What makes a list of points no load curve: fewer than two or more than LoadTableMaxRows
// points, a number that is not finite, a speed not above the one before, a first speed other
// than 0, or a last speed below 1 (the curve must cover every speed of a start).
using messages::LoadTableFault;
struct LoadTableFaultAt {
    LoadTableFault fault;
    std::size_t row; // 0-based index of the point at fault (the last one for TooFew/NotToOne)
    bool operator==(const LoadTableFaultAt &) const = default;
};
std::optional<LoadTableFaultAt> CheckLoadTable(const LoadTable &table);

// The fault's text with the number it concerns (the speed, or the first number not finite).
std::string LoadTableFaultTextOf(const LoadTable &table, LoadTableFaultAt at);

// The torque at |speed|: linear between points, constant beyond the ends. The table is one
// CheckLoadTable accepts (an empty one, which none is, would give no torque). Out of line: the
// equations' other loads keep their inlined one-line form.
double LoadTableTorque(const LoadTable &table, double speed);
