// The motor's six per-unit equations for flux linkages, time in radians of the supply period.
#pragma once

#include "input_state.h"
#include "parameter_set.h"

enum class Coordinates {
    UV, // rotating at synchronous speed; Y5 is the slip
    AB, // stationary; Y5 is the speed, Y6 the rotor angle
};

// U,V when Option1 is selected, А, В otherwise.
Coordinates CoordinateSystem(const InputState &input);

// 0 while the supply is off (T1 <= t <= T2, both ends included), 1 otherwise.
double SupplyVoltage(double t, const ParameterSet &p);

// The cosine and sine of the voltage angle: G0 in U,V, t + G0 in А, В. A step evaluates the
// equations four times at only two new times, so the integrator computes these once per time.
struct VoltagePhase {
    double cosine = 1, sine = 0;
};
VoltagePhase PhaseAt(Coordinates cs, double t, const ParameterSet &p);

// Writes Me first, then dY(1..5), then dY(6) in А, В only; dY(6) is left alone in U,V.
// Each expression is evaluated as written: the voltage term, then left to right.
void Derivatives(const ParameterSet &p, Coordinates cs, double t, const double *Y, double *dY,
                 double Uc, double &Me);
void Derivatives(const ParameterSet &p, Coordinates cs, const VoltagePhase &phase, const double *Y,
                 double *dY, double Uc, double &Me);

// Fills Y(1..6): no flux, angle 0, and Y5 from the initial speed (Text5) over the rated speed
// (Text1(17)), as a speed in А, В (Option2 selected) or a slip otherwise. Throws RunFailure
// when a field does not convert or the rated speed is 0.
void SetInitialState(const InputState &input, double *Y);
