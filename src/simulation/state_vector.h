// A motor's state as the model numbers it, Y(1) ... Y(12) with index 0 unused: the stator and
// rotor fluxes Y1..Y4, the speed (or slip) Y5 and the angle Y6, and room for a second rotor
// cage and more. The stepper, the equations, a run's start and the calculation state all hold
// this one type.
#pragma once

#include <array>

inline constexpr int StepperCapacity = 12;
using StateVector = std::array<double, StepperCapacity + 1>;

// A double-cage rotor's state: the six designed components and the second cage's flux Y7, Y8.
inline constexpr int DoubleCageComponents = 8;
