#include "group_network_steady_state.h"

#include "analysis_messages.h"
#include "bases.h"
#include "characteristic.h"
#include "conversions.h"
#include "fill_in.h"
#include "group_texts.h"
#include "input_fields.h"
#include "integration.h"
#include "messages.h"
#include "probe.h"
#include "run_failure.h"
#include "steady_start.h"
#include "steady_state.h"
#include "step_quantities.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace gt = group_texts;

namespace {

// A refusal names the key at fault, so a sweep's row can say which varied field failed it.
[[noreturn]] void Refuse(const std::string &message, std::string_view key = {}) {
    throw RunFailure(FailureKind::Input, message,
                     key.empty() ? std::vector<std::string>{} : std::vector{std::string(key)});
}

// voltage, so the operating point at V is the full-voltage one with the load over V².
ParameterSet LoadOverSquare(ParameterSet p, double V) {
    const double square = V * V;
    p.Mc = p.Mc / square;
    p.options.M0 = p.options.M0 / square;
    for (LoadPoint &point : p.options.loadTable)
        point.torque = point.torque / square;
    return p;
}

} // namespace

// The network's steady state at full EMF: every motor at its operating slip at the bus voltage,
// and the bus voltage what the source leaves of the EMF with their currents. A fixed point on
// the bus phasor (the source impedance is small beside the motors'), from V = e.
void SetNetworkSteadyState(GroupStudy &study, const std::vector<InputState> &inputs,
                           const std::string &path) {
    using C = std::complex<double>;
    MotorGroup &g = study.group;
    const C e = g.source.E * std::polar(1.0, g.run.G0);
    const C Z(g.source.R, g.source.X);
    std::vector<double> slips(g.members.size());
    C V = e;
    for (int iteration = 0; iteration < 500; ++iteration) {
        C i = 0;
        for (std::size_t k = 0; k < g.members.size(); ++k) {
            const GroupMember &m = g.members[k];
            const std::optional<double> slip =
                OperatingSlipOf(LoadOverSquare(m.p, std::abs(V)), inputs[k]);
            if (!slip)
                Refuse(FillIn(gt::InGroup, {messages::Echo(m.name), messages::EchoPath(path),
                                            std::string(gt::NoOperatingPointOnBus)}));
            slips[k] = *slip;
            i += m.share * SteadyStateAt(CircuitOf(m.p), *slip, V).Is;
        }
        const C next = e - Z * i;
        const bool settled = std::abs(next - V) <= 1e-15 * std::abs(e);
        V = next;
        if (settled)
            break;
    }
    for (std::size_t k = 0; k < g.members.size(); ++k) {
        GroupMember &m = g.members[k];
        m.start = StateOfSteadyState(SteadyStateAt(CircuitOf(m.p), slips[k], V), slips[k], g.cs);
    }
}
