// What an engineer reads off a step, in the same terms wherever it is read (the CSV, the
// analyses): the speed, the stator current's amplitude and the stator voltage's amplitude.
#pragma once

#include "integration.h"
#include "machine.h"

#include <cmath>

// The stator current on one axis, 1 (A, U) or 2 (B, V), as the parameter set's machine has it.
inline double StatorCurrent(const ParameterSet &p, const StateVector &Y, int axis) {
    return WithMachine(p, [&](const auto &machine) { return machine.StatorCurrent(Y, axis); });
}

// The stator current's amplitude's square and its amplitude.
inline double StatorCurrentSquared(const ParameterSet &p, const StateVector &Y) {
    return WithMachine(p, [&](const auto &machine) { return StatorCurrentSquaredOf(machine, Y); });
}
inline double StatorCurrentAmplitude(const ParameterSet &p, const StateVector &Y) {
    return std::sqrt(StatorCurrentSquared(p, Y));
}

// Whether a motor's state and torque are finite (StateIsFiniteOf).
inline bool MotorStateIsFinite(const ParameterSet &p, const StateVector &Y, double Me) {
    return WithMachine(p, [&](const auto &machine) { return StateIsFiniteOf(machine, Y, Me); });
}

// The stator voltage's amplitude: the supply level while connected (1, or the dip level of a
// short interruption); while the stator is disconnected, the voltage the decaying rotor flux
// induces at its terminals.
inline double StatorVoltageAmplitude(const ParameterSet &p, Coordinates cs, const StepView &step) {
    if (!step.disconnected)
        return step.Uc;
    return WithMachine(p, [&](const auto &machine) {
        return machine.OpenCircuitVoltage(step.Y, StepSpeed(cs, step.Y));
    });
}

// The recorded stator-current component of Dat.I: the B-axis current in А, В, minus the
// V-axis current in U,V.
inline double RecordedCurrent(const ParameterSet &p, Coordinates cs, const StateVector &Y) {
    const double current = StatorCurrent(p, Y, 2);
    return cs == Coordinates::UV ? -current : current;
}
