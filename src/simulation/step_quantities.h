// What an engineer reads off a step, in the same terms wherever it is read (the CSV, the
// analyses): the speed, the stator current's amplitude and the stator voltage's amplitude.
#pragma once

#include "integration.h"

#include <cmath>

// The per-unit speed: Y5 in А, В, one minus the slip Y5 in U,V.
inline double StepSpeed(Coordinates cs, const StateVector &Y) {
    return cs == Coordinates::UV ? 1 - Y[5] : Y[5];
}

// The stator current on the two axes, A11 (stator flux) - A12 (rotor flux), its amplitude's
// square and its amplitude.
inline double StatorCurrentSquared(const ParameterSet &p, const StateVector &Y) {
    const double IsA = p.A11 * Y[1] - p.A12 * Y[3];
    const double IsB = p.A11 * Y[2] - p.A12 * Y[4];
    return IsA * IsA + IsB * IsB;
}
inline double StatorCurrentAmplitude(const ParameterSet &p, const StateVector &Y) {
    return std::sqrt(StatorCurrentSquared(p, Y));
}

// The stator voltage's amplitude: the supply level while connected (1, or the dip level of a
// short interruption); while the stator is disconnected, the voltage the decaying rotor flux
// induces at its terminals, (Xm / X2) |Y3, Y4| sqrt(speed^2 + (Rf / X2)^2).
inline double StatorVoltageAmplitude(const ParameterSet &p, Coordinates cs, const StepView &step) {
    if (!step.disconnected)
        return step.Uc;
    const StateVector &Y = step.Y;
    const double speed = StepSpeed(cs, Y);
    const double RfX2 = p.Rf / p.X2;
    return (p.Xm / p.X2) * std::sqrt(Y[3] * Y[3] + Y[4] * Y[4]) *
           std::sqrt(speed * speed + RfX2 * RfX2);
}

// The recorded stator-current component of Dat.I: the B-axis current in А, В, minus the
// V-axis current in U,V.
inline double RecordedCurrent(const ParameterSet &p, Coordinates cs, const StateVector &Y) {
    const double current = p.A11 * Y[2] - p.A12 * Y[4];
    return cs == Coordinates::UV ? -current : current;
}
