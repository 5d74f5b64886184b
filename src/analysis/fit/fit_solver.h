// The least-squares search behind the catalogue fit: the circuit's parameters, each kept above
// its floor by construction, moved by Levenberg–Marquardt until the circuit's steady state
// gives the catalogue's targets exactly, or as close as the catalogue's tolerances ask.
#pragma once

#include "fit/fit_losses.h"
#include "steady_state.h"

// The least a real motor's parameter is, per unit on its own rated bases: r a twentieth, Rf a
// fifth of the smallest stator copper and rotor slip of published lines (efficiencies to 0,975,
// rated slips from 0,1 %), leakages a fifth of the smallest published (0,05), the magnetising
// reactance a half (no motor draws twice its rated current to magnetise).
struct CircuitFloors {
    static constexpr double r = 5e-4, Rf = 2e-4, Xs = 0.01, Xsf = 0.01, Xm = 0.5, Xsf2 = 0.002;
};

// Whether every parameter of the circuit stands at or above its floor.
bool AboveFloors(const MotorCircuit &c);

// What the circuit's steady state must give, per unit, the losses it has no branch for taken
// out: with the core and mechanical losses scaled by `lossScale` (1: as the split gives them),
// P = cos φ − pFe at the rated slip, Pm = η·cos φ + pMech + pAdd its shaft power, Q, and Mmax,
// Mstart, Istart.
struct FitGoal {
    double s_n = 0;
    double cosphi = 0, output = 0, Q = 0; // output η·cos φ
    double pFe = 0, pMech = 0, pAdd = 0;
    double Mmax = 0, Mstart = 0, Istart = 0;
    double P(double lossScale) const { return cosphi - lossScale * pFe; }
    double Pm(double lossScale) const { return output + lossScale * pMech + pAdd; }
};

// The circuit's quantities: the targets' P, Q, Pm, Mmax, Mstart, Istart and the torque at the
// rated slip.
struct FitQuantities {
    double P = 0, Q = 0, Pm = 0, Mmax = 0, Mstart = 0, Istart = 0, Me_n = 0;
};
// With the breakdown torque of the model's own search (BreakdownSlipOf), as a report shows it.
FitQuantities QuantitiesOf(const MotorCircuit &c, double s_n);

// The searched: the two-cage circuit's kx and the core and mechanical losses' scale may move
// within these bounds when they are free.
inline constexpr double KxMin = 0.2, KxMax = 3.0;
inline constexpr double LossScaleMin = 0.5, LossScaleMax = 1.5;

// What the search may move and what it aims at. Exact: the kind's targets (four for one cage,
// six for two) met. Tolerance: all six as close as the tolerances weigh them, the rated point
// tightest, then Mmax, Mstart, Istart; `weights` lean on the values a compromise left outside.
struct FitAim {
    bool exact = true;
    bool kxFree = false, lossFree = false;
    double kx = 1;
    double weightMmax = 1, weightMstart = 1, weightIstart = 1, weightRated = 1;
};

struct FitSolution {
    MotorCircuit circuit;
    double kx = 1, lossScale = 1;
    double norm = 0; // of the aim's misses
    bool converged = false;
    int iterations = 0;
};

// The search from a starting circuit (whose kx is `aim.kx`).
FitSolution SolveFit(const FitGoal &goal, const MotorCircuit &start, double startLossScale,
                     const FitAim &aim);

// A single cage's first circuit from the classic estimates.
MotorCircuit FirstEstimate(const FitGoal &goal);
