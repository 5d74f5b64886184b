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
// equations four times at only two new times, so the system computes these once per time.
struct VoltagePhase {
    double cosine = 1, sine = 0;
};
VoltagePhase PhaseAt(Coordinates cs, double t, const ParameterSet &p);

inline double Sgn(double x) {
    return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}

// Writes Me first, then dY(1..5), then dY(6) in А, В only; dY(6) is left alone in U,V.
// Each expression is evaluated as written: the voltage term, then left to right.
template <Coordinates CS>
inline void DerivativesIn(const ParameterSet &p, const VoltagePhase &phase, const double *Y,
                          double *dY, double Uc, double &Me) {
    Me = p.A12 * (Y[3] * Y[2] - Y[1] * Y[4]);
    if constexpr (CS == Coordinates::UV) {
        dY[1] = Uc * phase.cosine - p.rA11 * Y[1] + p.rA12 * Y[3] + Y[2];
        dY[2] = Uc * phase.sine - p.rA11 * Y[2] + p.rA12 * Y[4] - Y[1];
        dY[3] = Y[5] * Y[4] - p.RfA22 * Y[3] + p.RfA12 * Y[1];
        dY[4] = -Y[5] * Y[3] - p.RfA22 * Y[4] + p.RfA12 * Y[2];
        dY[5] = (Sgn(1 - Y[5]) * p.Mc - Me) / p.Hj;
    } else {
        dY[1] = Uc * phase.cosine - p.rA11 * Y[1] + p.rA12 * Y[3];
        dY[2] = Uc * phase.sine - p.rA11 * Y[2] + p.rA12 * Y[4];
        dY[3] = -Y[5] * Y[4] - p.RfA22 * Y[3] + p.RfA12 * Y[1];
        dY[4] = Y[5] * Y[3] - p.RfA22 * Y[4] + p.RfA12 * Y[2];
        dY[5] = (Me - Sgn(Y[5]) * p.Mc) / p.Hj;
        dY[6] = Y[5];
    }
}

// The same for a coordinate system chosen at run time, the phase taken at t.
void Derivatives(const ParameterSet &p, Coordinates cs, double t, const double *Y, double *dY,
                 double Uc, double &Me);

// Fills Y(1..6): no flux, angle 0, and Y5 from the initial speed over the rated speed
// (ReadSpeedRatio), as a speed in А, В (Option2 selected) or a slip otherwise. Throws
// RunFailure when a speed does not convert or the rated speed is 0.
void SetInitialState(const InputState &input, double *Y);
