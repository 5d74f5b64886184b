// The motor's six per-unit equations for flux linkages, time in radians of the supply period.
#pragma once

#include "input_state.h"
#include "load_torque.h"
#include "parameter_set.h"
#include "state_vector.h"

enum class Coordinates {
    UV, // rotating at synchronous speed; Y5 is the slip
    AB, // stationary; Y5 is the speed, Y6 the rotor angle
};

// U,V when Option1 is selected, А, В otherwise.
Coordinates CoordinateSystem(const InputState &input);

// Whether t lies in the interruption T1 <= t <= T2, both ends included (never when T1 > T2).
inline bool Interrupted(double t, const ParameterSet &p) {
    return p.T1 <= t && t <= p.T2;
}

// The supply level: the dip level Ud while interrupted (0, the supply off, unless a partial dip
// is asked for), 1 otherwise.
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

// The per-unit speed of the state: Y5 in А, В, one minus the slip Y5 in U,V.
template <Coordinates CS> inline double SpeedOf(const StateVector &Y) {
    if constexpr (CS == Coordinates::UV)
        return 1 - Y[5];
    else
        return Y[5];
}

// The per-unit speed: Y5 in А, В, one minus the slip Y5 in U,V.
inline double StepSpeed(Coordinates cs, const StateVector &Y) {
    return cs == Coordinates::UV ? 1 - Y[5] : Y[5];
}

// The mechanical rows every machine shares, given its torque: dY(5), and dY(6) in А, В only
// (U,V leaves the angle alone). load is the load torque's magnitude (Mc for the designed
// constant load); its sign opposes the rotation. Each expression is evaluated as written.
template <Coordinates CS>
inline void MechanicalRows(const ParameterSet &p, const StateVector &Y, StateVector &dY, double Me,
                           double load) {
    if constexpr (CS == Coordinates::UV) {
        dY[5] = (Sgn(1 - Y[5]) * load - Me) / p.Hj;
    } else {
        dY[5] = (Me - Sgn(Y[5]) * load) / p.Hj;
        dY[6] = Y[5];
    }
}

// The machines' equations are members of their types (single_cage_machine.h,
// double_cage_machine.h), chosen once per run (machine.h).

// The equations of the parameter set's machine for a coordinate system chosen at run time,
// the phase taken at t.
void Derivatives(const ParameterSet &p, Coordinates cs, double t, const StateVector &Y,
                 StateVector &dY, double Uc, double &Me);

// Fills Y(1..6): no flux, angle 0, and Y5 from the initial speed over the rated speed
// (ReadSpeedRatio), as a speed in А, В (Option2 selected) or a slip otherwise. Throws
// RunFailure when a speed does not convert or the rated speed is 0.
void SetInitialState(const InputState &input, StateVector &Y);
