// The designed machine: one rotor cage, six equations for the fluxes, the speed and the angle.
// Its arithmetic is the results' own: each expression is evaluated as written, in this order.
#pragma once

#include "motor_equations.h"
#include "steady_state.h"

#include <cmath>

class SingleCageMachine {
public:
    // The state components the machine's equations write: fluxes Y1..Y4, speed Y5, angle Y6.
    static constexpr int Components = 6;

    explicit SingleCageMachine(const ParameterSet &p)
        : p_(&p), RfX2_(p.Rf / p.X2), XmX2_(p.Xm / p.X2) {}

    const ParameterSet &Parameters() const { return *p_; }

    // Writes Me first, then dY(1..4) and the mechanical rows. Uc and the phase give the stator
    // voltage; load is the load torque's magnitude.
    template <Coordinates CS>
    void Derivatives(const VoltagePhase &phase, const StateVector &Y, StateVector &dY, double Uc,
                     double &Me, double load) const {
        const ParameterSet &p = *p_;
        Me = p.A12 * (Y[3] * Y[2] - Y[1] * Y[4]);
        if constexpr (CS == Coordinates::UV) {
            dY[1] = Uc * phase.cosine - p.rA11 * Y[1] + p.rA12 * Y[3] + Y[2];
            dY[2] = Uc * phase.sine - p.rA11 * Y[2] + p.rA12 * Y[4] - Y[1];
            dY[3] = Y[5] * Y[4] - p.RfA22 * Y[3] + p.RfA12 * Y[1];
            dY[4] = -Y[5] * Y[3] - p.RfA22 * Y[4] + p.RfA12 * Y[2];
        } else {
            dY[1] = Uc * phase.cosine - p.rA11 * Y[1] + p.rA12 * Y[3];
            dY[2] = Uc * phase.sine - p.rA11 * Y[2] + p.rA12 * Y[4];
            dY[3] = -Y[5] * Y[4] - p.RfA22 * Y[3] + p.RfA12 * Y[1];
            dY[4] = Y[5] * Y[3] - p.RfA22 * Y[4] + p.RfA12 * Y[2];
        }
        MechanicalRows<CS>(p, Y, dY, Me, load);
    }

    // The stator disconnected: no stator current, so no torque, and the rotor flux decays with
    // the rotor's own time constant X2 / Rf while it turns with the rotor. The stator flux is
    // the rotor's seen through the mutual reactance, Y1,2 = (Xm / X2) Y3,4: its derivatives
    // follow the rotor's, and the system projects it so after every step.
    template <Coordinates CS>
    void OpenCircuitDerivatives(const StateVector &Y, StateVector &dY, double &Me,
                                double load) const {
        Me = 0;
        if constexpr (CS == Coordinates::UV) {
            dY[3] = Y[5] * Y[4] - RfX2_ * Y[3];
            dY[4] = -Y[5] * Y[3] - RfX2_ * Y[4];
        } else {
            dY[3] = -Y[5] * Y[4] - RfX2_ * Y[3];
            dY[4] = Y[5] * Y[3] - RfX2_ * Y[4];
        }
        MechanicalRows<CS>(*p_, Y, dY, Me, load);
        dY[1] = XmX2_ * dY[3];
        dY[2] = XmX2_ * dY[4];
    }

    // The stator flux of a disconnected stator: Y1,2 = (Xm / X2) Y3,4, exactly.
    void ProjectStatorFlux(StateVector &Y) const {
        Y[1] = XmX2_ * Y[3];
        Y[2] = XmX2_ * Y[4];
    }

    // The stator current on one axis, 1 (A, U) or 2 (B, V): A11 (stator flux) - A12 (rotor flux).
    double StatorCurrent(const StateVector &Y, int axis) const {
        return p_->A11 * Y[axis] - p_->A12 * Y[axis + 2];
    }

    // The rotor's copper loss Rf |ir|², ir = A22 ψr - A12 ψs on each axis: the heat the cage
    // takes at this state (per unit power; a disconnected stator's projected flux gives the
    // open rotor's current ψr / X2).
    double RotorLoss(const StateVector &Y) const {
        const ParameterSet &p = *p_;
        const double irA = p.A22 * Y[3] - p.A12 * Y[1];
        const double irB = p.A22 * Y[4] - p.A12 * Y[2];
        return p.Rf * (irA * irA + irB * irB);
    }

    // a in is = a·ψs + (rotor terms), the same on both axes: a flux impulse Δ moves the
    // current by a·Δ.
    double StatorFluxCoefficient() const { return p_->A11; }

    // The voltage the decaying rotor flux induces at a disconnected stator's terminals,
    // (Xm / X2) |Y3, Y4| sqrt(speed^2 + (Rf / X2)^2).
    double OpenCircuitVoltage(const StateVector &Y, double speed) const {
        return XmX2_ * std::sqrt(Y[3] * Y[3] + Y[4] * Y[4]) *
               std::sqrt(speed * speed + RfX2_ * RfX2_);
    }

    // The steady state's equivalent circuit, and its closed forms at one slip (the designed
    // torque-speed characteristic, see characteristic.h).
    MotorCircuit Circuit() const;
    double SteadyTorque(double slip) const;
    double SteadyCurrent(double slip) const;
    double BreakdownSlip() const;

    // The components a step runs over: the designed count from NUr.
    int StepComponents(int designed) const { return designed; }

private:
    const ParameterSet *p_;
    double RfX2_, XmX2_; // Rf / X2 and Xm / X2, for the disconnected stator
};
