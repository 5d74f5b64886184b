// The motor's steady state at a constant slip under a constant supply, in phasors: the
// equivalent circuit of the flux equations, stator r + jXs, the mutual reactance jXm, and one
// rotor branch Rk/s + jXsfk per cage. A phasor is the complex amplitude of a space vector at
// t = 0 (the А, В components are its real and imaginary parts; in U,V axes the vector stands
// still at it). Per unit, time in radians: the supply's frequency is 1.
#pragma once

#include "parameter_set.h"

#include <complex>

using Phasor = std::complex<double>;

struct MotorCircuit {
    double r = 0, Xs = 0, Xm = 0;
    double Rf = 0, Xsf = 0;   // the (inner, running) cage
    bool doubleCage = false;  // a second, outer cage in parallel
    double Rf2 = 0, Xsf2 = 0; // the second cage, when there is one
};

struct SteadyState {
    Phasor Is, Ir1, Ir2;       // stator and cage currents (Ir2 = 0 for a single cage)
    Phasor psiS, psiR1, psiR2; // flux linkages: X·i of the flux equations
    double Me = 0;             // torque: ψs × is
    double P = 0, Q = 0;       // input power's real and reactive parts, Re/Im of V·conj(Is)
};

// The circuit of a parameter set as read: one cage, or two for a double-cage rotor.
MotorCircuit CircuitOf(const ParameterSet &p);

// The slip of the largest motoring torque at full voltage, in (0, 1]: found by a scan and a
// golden-section refinement, for a double cage has no closed form for it.
double BreakdownSlipOf(const MotorCircuit &c);

// The steady state at slip s (s = 1 standstill, 0 synchronous speed: no rotor current) with
// the stator at the voltage phasor V.
SteadyState SteadyStateAt(const MotorCircuit &c, double s, Phasor V = 1.0);
