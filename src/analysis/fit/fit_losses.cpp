#include "fit/fit_losses.h"

#include <algorithm>
#include <cmath>

double StrayLoadAllowance(double Pn_kW) {
    const double decades = std::clamp(std::log10(Pn_kW), 0.0, 4.0);
    return 0.025 - 0.005 * decades;
}

namespace {

FitLosses Scaled(double eta, double cosphi, double s_n, const LossSplit &split, double scale) {
    FitLosses l;
    l.split = {split.kFe * scale, split.kMech * scale, *split.kAdd * scale};
    l.scale = scale;
    l.total = cosphi * (1 - eta);
    l.pFe = l.split.kFe * l.total;
    l.pMech = l.split.kMech * l.total;
    l.pAdd = *l.split.kAdd * eta * cosphi;
    // The air gap passes the shaft power and the mechanical and stray losses; the rotor's
    // copper takes s_n of it.
    const double airGap = (eta * cosphi + l.pMech + l.pAdd) / (1 - s_n);
    l.rotorCopper = s_n * airGap;
    l.statorCopper = l.total - l.pFe - l.pMech - l.pAdd - l.rotorCopper;
    return l;
}

} // namespace

FitLosses LossesOf(double Pn_kW, double eta, double cosphi, double s_n, const LossSplit &given) {
    LossSplit split = given;
    if (!split.kAdd) // the allowance is of the input; kAdd counts in the output
        split.kAdd = StrayLoadAllowance(Pn_kW) / eta;
    const FitLosses full = Scaled(eta, cosphi, s_n, split, 1);
    const double least = MinStatorCopperShare * full.total;
    const double noBranch = full.pFe + full.pMech + full.pAdd;
    // A split some fit rebalanced and wrote back leaves the least share to within rounding: taken
    // as it is, so a refit from its file takes the same losses.
    if (full.statorCopper >= least - 1e-9 * full.total || noBranch <= 0)
        return full;
    // The scale that leaves the least stator copper loss (the rotor's copper moves a little
    // with the stray and mechanical losses, so the steps repeat until it is met to rounding:
    // the split then reads back from a file as already rebalanced).
    double scale = 1 - (least - full.statorCopper) / noBranch;
    for (int i = 0; i < 12; ++i) {
        const FitLosses trial = Scaled(eta, cosphi, s_n, split, std::max(scale, MinNoBranchScale));
        const double shortfall = least - trial.statorCopper;
        if (std::abs(shortfall) < 1e-12 * full.total || scale <= MinNoBranchScale)
            break;
        scale -= shortfall / noBranch;
    }
    return Scaled(eta, cosphi, s_n, split, std::clamp(scale, MinNoBranchScale, 1.0));
}
