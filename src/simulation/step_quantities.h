// What an engineer reads off a step, in the same terms wherever it is read (the CSV, the
// analyses): the speed, the stator current's amplitude and the stator voltage's amplitude.
#pragma once

#include "integration.h"

#include <cmath>

// The per-unit speed: Y5 in А, В, one minus the slip Y5 in U,V.
inline double StepSpeed(Coordinates cs, const StateVector &Y) {
    return cs == Coordinates::UV ? 1 - Y[5] : Y[5];
}

// The stator current on one axis, 1 (A, U) or 2 (B, V): A11 (stator flux) - A12 (rotor flux)
// for one cage, the first row of the 3 x 3 inverse for two.
inline double StatorCurrent(const ParameterSet &p, const StateVector &Y, int axis) {
    if (p.options.rotor == RotorKind::Double)
        return DoubleCageStatorCurrent(p.cage2, Y[axis], Y[axis + 2], Y[axis + 6]);
    return p.A11 * Y[axis] - p.A12 * Y[axis + 2];
}

// The stator current's amplitude's square and its amplitude.
inline double StatorCurrentSquared(const ParameterSet &p, const StateVector &Y) {
    const double IsA = StatorCurrent(p, Y, 1);
    const double IsB = StatorCurrent(p, Y, 2);
    return IsA * IsA + IsB * IsB;
}
inline double StatorCurrentAmplitude(const ParameterSet &p, const StateVector &Y) {
    return std::sqrt(StatorCurrentSquared(p, Y));
}

// Whether a motor's state and torque are finite. The current can overflow while the fluxes it
// comes from are still finite (squares near 1e154), and that is the same overflow; a flux
// Y1..Y4 that is not finite leaves the current's square not finite too (A11 and A12 are finite,
// and inf * 0 is NaN), so the fluxes are checked through it, as cheaply as the state alone.
inline bool MotorStateIsFinite(const ParameterSet &p, const StateVector &Y, double Me) {
    return std::isfinite(StatorCurrentSquared(p, Y)) && std::isfinite(Y[5]) &&
           std::isfinite(Y[6]) && std::isfinite(Me);
}

// The stator voltage's amplitude: the supply level while connected (1, or the dip level of a
// short interruption); while the stator is disconnected, the voltage the decaying rotor flux
// induces at its terminals, (Xm / X2) |Y3, Y4| sqrt(speed^2 + (Rf / X2)^2).
inline double StatorVoltageAmplitude(const ParameterSet &p, Coordinates cs, const StepView &step) {
    if (!step.disconnected)
        return step.Uc;
    const StateVector &Y = step.Y;
    const double speed = StepSpeed(cs, Y);
    if (p.options.rotor == RotorKind::Double) {
        // The stator flux k1 ψr1 + k2 ψr2 changes as each cage's flux does, -Rk irk + jω ψrk
        // in stationary axes; the amplitude is the same in any axes.
        const DoubleCage &c = p.cage2;
        const auto [ir1A, ir1B, ir2A, ir2B] = OpenStatorCageCurrents(c, Y);
        const double uA =
            c.k1 * (-p.Rf * ir1A - speed * Y[4]) + c.k2 * (-c.Rf2 * ir2A - speed * Y[8]);
        const double uB =
            c.k1 * (-p.Rf * ir1B + speed * Y[3]) + c.k2 * (-c.Rf2 * ir2B + speed * Y[7]);
        return std::sqrt(uA * uA + uB * uB);
    }
    const double RfX2 = p.Rf / p.X2;
    return (p.Xm / p.X2) * std::sqrt(Y[3] * Y[3] + Y[4] * Y[4]) *
           std::sqrt(speed * speed + RfX2 * RfX2);
}

// The recorded stator-current component of Dat.I: the B-axis current in А, В, minus the
// V-axis current in U,V.
inline double RecordedCurrent(const ParameterSet &p, Coordinates cs, const StateVector &Y) {
    const double current = StatorCurrent(p, Y, 2);
    return cs == Coordinates::UV ? -current : current;
}
