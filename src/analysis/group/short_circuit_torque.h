// The reference a reclosing's torque is judged against: the air-gap torque's first peak of a
// three-phase short at a motor's terminals from the state it runs in, computed by the same
// equations and step loop as the group's run (a one-motor group whose supply drops to zero at
// t = 0 behind no impedance).
#pragma once

#include "motor_group.h"

// Member k's peak |Me| over the first two cycles of a short at its terminals, from its state at
// t = 0 (its own per unit).
double ShortCircuitPeakTorque(const MotorGroup &group, std::size_t k);
