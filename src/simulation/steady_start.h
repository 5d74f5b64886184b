// A run that starts where the motor runs with its load at full voltage: the operating point of
// the closed-form characteristic (the smallest slip where the torque meets the load), its
// speed, and the fluxes of that steady state in the run's axes at t = 0 with the phase G0.
// With no event the run then stays where it starts.
#pragma once

#include "steady_state.h"

#include "input_state.h"
#include "motor_equations.h"
#include "parameter_set.h"
#include "state_vector.h"

// Fills Y(1..8) (Y7, Y8 for a double cage; Y6 = 0). Throws RunFailure (Input) naming Mc and the
// breakdown torque when the motor cannot carry its load at full voltage, and like the
// characteristic when its arithmetic fails.
void SetSteadyState(const InputState &input, const ParameterSet &p, StateVector &Y);

// The state of a steady state at this slip, the phasors at t = 0 taken as the vectors of either
// axes (the speed, or the slip in U,V; the angle 0).
StateVector StateOfSteadyState(const SteadyState &st, double slip, Coordinates cs);
