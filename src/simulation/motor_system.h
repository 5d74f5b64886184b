// The motor as the stepper sees it: the equations in one coordinate system, with the supply
// level fixed at the start of each step and the voltage's cosine and sine computed once per
// time. A step evaluates at only two new times (its middle twice, its end becomes the next
// start), so the phase is reused whenever t is bit for bit the time it was computed for.
#pragma once

#include "motor_equations.h"

template <Coordinates CS> class MotorSystem {
public:
    // Uc and Me are where the level of the step and the torque of the latest evaluation go.
    MotorSystem(const ParameterSet &p, double &Uc, double &Me)
        : p_(p), Uc_(Uc), Me_(Me), phase_(PhaseAt(CS, 0, p)) {}

    void BeginStep(double t) { Uc_ = SupplyVoltage(t, p_); }

    void operator()(double t, const double *Y, double *dY) {
        if constexpr (CS == Coordinates::AB) {
            if (t != phaseTime_) { // U,V turns with the supply: its phase never changes
                phase_ = PhaseAt(CS, t, p_);
                phaseTime_ = t;
            }
        }
        DerivativesIn<CS>(p_, phase_, Y, dY, Uc_, Me_);
    }

private:
    const ParameterSet &p_;
    double &Uc_;
    double &Me_;
    VoltagePhase phase_;
    double phaseTime_ = 0; // the time phase_ belongs to: the constructor's t = 0
};
