#include "steady_state.h"

#include "machine.h"
#include "torque_peak.h"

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
    const TorquePeakSearch peak = SearchTorquePeak(torque, 400, 1e-12);
    const double s = (peak.a + peak.b) / 2;
    return torque(s) >= peak.bestTorque ? s : peak.best;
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
