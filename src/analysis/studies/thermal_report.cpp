/*
 * Fills the thermal_texts templates with numbers written in the given decimal separator.
 * ThermalLine starts from the heat sentence. It adds the capacity sentence only when both the cold
 * and the hot shares are known, and the starts sentence only when both start counts and τ are
 * known. The other functions format the pieces it uses.
 */
#include "studies/thermal_report.h"

#include "analyses/thermal_texts.h"
#include "numbers/fill_in.h"
#include "numbers/number_format.h"

#include <cmath>

namespace tt = thermal_texts;

namespace {

std::string Permission(bool permitted) {
    return std::string(permitted ? tt::Permitted : tt::NotPermitted);
}

std::string RestText(const StartsInARow &starts, char separator) {
    // A rest that is absent or not finite reads as the never text.
    if (!starts.rest || !std::isfinite(*starts.rest))
        return std::string(tt::Never);
    return FillIn(tt::Seconds, Format1(*starts.rest, separator));
}

} // namespace

std::string StartCount(const StartsInARow &starts) {
    const std::string count = std::to_string(starts.allowed);
    // A count at MostStartsCounted or above is written with the at-least wording.
    return starts.allowed >= MostStartsCounted ? FillIn(tt::AtLeast, count) : count;
}

std::string CapacityPercent(double share, char separator) {
    // A share of 0.345 becomes 34.5 before it is formatted with one decimal.
    return FillIn(tt::Percent, FormatFixed(100 * share, 1, separator));
}

std::string ThermalLine(const ThermalVerdict &v, const ThermalRating &rating, char separator) {
    const auto number = [separator](double x) { return FormatPhysical(x, separator); };
    // When rotorJ is known, the heat sentence also gives rotorJ and statorJ divided by 1000.
    // Otherwise only the two heats are written.
    std::string line =
        v.rotorJ ? FillIn(tt::HeatJoules, {number(v.heat.rotor), number(*v.rotorJ / 1000),
                                           number(v.heat.stator), number(*v.statorJ / 1000)})
                 : FillIn(tt::Heat, {number(v.heat.rotor), number(v.heat.stator)});
    if (v.usedCold && v.usedHot)
        line += FillIn(tt::Capacity,
                       {CapacityPercent(*v.usedCold, separator), Permission(v.PermittedCold()),
                        CapacityPercent(*v.usedHot, separator), Permission(v.PermittedHot())});
    if (v.startsCold && v.startsHot && rating.tau)
        line +=
            FillIn(tt::Starts,
                   {Format1(rating.pause, separator), Format1(*rating.tau, separator),
                    std::string(rating.tauDerived ? tt::TauDerived : ""), StartCount(*v.startsCold),
                    StartCount(*v.startsHot), RestText(*v.startsCold, separator),
                    std::string(*v.RuleHolds() ? tt::RuleHolds : tt::RuleBroken)});
    return line;
}
