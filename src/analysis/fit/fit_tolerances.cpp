/*
 * Checks each catalogue value against its tolerance. Each public function turns the given value
 * into a lower and/or upper bound and passes them to one shared Check. Check works out the
 * deviation, the share of the tolerance used and whether the model value lies inside.
 */
#include "fit/fit_tolerances.h"

#include <algorithm>

namespace {

CatalogueCheck Check(std::string_view name, double given, double model, std::optional<double> min,
                     std::optional<double> max) {
    CatalogueCheck c{name, given, model, (model / given - 1) * 100, min, max, true, 0};
    // For example, given 0,9, min 0,85 and model 0,875: (0,9 − 0,875)/(0,9 − 0,85)·100 = 50 % of
    // the tolerance used.
    if (min && model < given)
        c.toleranceUsedPct = (given - model) / (given - *min) * 100;
    if (max && model > given)
        c.toleranceUsedPct = (model - given) / (*max - given) * 100;
    c.within = (!min || model >= *min) && (!max || model <= *max);
    return c;
}

} // namespace

CatalogueCheck CheckEta(double given, double model, double Pn_kW) {
    // For example, η 0,9 at 100 kW: 0,15·(1 − 0,9) = 0,015, so the model may fall to 0,885.
    const double tolerance = (Pn_kW <= 150 ? 0.15 : 0.1) * (1 - given);
    return Check("eta", given, model, given - tolerance, std::nullopt);
}
CatalogueCheck CheckCosphi(double given, double model) {
    const double tolerance = std::clamp((1 - given) / 6, 0.02, 0.07);
    return Check("cosphi", given, model, given - tolerance, std::nullopt);
}
CatalogueCheck CheckKmax(double given, double model) {
    return Check("kmax", given, model, 0.9 * given, std::nullopt);
}
CatalogueCheck CheckKp(double given, double model) {
    return Check("kp", given, model, 0.85 * given, 1.25 * given);
}
CatalogueCheck CheckKi(double given, double model) {
    return Check("ki", given, model, std::nullopt, 1.2 * given);
}
