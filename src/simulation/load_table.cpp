/*
 * Checks a list of load points against the rules of a load curve, reads the torque off an accepted
 * list by linear interpolation, and turns a fault into the user's message with the number at
 * fault. LoadTableTorque relies on speeds that rise from 0, which CheckLoadTable vouches for.
 */
#include "load_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// Row faults are found first, in row order, and count faults after them. A single point (0.3, 1)
// therefore gives NotFromZero at row 0 rather than TooFew.
std::optional<LoadTableFaultAt> CheckLoadTable(const LoadTable &table) {
    using enum LoadTableFault;
    // Row 1000 exists in a longer table, so the message quotes the speed of the first point over
    // the limit.
    if (table.size() > LoadTableMaxRows)
        return LoadTableFaultAt{TooMany, LoadTableMaxRows};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const LoadPoint &p = table[i];
        if (!std::isfinite(p.speed) || !std::isfinite(p.torque))
            return LoadTableFaultAt{NotFinite, i};
        if (i == 0 && p.speed != 0)
            return LoadTableFaultAt{NotFromZero, i};
        // Written as not-greater so that an equal speed is a fault too.
        if (i > 0 && !(p.speed > table[i - 1].speed))
            return LoadTableFaultAt{NotIncreasing, i};
    }
    if (table.size() < 2)
        return LoadTableFaultAt{TooFew, table.empty() ? 0 : table.size() - 1};
    if (table.back().speed < 1)
        return LoadTableFaultAt{NotToOne, table.size() - 1};
    return std::nullopt;
}

double LoadTableTorque(const LoadTable &table, double speed) {
    if (table.empty())
        return 0;
    // Only the magnitude of the speed counts, so reverse rotation meets the same load.
    const double s = speed < 0 ? -speed : speed;
    if (s <= table.front().speed)
        return table.front().torque;
    if (s >= table.back().speed)
        return table.back().torque;
    // s lies strictly inside the ends, so above is neither begin nor end. With (0, 0.2), (0.5,
    // 0.4), (1, 1) and s = 0.75, this gives 0.4 + 0.6 × 0.5 = 0.7.
    const auto above = std::upper_bound(table.begin(), table.end(), s,
                                        [](double x, const LoadPoint &p) { return x < p.speed; });
    const LoadPoint &a = *(above - 1), &b = *above;
    return a.torque + (b.torque - a.torque) * ((s - a.speed) / (b.speed - a.speed));
}

namespace {

// The shortest text that reads back as the same number.
std::string Shortest(double x) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, x).ptr;
    return std::string(text, end);
}

} // namespace

std::string LoadTableFaultTextOf(const LoadTable &table, LoadTableFaultAt at) {
    using enum LoadTableFault;
    std::string value;
    if (at.row < table.size()) {
        const LoadPoint &p = table[at.row];
        // Quotes the torque only when the speed is finite and the torque is not.
        value = Shortest(at.fault == NotFinite && std::isfinite(p.speed) ? p.torque : p.speed);
    }
    return messages::LoadTableFaultText(at.fault, value);
}
