// The motor as the stepper sees it: the equations in one coordinate system, with what holds
// for a whole step fixed at its start (the supply level; whether the stator is disconnected)
// and the voltage's cosine and sine computed once per time. A step evaluates at only two new
// times (its middle twice, its end becomes the next start), so the phase is reused whenever t
// is bit for bit the time it was computed for.
#pragma once

#include "motor_equations.h"

template <Coordinates CS> class MotorSystem {
public:
    // Uc and Me are where the level of the step and the torque of the latest evaluation go.
    MotorSystem(const ParameterSet &p, double &Uc, double &Me)
        : p_(p), Uc_(Uc), Me_(Me), phase_(PhaseAt(CS, 0, p)),
          openCircuit_(p.options.interruption == InterruptionKind::Open), RfX2_(p.Rf / p.X2),
          XmX2_(p.Xm / p.X2) {}

    // The level at the step's start holds for all four evaluations. An open-circuit
    // interruption disconnects the stator for the steps that start in it: its flux is set to
    // follow the rotor's as the stator current drops to zero.
    void BeginStep(double t, StateVector &Y) {
        Uc_ = SupplyVoltage(t, p_);
        disconnected_ = openCircuit_ && Interrupted(t, p_);
        if (disconnected_)
            ProjectStatorFlux(XmX2_, Y);
    }

    void operator()(double t, const StateVector &Y, StateVector &dY) {
        const double load = LoadTorqueMagnitude(p_, SpeedOf<CS>(Y));
        if (disconnected_) {
            OpenCircuitDerivativesIn<CS>(p_, RfX2_, XmX2_, Y, dY, Me_, load);
            return;
        }
        if constexpr (CS == Coordinates::AB) {
            if (t != phaseTime_) { // U,V turns with the supply: its phase never changes
                phase_ = PhaseAt(CS, t, p_);
                phaseTime_ = t;
            }
        }
        DerivativesIn<CS>(p_, phase_, Y, dY, Uc_, Me_, load);
    }

    // A disconnected stator's flux is the rotor's seen through Xm, exactly, after every step.
    void EndStep(StateVector &Y) {
        if (disconnected_)
            ProjectStatorFlux(XmX2_, Y);
    }

    bool Disconnected() const { return disconnected_; }
    double RfX2() const { return RfX2_; }
    double XmX2() const { return XmX2_; }

private:
    const ParameterSet &p_;
    double &Uc_;
    double &Me_;
    VoltagePhase phase_;
    double phaseTime_ = 0; // the time phase_ belongs to: the constructor's t = 0
    bool openCircuit_;
    bool disconnected_ = false;
    double RfX2_, XmX2_;
};

// The double-cage rotor as the stepper sees it: the same supply, phase and interruption
// handling as MotorSystem, on the eight equations of two cages.
template <Coordinates CS> class DoubleCageSystem {
public:
    DoubleCageSystem(const ParameterSet &p, double &Uc, double &Me)
        : p_(p), Uc_(Uc), Me_(Me), phase_(PhaseAt(CS, 0, p)),
          openCircuit_(p.options.interruption == InterruptionKind::Open) {}

    void BeginStep(double t, StateVector &Y) {
        Uc_ = SupplyVoltage(t, p_);
        disconnected_ = openCircuit_ && Interrupted(t, p_);
        if (disconnected_)
            ProjectDoubleCageStatorFlux(p_.cage2, Y);
    }

    void operator()(double t, const StateVector &Y, StateVector &dY) {
        const double load = LoadTorqueMagnitude(p_, SpeedOf<CS>(Y));
        if (disconnected_) {
            DoubleCageOpenCircuitDerivativesIn<CS>(p_, Y, dY, Me_, load);
            return;
        }
        if constexpr (CS == Coordinates::AB) {
            if (t != phaseTime_) {
                phase_ = PhaseAt(CS, t, p_);
                phaseTime_ = t;
            }
        }
        DoubleCageDerivativesIn<CS>(p_, phase_, Y, dY, Uc_, Me_, load);
    }

    void EndStep(StateVector &Y) {
        if (disconnected_)
            ProjectDoubleCageStatorFlux(p_.cage2, Y);
    }

    bool Disconnected() const { return disconnected_; }

private:
    const ParameterSet &p_;
    double &Uc_;
    double &Me_;
    VoltagePhase phase_;
    double phaseTime_ = 0;
    bool openCircuit_;
    bool disconnected_ = false;
};
