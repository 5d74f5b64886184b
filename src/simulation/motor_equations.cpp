/*
 * Works out the coordinate system, the supply level and the voltage phase for one motor. It
 * evaluates the motor's equations through the machine its parameter set chooses and fills the
 * starting state. Derivatives takes the phase at t and the load torque at the speed the state
 * gives in the chosen coordinates.
 */
#include "motor_equations.h"

#include "machine.h"

#include <cmath>

Coordinates CoordinateSystem(const InputState &input) {
    return input.Option1 ? Coordinates::UV : Coordinates::AB;
}

double SupplyVoltage(double t, const ParameterSet &p) {
    return Interrupted(t, p) ? p.options.Ud : 1;
}

VoltagePhase PhaseAt(Coordinates cs, double t, const ParameterSet &p) {
    // In U,V the frame turns with the supply, so the angle stays G0; in AB it advances with t,
    // giving 1 + G0 at t = 1.
    const double angle = cs == Coordinates::UV ? p.G0 : t + p.G0;
    return {std::cos(angle), std::sin(angle)};
}

void Derivatives(const ParameterSet &p, Coordinates cs, double t, const StateVector &Y,
                 StateVector &dY, double Uc, double &Me) {
    const VoltagePhase phase = PhaseAt(cs, t, p);
    constexpr Coordinates UV = Coordinates::UV, AB = Coordinates::AB;
    WithMachine(p, [&](const auto &machine) {
        if (cs == UV)
            machine.template Derivatives<UV>(phase, Y, dY, Uc, Me,
                                             LoadTorqueMagnitude(p, SpeedOf<UV>(Y)));
        else
            machine.template Derivatives<AB>(phase, Y, dY, Uc, Me,
                                             LoadTorqueMagnitude(p, SpeedOf<AB>(Y)));
    });
}

void SetInitialState(const InputState &input, StateVector &Y) {
    const double ratio = ReadSpeedRatio(input);
    Y[1] = Y[2] = Y[3] = Y[4] = 0;
    // With a ratio of 0.25, Option2 starts at speed 0.25; otherwise it starts at slip 0.75.
    Y[5] = input.Option2 ? ratio : 1 - ratio;
    Y[6] = 0;
}
