// The motor as the stepper sees it: its machine's equations in one coordinate system, with what
// holds for a whole step fixed at its start (the supply level; whether the stator is
// disconnected) and the voltage's cosine and sine computed once per time. A step evaluates at
// only two new times (its middle twice, its end becomes the next start), so the phase is reused
// whenever t is bit for bit the time it was computed for.
#pragma once

#include "machine.h"
#include "motor_equations.h"

#include <cmath>

template <Coordinates CS, class M> class MotorSystem {
public:
    // Uc and Me are where the level of the step and the torque of the latest evaluation go.
    MotorSystem(const M &machine, double &Uc, double &Me)
        : machine_(machine), Uc_(Uc), Me_(Me), phase_(PhaseAt(CS, 0, machine.Parameters())),
          openCircuit_(machine.Parameters().options.interruption == InterruptionKind::Open) {}

    // The level at the step's start holds for all four evaluations. An open-circuit
    // interruption disconnects the stator for the steps that start in it: its flux is set to
    // follow the rotor's as the stator current drops to zero.
    void BeginStep(double t, StateVector &Y) {
        const ParameterSet &p = machine_.Parameters();
        Uc_ = SupplyVoltage(t, p);
        disconnected_ = openCircuit_ && Interrupted(t, p);
        if (disconnected_)
            machine_.ProjectStatorFlux(Y);
    }

    void operator()(double t, const StateVector &Y, StateVector &dY) {
        const ParameterSet &p = machine_.Parameters();
        const double load = LoadTorqueMagnitude(p, SpeedOf<CS>(Y));
        if (disconnected_) {
            machine_.template OpenCircuitDerivatives<CS>(Y, dY, Me_, load);
            return;
        }
        if constexpr (CS == Coordinates::AB) {
            if (t != phaseTime_) { // U,V turns with the supply: its phase never changes
                phase_ = PhaseAt(CS, t, p);
                phaseTime_ = t;
            }
        }
        machine_.template Derivatives<CS>(phase_, Y, dY, Uc_, Me_, load);
    }

    // A disconnected stator's flux is the rotor's seen through the mutual reactance, exactly,
    // after every step; the voltage at the terminals is then the one that flux induces.
    void EndStep(StateVector &Y) {
        if (disconnected_) {
            machine_.ProjectStatorFlux(Y);
            induced_ = machine_.OpenCircuitVoltage(Y, SpeedOf<CS>(Y));
        }
    }

    // The state, the torque and the stator voltage: a connected stator's is the supply level,
    // finite by its reading.
    bool StepIsFinite(const StateVector &Y) const {
        return StateIsFiniteOf(machine_, Y, Me_) && (!disconnected_ || std::isfinite(induced_));
    }

    bool Disconnected() const { return disconnected_; }
    // The voltage amplitude at the terminals during the last step.
    double TerminalVoltage() const { return disconnected_ ? induced_ : Uc_; }

private:
    M machine_;
    double &Uc_;
    double &Me_;
    VoltagePhase phase_;
    double phaseTime_ = 0; // the time phase_ belongs to: the constructor's t = 0
    bool openCircuit_;
    bool disconnected_ = false;
    double induced_ = 0; // the voltage a disconnected stator's flux induces after the step
};
