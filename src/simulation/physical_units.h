// The model's per-unit answers in physical units, on the catalogue's bases (bases.h): its time
// is the supply's angle in radians, its speed a share of synchronous speed, its torque and
// stator current amplitudes per unit of the bases' torque and current.
#pragma once

#include "bases.h"
#include "input_state.h"

#include <optional>

// Seconds of a time in radians: τ = ω_b·t.
inline double Seconds(const Bases &b, double radians) {
    return radians / b.omega_b;
}

// rpm of a per-unit speed (1 is synchronous speed).
inline double Rpm(const Bases &b, double speed) {
    return speed * b.n_sync_rpm;
}

// N·m of a per-unit torque.
inline double NewtonMetres(const Bases &b, double torque) {
    return torque * b.M_b_Nm;
}

// The rms line current of a per-unit stator current amplitude: the amplitude's base is the
// peak √2·I_b, so the rms value is the amplitude times I_b.
inline double Amperes(const Bases &b, double amplitude) {
    return amplitude * b.I_b_A;
}

// The rms line voltage of a per-unit stator voltage amplitude: its base is the phase peak
// √(2/3)·Uн, so the line voltage is the amplitude times Uн.
inline double Volts(const Bases &b, double amplitude) {
    return amplitude * b.Un_V;
}

// Joules of an energy in per unit·rad: power S_b over the time base ω_b.
inline double Joules(const Bases &b, double energy) {
    return energy * b.S_b_VA / b.omega_b;
}

// The supply frequency the inputs give, in Hz: none when the field holds no number above 0.
std::optional<double> SupplyFrequency(const InputState &in);
