/*
 * Builds each machine's equivalent-circuit record for the steady state, and gives the single
 * cage's closed forms for torque, current and breakdown slip at a given slip. The two Circuit
 * methods differ only in the double-cage flag.
 */
#include "machine.h"

namespace {

double Square(double x) {
    return x * x;
}

// The closed forms' common denominator, (r Rf - s D)^2 + (Rf X1 + s r X2)^2.
double Denominator(const ParameterSet &p, double s) {
    return Square(p.r * p.Rf - s * p.Delta) + Square(p.Rf * p.X1 + s * p.r * p.X2);
}

} // namespace

MotorCircuit SingleCageMachine::Circuit() const {
    const ParameterSet &p = *p_;
    return {p.r, p.Xs, p.Xm, p.Rf, p.Xsf, false, p.cage2.Rf2, p.cage2.Xsf2};
}

double SingleCageMachine::SteadyTorque(double slip) const {
    const ParameterSet &p = *p_;
    // The torque is 0 at slip 0 and grows with the slip until the breakdown slip.
    return slip * p.Rf * Square(p.Xm) / Denominator(p, slip);
}

double SingleCageMachine::SteadyCurrent(double slip) const {
    const ParameterSet &p = *p_;
    return std::sqrt(Square(p.Rf) + Square(slip) * Square(p.X2)) / std::sqrt(Denominator(p, slip));
}

double SingleCageMachine::BreakdownSlip() const {
    const ParameterSet &p = *p_;
    return p.Rf *
           std::sqrt((Square(p.r) + Square(p.X1)) / (Square(p.Delta) + Square(p.r) * Square(p.X2)));
}

MotorCircuit DoubleCageMachine::Circuit() const {
    const ParameterSet &p = *p_;
    return {p.r, p.Xs, p.Xm, p.Rf, p.Xsf, true, p.cage2.Rf2, p.cage2.Xsf2};
}
