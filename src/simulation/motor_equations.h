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

// Writes Me first, then dY(1..5), then dY(6) in А, В only; dY(6) is left alone in U,V.
// Each expression is evaluated as written: the voltage term, then left to right. load is the
// load torque's magnitude (Mc for the designed constant load); its sign opposes the rotation.
template <Coordinates CS>
inline void DerivativesIn(const ParameterSet &p, const VoltagePhase &phase, const StateVector &Y,
                          StateVector &dY, double Uc, double &Me, double load) {
    Me = p.A12 * (Y[3] * Y[2] - Y[1] * Y[4]);
    if constexpr (CS == Coordinates::UV) {
        dY[1] = Uc * phase.cosine - p.rA11 * Y[1] + p.rA12 * Y[3] + Y[2];
        dY[2] = Uc * phase.sine - p.rA11 * Y[2] + p.rA12 * Y[4] - Y[1];
        dY[3] = Y[5] * Y[4] - p.RfA22 * Y[3] + p.RfA12 * Y[1];
        dY[4] = -Y[5] * Y[3] - p.RfA22 * Y[4] + p.RfA12 * Y[2];
        dY[5] = (Sgn(1 - Y[5]) * load - Me) / p.Hj;
    } else {
        dY[1] = Uc * phase.cosine - p.rA11 * Y[1] + p.rA12 * Y[3];
        dY[2] = Uc * phase.sine - p.rA11 * Y[2] + p.rA12 * Y[4];
        dY[3] = -Y[5] * Y[4] - p.RfA22 * Y[3] + p.RfA12 * Y[1];
        dY[4] = Y[5] * Y[3] - p.RfA22 * Y[4] + p.RfA12 * Y[2];
        dY[5] = (Me - Sgn(Y[5]) * load) / p.Hj;
        dY[6] = Y[5];
    }
}

// The equations while the stator is disconnected: no stator current, so no torque, and the
// rotor flux decays with the rotor's own time constant X2 / Rf while it turns with the rotor.
// The stator flux is the rotor's seen through the mutual reactance, Y1,2 = (Xm / X2) Y3,4: its
// derivatives follow the rotor's, and the system sets it so after every step (ProjectStatorFlux).
template <Coordinates CS>
inline void OpenCircuitDerivativesIn(const ParameterSet &p, double RfX2, double XmX2,
                                     const StateVector &Y, StateVector &dY, double &Me,
                                     double load) {
    Me = 0;
    if constexpr (CS == Coordinates::UV) {
        dY[3] = Y[5] * Y[4] - RfX2 * Y[3];
        dY[4] = -Y[5] * Y[3] - RfX2 * Y[4];
        dY[5] = (Sgn(1 - Y[5]) * load - Me) / p.Hj;
    } else {
        dY[3] = -Y[5] * Y[4] - RfX2 * Y[3];
        dY[4] = Y[5] * Y[3] - RfX2 * Y[4];
        dY[5] = (Me - Sgn(Y[5]) * load) / p.Hj;
        dY[6] = Y[5];
    }
    dY[1] = XmX2 * dY[3];
    dY[2] = XmX2 * dY[4];
}

// The stator flux of a disconnected stator: Y1,2 = (Xm / X2) Y3,4, exactly.
inline void ProjectStatorFlux(double XmX2, StateVector &Y) {
    Y[1] = XmX2 * Y[3];
    Y[2] = XmX2 * Y[4];
}

// The stator current of a double cage on one axis: the first row of B times the fluxes of
// that axis (stator Y1 or Y2, inner cage Y3 or Y4, outer cage Y7 or Y8).
inline double DoubleCageStatorCurrent(const DoubleCage &c, double psiS, double psiR1,
                                      double psiR2) {
    return c.B[0][0] * psiS + c.B[0][1] * psiR1 + c.B[0][2] * psiR2;
}

// The cages' rows and the mechanical rows of a double cage, given the cages' currents on both
// axes and the torque: dY(3), dY(4), dY(7), dY(8), dY(5), and dY(6) in А, В only.
struct CageCurrents {
    double ir1A, ir1B, ir2A, ir2B;
};
template <Coordinates CS>
inline void DoubleCageRotorRows(const ParameterSet &p, const StateVector &Y, StateVector &dY,
                                const CageCurrents &i, double Me, double load) {
    const DoubleCage &c = p.cage2;
    if constexpr (CS == Coordinates::UV) {
        dY[3] = Y[5] * Y[4] - p.Rf * i.ir1A;
        dY[4] = -Y[5] * Y[3] - p.Rf * i.ir1B;
        dY[5] = (Sgn(1 - Y[5]) * load - Me) / p.Hj;
        dY[7] = Y[5] * Y[8] - c.Rf2 * i.ir2A;
        dY[8] = -Y[5] * Y[7] - c.Rf2 * i.ir2B;
    } else {
        dY[3] = -Y[5] * Y[4] - p.Rf * i.ir1A;
        dY[4] = Y[5] * Y[3] - p.Rf * i.ir1B;
        dY[5] = (Me - Sgn(Y[5]) * load) / p.Hj;
        dY[6] = Y[5];
        dY[7] = -Y[5] * Y[8] - c.Rf2 * i.ir2A;
        dY[8] = Y[5] * Y[7] - c.Rf2 * i.ir2B;
    }
}

// The cages' currents while the stator is disconnected: the 2 x 2 rotor block's inverse.
inline CageCurrents OpenStatorCageCurrents(const DoubleCage &c, const StateVector &Y) {
    return {
        c.Bopen[0][0] * Y[3] + c.Bopen[0][1] * Y[7], c.Bopen[0][0] * Y[4] + c.Bopen[0][1] * Y[8],
        c.Bopen[1][0] * Y[3] + c.Bopen[1][1] * Y[7], c.Bopen[1][0] * Y[4] + c.Bopen[1][1] * Y[8]};
}

// The double cage's eight equations: the designed rows with the stator current from the 3 x 3
// inverse, each cage's rows the designed rotor rows with its own resistance and current, the
// torque ψs × is. Writes Me first, then dY(1), dY(2) and the rotor's rows.
template <Coordinates CS>
inline void DoubleCageDerivativesIn(const ParameterSet &p, const VoltagePhase &phase,
                                    const StateVector &Y, StateVector &dY, double Uc, double &Me,
                                    double load) {
    const DoubleCage &c = p.cage2;
    const double isA = DoubleCageStatorCurrent(c, Y[1], Y[3], Y[7]);
    const double isB = DoubleCageStatorCurrent(c, Y[2], Y[4], Y[8]);
    const CageCurrents i = {c.B[1][0] * Y[1] + c.B[1][1] * Y[3] + c.B[1][2] * Y[7],
                            c.B[1][0] * Y[2] + c.B[1][1] * Y[4] + c.B[1][2] * Y[8],
                            c.B[2][0] * Y[1] + c.B[2][1] * Y[3] + c.B[2][2] * Y[7],
                            c.B[2][0] * Y[2] + c.B[2][1] * Y[4] + c.B[2][2] * Y[8]};
    Me = Y[1] * isB - Y[2] * isA;
    if constexpr (CS == Coordinates::UV) {
        dY[1] = Uc * phase.cosine - p.r * isA + Y[2];
        dY[2] = Uc * phase.sine - p.r * isB - Y[1];
    } else {
        dY[1] = Uc * phase.cosine - p.r * isA;
        dY[2] = Uc * phase.sine - p.r * isB;
    }
    DoubleCageRotorRows<CS>(p, Y, dY, i, Me, load);
}

// A double cage with the stator disconnected: no stator current, no torque; the two cages are
// coupled through Xm alone (their currents from the 2 x 2 rotor block) and the stator flux is
// Xm (ir1 + ir2) = k1 ψr1 + k2 ψr2, set so after every step (ProjectDoubleCageStatorFlux).
template <Coordinates CS>
inline void DoubleCageOpenCircuitDerivativesIn(const ParameterSet &p, const StateVector &Y,
                                               StateVector &dY, double &Me, double load) {
    const DoubleCage &c = p.cage2;
    const CageCurrents i = OpenStatorCageCurrents(c, Y);
    Me = 0;
    DoubleCageRotorRows<CS>(p, Y, dY, i, Me, load);
    dY[1] = c.k1 * dY[3] + c.k2 * dY[7];
    dY[2] = c.k1 * dY[4] + c.k2 * dY[8];
}

// The stator flux of a disconnected double cage: Y1,2 = k1 Y3,4 + k2 Y7,8, exactly.
inline void ProjectDoubleCageStatorFlux(const DoubleCage &c, StateVector &Y) {
    Y[1] = c.k1 * Y[3] + c.k2 * Y[7];
    Y[2] = c.k1 * Y[4] + c.k2 * Y[8];
}

// The same for a coordinate system chosen at run time, the phase taken at t.
void Derivatives(const ParameterSet &p, Coordinates cs, double t, const StateVector &Y,
                 StateVector &dY, double Uc, double &Me);

// Fills Y(1..6): no flux, angle 0, and Y5 from the initial speed over the rated speed
// (ReadSpeedRatio), as a speed in А, В (Option2 selected) or a slip otherwise. Throws
// RunFailure when a speed does not convert or the rated speed is 0.
void SetInitialState(const InputState &input, StateVector &Y);
