// The catalogue's own tolerances (IEC 60034-1): a circuit whose catalogue values lie inside them
// is as good as the catalogue itself.
#pragma once

#include <optional>
#include <string_view>

// A catalogue number as the fitted model gives it, against its tolerance: eta, cosphi, kmax,
// kp, ki. The bounds of an acceptable model value, where the tolerance has them.
struct CatalogueCheck {
    std::string_view name;
    double given = 0, model = 0, deviationPct = 0;
    std::optional<double> min, max;
    bool within = false;
    // How much of the tolerance the deviation takes, % (100: on its edge, above: outside); 0 on
    // the side the tolerance leaves open.
    double toleranceUsedPct = 0;
};

// The tolerances: η −15 % of (1 − η) up to 150 kW, −10 % above; cos φ −1/6 of (1 − cos φ), at least
// 0,02 and at most 0,07; Mmax −10 %; Mп −15 % … +25 %; Iп +20 %.
CatalogueCheck CheckEta(double given, double model, double Pn_kW);
CatalogueCheck CheckCosphi(double given, double model);
CatalogueCheck CheckKmax(double given, double model);
CatalogueCheck CheckKp(double given, double model);
CatalogueCheck CheckKi(double given, double model);
