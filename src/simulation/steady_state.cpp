#include "steady_state.h"

#include "machine.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Phasor j(0, 1);

// A cage's branch as the air gap sees it: Rk/s + jXsfk, or an open branch at s = 0 (returned
// as its admittance, 0 there).
Phasor BranchAdmittance(double R, double Xsf, double s) {
    if (s == 0)
        return 0;
    return 1.0 / (R / s + j * Xsf);
}

} // namespace

MotorCircuit CircuitOf(const ParameterSet &p) {
    return WithMachine(p, [](const auto &machine) { return machine.Circuit(); });
}

double BreakdownSlipOf(const MotorCircuit &c) {
    const auto torque = [&](double s) { return SteadyStateAt(c, s).Me; };
    // A logarithmic scan from 1e-4 to 1: a double cage's torque can have two humps.
    constexpr int Points = 400;
    double best = 1, bestTorque = torque(1);
    for (int i = 0; i < Points; ++i) {
        const double s = std::pow(10.0, -4.0 + 4.0 * i / Points);
        const double m = torque(s);
        if (m > bestTorque) {
            best = s;
            bestTorque = m;
        }
    }
    // Golden section between the scan's neighbours of the best point.
    const double step = std::pow(10.0, 4.0 / Points);
    double a = best / step, b = std::min(best * step, 1.0);
    const double g = (std::sqrt(5.0) - 1) / 2;
    double x1 = b - g * (b - a), x2 = a + g * (b - a);
    double f1 = torque(x1), f2 = torque(x2);
    while (b - a > 1e-12 * b) {
        if (f1 < f2) {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + g * (b - a);
            f2 = torque(x2);
        } else {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - g * (b - a);
            f1 = torque(x1);
        }
    }
    const double s = (a + b) / 2;
    return torque(s) >= bestTorque ? s : best;
}

SteadyState SteadyStateAt(const MotorCircuit &c, double s, Phasor V) {
    const Phasor Y1 = BranchAdmittance(c.Rf, c.Xsf, s);
    const Phasor Y2 = c.doubleCage ? BranchAdmittance(c.Rf2, c.Xsf2, s) : Phasor(0);
    const Phasor Ym = 1.0 / (j * c.Xm);
    const Phasor Zgap = 1.0 / (Ym + Y1 + Y2);
    SteadyState st;
    st.Is = V / (c.r + j * c.Xs + Zgap);
    const Phasor E = st.Is * Zgap; // the air-gap voltage, j times the mutual flux
    // The rotor currents flow out of the air gap into the branches: Ir = -E·Yk.
    st.Ir1 = -E * Y1;
    st.Ir2 = -E * Y2;
    const Phasor Im = st.Is + st.Ir1 + st.Ir2;
    st.psiS = c.Xs * st.Is + c.Xm * Im;
    st.psiR1 = c.Xsf * st.Ir1 + c.Xm * Im;
    st.psiR2 = c.doubleCage ? c.Xsf2 * st.Ir2 + c.Xm * Im : Phasor(0);
    st.Me = std::imag(std::conj(st.psiS) * st.Is);
    const Phasor S = V * std::conj(st.Is);
    st.P = S.real();
    st.Q = S.imag();
    return st;
}
