/*
 * Reads the supply frequency field as a decimal in Hz; a parse error, infinity, zero or negative
 * gives none.
 */
#include "physical_units.h"

#include "conversions.h"

#include <cmath>

std::optional<double> SupplyFrequency(const InputState &in) {
    const ParsedNumber f = ParseDecimal(in.f);
    if (f.error || !std::isfinite(f.value) || !(f.value > 0))
        return std::nullopt;
    return f.value;
}
