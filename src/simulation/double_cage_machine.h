// The double-cage rotor: the designed stator rows with the stator current from the 3 x 3
// inverse of the reactance matrix, each cage's rows the designed rotor rows with its own
// resistance and current, the torque ψs × is; eight equations, the second cage's flux in Y7, Y8.
#pragma once

#include "motor_equations.h"
#include "steady_state.h"

#include <algorithm>
#include <cmath>

class DoubleCageMachine {
public:
    static constexpr int Components = DoubleCageComponents;

    explicit DoubleCageMachine(const ParameterSet &p) : p_(&p) {}

    const ParameterSet &Parameters() const { return *p_; }

    // Writes Me first, then dY(1), dY(2) and the rotor's rows.
    template <Coordinates CS>
    void Derivatives(const VoltagePhase &phase, const StateVector &Y, StateVector &dY, double Uc,
                     double &Me, double load) const {
        const ParameterSet &p = *p_;
        const DoubleCage &c = p.cage2;
        const double isA = CurrentOf(c, Y[1], Y[3], Y[7]);
        const double isB = CurrentOf(c, Y[2], Y[4], Y[8]);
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
        RotorRows<CS>(Y, dY, i, Me, load);
    }

    // The stator disconnected: no stator current, no torque; the two cages are coupled through
    // Xm alone (their currents from the 2 x 2 rotor block) and the stator flux is
    // Xm (ir1 + ir2) = k1 ψr1 + k2 ψr2, projected so after every step.
    template <Coordinates CS>
    void OpenCircuitDerivatives(const StateVector &Y, StateVector &dY, double &Me,
                                double load) const {
        const DoubleCage &c = p_->cage2;
        Me = 0;
        RotorRows<CS>(Y, dY, OpenStatorCageCurrents(Y), Me, load);
        dY[1] = c.k1 * dY[3] + c.k2 * dY[7];
        dY[2] = c.k1 * dY[4] + c.k2 * dY[8];
    }

    // The stator flux of a disconnected double cage: Y1,2 = k1 Y3,4 + k2 Y7,8, exactly.
    void ProjectStatorFlux(StateVector &Y) const {
        const DoubleCage &c = p_->cage2;
        Y[1] = c.k1 * Y[3] + c.k2 * Y[7];
        Y[2] = c.k1 * Y[4] + c.k2 * Y[8];
    }

    // The stator current on one axis: the first row of the 3 x 3 inverse.
    double StatorCurrent(const StateVector &Y, int axis) const {
        return CurrentOf(p_->cage2, Y[axis], Y[axis + 2], Y[axis + 6]);
    }

    double StatorFluxCoefficient() const { return p_->cage2.B[0][0]; }

    // Both cages' copper loss, Rf |ir1|² + Rf2 |ir2|², the currents from the 3 x 3 inverse (a
    // disconnected stator's projected flux makes them the open rotor block's).
    double RotorLoss(const StateVector &Y) const {
        const ParameterSet &p = *p_;
        const DoubleCage &c = p.cage2;
        const double ir1A = c.B[1][0] * Y[1] + c.B[1][1] * Y[3] + c.B[1][2] * Y[7];
        const double ir1B = c.B[1][0] * Y[2] + c.B[1][1] * Y[4] + c.B[1][2] * Y[8];
        const double ir2A = c.B[2][0] * Y[1] + c.B[2][1] * Y[3] + c.B[2][2] * Y[7];
        const double ir2B = c.B[2][0] * Y[2] + c.B[2][1] * Y[4] + c.B[2][2] * Y[8];
        return p.Rf * (ir1A * ir1A + ir1B * ir1B) + c.Rf2 * (ir2A * ir2A + ir2B * ir2B);
    }

    // The stator flux k1 ψr1 + k2 ψr2 changes as each cage's flux does, -Rk irk + jω ψrk in
    // stationary axes; the amplitude is the same in any axes.
    double OpenCircuitVoltage(const StateVector &Y, double speed) const {
        const ParameterSet &p = *p_;
        const DoubleCage &c = p.cage2;
        const auto [ir1A, ir1B, ir2A, ir2B] = OpenStatorCageCurrents(Y);
        const double uA =
            c.k1 * (-p.Rf * ir1A - speed * Y[4]) + c.k2 * (-c.Rf2 * ir2A - speed * Y[8]);
        const double uB =
            c.k1 * (-p.Rf * ir1B + speed * Y[3]) + c.k2 * (-c.Rf2 * ir2B + speed * Y[7]);
        return std::sqrt(uA * uA + uB * uB);
    }

    // Two parallel rotor branches: the torque and current come from the circuit's phasors,
    // Me(s) = Σk Rk |Irk|² / s, and the breakdown slip from a search (no closed form).
    MotorCircuit Circuit() const;
    double SteadyTorque(double slip) const { return SteadyStateAt(Circuit(), slip).Me; }
    double SteadyCurrent(double slip) const { return std::abs(SteadyStateAt(Circuit(), slip).Is); }
    double BreakdownSlip() const { return BreakdownSlipOf(Circuit()); }

    // All eight components, whatever the designed count from NUr says.
    int StepComponents(int designed) const { return std::max(designed, Components); }

private:
    struct CageCurrents {
        double ir1A, ir1B, ir2A, ir2B;
    };

    static double CurrentOf(const DoubleCage &c, double psiS, double psiR1, double psiR2) {
        return c.B[0][0] * psiS + c.B[0][1] * psiR1 + c.B[0][2] * psiR2;
    }

    // The cages' currents while the stator is disconnected: the 2 x 2 rotor block's inverse.
    CageCurrents OpenStatorCageCurrents(const StateVector &Y) const {
        const DoubleCage &c = p_->cage2;
        return {c.Bopen[0][0] * Y[3] + c.Bopen[0][1] * Y[7],
                c.Bopen[0][0] * Y[4] + c.Bopen[0][1] * Y[8],
                c.Bopen[1][0] * Y[3] + c.Bopen[1][1] * Y[7],
                c.Bopen[1][0] * Y[4] + c.Bopen[1][1] * Y[8]};
    }

    // The cages' rows and the mechanical rows, given the cages' currents and the torque.
    template <Coordinates CS>
    void RotorRows(const StateVector &Y, StateVector &dY, const CageCurrents &i, double Me,
                   double load) const {
        const ParameterSet &p = *p_;
        const DoubleCage &c = p.cage2;
        if constexpr (CS == Coordinates::UV) {
            dY[3] = Y[5] * Y[4] - p.Rf * i.ir1A;
            dY[4] = -Y[5] * Y[3] - p.Rf * i.ir1B;
            dY[7] = Y[5] * Y[8] - c.Rf2 * i.ir2A;
            dY[8] = -Y[5] * Y[7] - c.Rf2 * i.ir2B;
        } else {
            dY[3] = -Y[5] * Y[4] - p.Rf * i.ir1A;
            dY[4] = Y[5] * Y[3] - p.Rf * i.ir1B;
            dY[7] = -Y[5] * Y[8] - c.Rf2 * i.ir2A;
            dY[8] = Y[5] * Y[7] - c.Rf2 * i.ir2B;
        }
        MechanicalRows<CS>(p, Y, dY, Me, load);
    }

    const ParameterSet *p_;
};
