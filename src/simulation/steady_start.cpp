/*
 * Starts a run at the motor's loaded operating point. SetSteadyState asks OperatingSlipOf for the
 * slip and, when there is none, refuses the run with the breakdown torque in the message.
 * Otherwise StateOfSteadyState lays the steady-state fluxes into Y.
 */
#include "steady_start.h"

#include "characteristic.h"
#include "motor_equations.h"
#include "run/messages.h"
#include "run_failure.h"
#include "steady_state.h"

#include <cmath>
#include <cstdio>

namespace {

// %.4g keeps four significant digits for the message, e.g. 2.71828 becomes "2.718".
std::string Plain(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

} // namespace

void SetSteadyState(const InputState &input, const ParameterSet &p, StateVector &Y) {
    const std::optional<double> operatingSlip = OperatingSlipOf(p, input);
    if (!operatingSlip) {
        // The breakdown torque is computed only on this failure path, just for the message.
        const std::string breakdown = Plain(AnalyseCharacteristic(p, input).Me_max);
        if (p.options.load == LoadKind::Table)
            throw RunFailure(FailureKind::Input, messages::NoOperatingPointOnTable(breakdown),
                             {"load_table"});
        throw RunFailure(FailureKind::Input, messages::NoOperatingPoint(input.Text1[9], breakdown),
                         {"Mc"});
    }
    const double slip = *operatingSlip;
    // The supply's vector at t = 0 has the angle G0 in both axes.
    Y = StateOfSteadyState(SteadyStateAt(CircuitOf(p), slip, std::polar(1.0, p.G0)), slip,
                           CoordinateSystem(input));
}

StateVector StateOfSteadyState(const SteadyState &st, double slip, Coordinates cs) {
    // Value-initialised, so Y6 stays 0 and a single cage leaves Y7 and Y8 at 0 through a zero
    // psiR2.
    StateVector Y{};
    Y[1] = st.psiS.real();
    Y[2] = st.psiS.imag();
    Y[3] = st.psiR1.real();
    Y[4] = st.psiR1.imag();
    // U,V axes keep the slip itself, otherwise the speed 1 − s: slip 0.03 gives 0.97.
    Y[5] = cs == Coordinates::UV ? slip : 1 - slip;
    Y[7] = st.psiR2.real();
    Y[8] = st.psiR2.imag();
    return Y;
}
