// The losses a catalogue line states only as a total and the circuit has no branch for: the
// core, mechanical and stray-load losses, taken out of the targets before the circuit is fitted,
// and the stator copper loss they leave for the circuit's r.
#pragma once

#include <optional>

// The losses the circuit has no branch for, as shares: of the total p_Σ = cos φ·(1 − η) the
// core and the mechanical losses, and the stray losses of the rated output η·cos φ. kAdd not
// given: the assigned allowance by rating (StrayLoadAllowance). All 0: every loss is copper.
struct LossSplit {
    double kFe = 0.12, kMech = 0.14;
    std::optional<double> kAdd;
};

// The stray-load loss assigned to a motor of the rated output, as a share of its input power:
// 2,5 % at 1 kW and below, falling with the logarithm of the rating to 0,5 % at 10 MW and above.
double StrayLoadAllowance(double Pn_kW);

// The stator copper loss never falls below this share of the total loss: no real motor passes
// its rated current through a winding of no resistance.
inline constexpr double MinStatorCopperShare = 0.10;
// When a split leaves less, the three no-branch losses are scaled down together, to no less than
// this share of what the split gave.
inline constexpr double MinNoBranchScale = 0.30;

// The losses of a catalogue line, per unit of the input apparent power, as the fit takes them.
struct FitLosses {
    LossSplit split;  // the shares used, kAdd always set
    double total = 0; // cos φ·(1 − η)
    double pFe = 0, pMech = 0, pAdd = 0;
    double rotorCopper = 0, statorCopper = 0; // at the rated slip, what the split leaves
    double scale = 1;                         // below 1: the split was rebalanced
    bool rebalanced() const { return scale < 1; }
};

// The losses of the split for a line of rated output Pn, efficiency η, power factor cos φ and
// rated slip s_n, rebalanced when the stator copper loss would fall below its least share.
FitLosses LossesOf(double Pn_kW, double eta, double cosphi, double s_n, const LossSplit &given);
