// The rotor's thermal capacity from the motor's data sheet, and what a run's heat (motor_heat.h)
// means against it: the share of the capacity a start takes from cold and from hot, and how many
// such starts in a row a first-order replica allows.
//
// The capacity is the heat the rotor takes at locked rotor and rated voltage in its safe stall
// time: P_r,LR·t_LR, P_r,LR the model's own rotor loss at standstill (its air-gap power there).
// The replica's state θ is the rotor's heat as a share of the capacity from cold: cold is 0, the
// limit 1, and a motor hot from running at rated load stands at θ_hot = 1 − tLR_hot / tLR_cold
// (a locked rotor from hot reaches the limit in tLR_hot: the hot/cold ratio of motor protection
// practice). A start adds its heat at once (it lasts seconds against a τ of minutes); at rest
// between starts θ decays as exp(−t / τ), the free cooling of the relay form
// dθ/dt = ((I / (k·I_B))² − θ) / τ with no current.
#pragma once

#include "bases.h"
#include "input_state.h"
#include "motor_heat.h"
#include "parameter_set.h"

#include <optional>

// When the data sheet gives one stall time: cold ≈ 1,2 × hot, as protection practice takes it.
inline constexpr double ColdOverHotStallTime = 1.2;
// The relay form's overload factor k, by which a derived τ is set.
inline constexpr double ReplicaOverloadFactor = 1.05;
// Starts in a row are counted up to this many: a pause long enough to cool the rotor allows any
// number, and no operating rule asks about more.
inline constexpr int MostStartsCounted = 10;

struct ThermalRating {
    // Both set when the data sheet gives either (the other by ColdOverHotStallTime).
    std::optional<double> tLR_cold, tLR_hot;
    std::optional<double> tau; // s; given, or derived from tLR_cold; none when neither
    bool tauDerived = false;
    double pause = 0;   // s at rest between starts
    double P_LR = 0;    // the rotor's loss at locked rotor and rated voltage, per unit
    double omega_b = 0; // 2πf: per unit·rad over ω_b is per unit·s
    bool Known() const { return tLR_cold.has_value(); }
};

// The data sheet's times and the pause as the inputs give them, checked before a run so a bad
// one stops it before anything is written. Throws RunFailure (Input) naming the field and its
// text: a time that is no number, not above 0, tLR_hot longer than tLR_cold, a pause below 0,
// f not above 0 while a time is given. P_LR is left 0 (nothing judged) until RateMotor.
ThermalRating ReadThermalTimes(const InputState &in);

// The motor's side of the rating: its locked-rotor loss, and τ derived when not given.
void RateMotor(ThermalRating &rating, const InputState &in, const ParameterSet &p);

// Both, for the motor of the parameter set.
ThermalRating ReadThermalRating(const InputState &in, const ParameterSet &p);

// The relay form's time to trip, s: dθ/dt = ((I / (k·I_B))² − θ) / τ from θ = preload to 1,
// t = τ·ln((x − preload) / (x − 1)), x = (I / (k·I_B))²; infinite when the current never trips.
double RelayTripTime(double currentOverBase, double k, double tau, double preload = 0);

// The τ that makes the relay form trip a locked rotor from cold after exactly tLR_cold:
// τ = tLR_cold / ln(x / (x − 1)), x = (I_LR / (k·I_n))²; none when the current ratio is not
// above k.
std::optional<double> TauFromColdStall(double tLR_cold, double lockedRotorCurrentRatio);

// Starts of the same kind one after another from the replica's state theta0, `pause` s at rest
// between them: how many the limit allows (up to MostStartsCounted), and the rest after the last
// of them before one more may follow (none when no start fits even a cold rotor).
struct StartsInARow {
    int allowed = 0;
    std::optional<double> rest;
};
StartsInARow CountStarts(double share, double theta0, double tau, double pause);

// A run's heat against the rating: the shares from cold and from hot (1 = the whole capacity),
// whether each is permitted, the starts in a row from cold and from hot, and the operating rule
// "two from cold, one from hot".
struct ThermalVerdict {
    MotorHeat heat;                                    // per unit·rad
    std::optional<double> rotorJ, statorJ;             // with the bases
    std::optional<double> usedCold, usedHot;           // none without the stall times
    std::optional<StartsInARow> startsCold, startsHot; // none without τ too
    bool PermittedCold() const { return usedCold && *usedCold <= 1; }
    bool PermittedHot() const { return usedHot && *usedHot <= 1; }
    // Two from cold, one from hot; none when the starts are not counted.
    std::optional<bool> RuleHolds() const;
};
ThermalVerdict JudgeHeat(const MotorHeat &heat, const ThermalRating &rating,
                         const std::optional<Bases> &bases);
