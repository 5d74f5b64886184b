// A real motor's catalogue line and the bases the per-unit model stands on: with them a fit
// turns the catalogue into the circuit, and every answer turns into amperes, newton-metres,
// rpm and seconds.
#pragma once

#include "input_state.h"

#include <optional>

// The catalogue as numbers. The nameplate (Pн, Uн, n) is the main window's; the rest is the
// catalogue's own fields. The ratios, In and the inertias are optional: the bases need none.
struct Catalogue {
    double Pn_kW = 0, Un_V = 0, n_rpm = 0, f_Hz = 50, eta = 0, cosphi = 0;
    std::optional<double> In_A, ki, kp, kmax, J, Jload;
};

struct Bases {
    double S_b_VA = 0;   // Pн / (η·cos φ)
    double U_b_V = 0;    // phase peak, √(2/3)·Uн
    double I_b_A = 0;    // rms line current, S_b / (√3·Uн)
    double Z_b_ohm = 0;  // Uн² / S_b
    double M_b_Nm = 0;   // S_b / ω_sm
    double omega_b = 0;  // 2πf: seconds = radians / ω_b
    double omega_sm = 0; // ω_b / p, mechanical rad/s at synchronous speed
    int poles = 0;       // pole pairs, ⌊60f / n⌋
    double n_sync_rpm = 0, s_n = 0;
    double Un_V = 0;
    double M_n = 0; // rated torque per unit: η·cos φ / (1 − s_n)
    // With J given: H = (J + J_load)·ω_sm² / (2·S_b) in seconds, and the model's Hj = 2H·ω_b.
    std::optional<double> H_s, Hj;
};

// The bases of a catalogue whose nameplate, f, η and cos φ are valid (see ReadCatalogue).
Bases BasesOf(const Catalogue &c);

// The catalogue of the inputs, each field converted in double precision. Throws RunFailure
// (Input) naming the field, its text and what it must be: Pн, Uн, f, n, η, cos φ missing or
// out of range (η and cos φ in (0, 1), η above 1 read as percent up to 100; n below 60f);
// with `ratios`, kmax ≤ 1, kp ≤ 0 or ki ≤ 1, and any of them missing; J or J_load < 0.
Catalogue ReadCatalogue(const InputState &in, bool ratios);

// The bases when the inputs' nameplate, f, η and cos φ all hold valid numbers; nothing when
// any does not (a run in per unit alone needs none of them).
std::optional<Bases> KnownBases(const InputState &in);
