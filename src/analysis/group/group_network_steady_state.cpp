#include "group/group_network_steady_state.h"

#include "characteristic.h"
#include "group/group_texts.h"
#include "numbers/fill_in.h"
#include "run/messages.h"
#include "run_failure.h"
#include "steady_start.h"
#include "steady_state.h"

#include <cmath>
#include <complex>
#include <optional>

namespace gt = group_texts;

namespace {

using C = std::complex<double>;

// A motor's torque and a constant or table load both scale with the square of the terminal
// voltage, so the operating point at V is the full-voltage one with the load over V².
ParameterSet LoadOverSquare(ParameterSet p, double V) {
    const double square = V * V;
    p.Mc = p.Mc / square;
    p.options.M0 = p.options.M0 / square;
    for (LoadPoint &point : p.options.loadTable)
        point.torque = point.torque / square;
    return p;
}

// The fixed point on the bus phasor (the source impedance is small beside the motors'), from
// V = e. Without a settled voltage the last iterate is no state of the section.
constexpr int MostIterations = 500;

struct NetworkState {
    bool settled = false;
    C V;
    std::vector<C> U; // each group's terminal voltage
    std::vector<double> slips;
    // The group with no operating point at the last voltage tried, or else the one drawing
    // the most current from the source: the one that cannot carry its load.
    std::size_t culprit = 0;
    bool noOperatingPoint = false;
};

// `on`: the groups on the bus (a group switched on later draws nothing at first). A group
// behind a feeder has its own terminal voltage U = V − Z_k·c·Is(U), found in the same fixed
// point; one straight on the bus takes V itself.
NetworkState Solve(const MotorGroup &g, const std::vector<InputState> &inputs,
                   const std::vector<bool> &on) {
    const C e = g.source.E * std::polar(1.0, g.run.G0);
    const C Z(g.source.R, g.source.X);
    NetworkState s;
    s.slips.resize(g.members.size());
    s.V = e;
    s.U.assign(g.members.size(), e);
    for (int iteration = 0; iteration < MostIterations; ++iteration) {
        C i = 0;
        double largest = -1;
        bool feedersSettled = true;
        for (std::size_t k = 0; k < g.members.size(); ++k) {
            if (!on[k])
                continue;
            const GroupMember &m = g.members[k];
            const bool feeder = m.feederR != 0 || m.feederX != 0;
            const C U = feeder ? s.U[k] : s.V;
            const std::optional<double> slip =
                OperatingSlipOf(LoadOverSquare(m.p, std::abs(U)), inputs[k]);
            if (!slip) {
                s.culprit = k;
                s.noOperatingPoint = true;
                return s;
            }
            s.slips[k] = *slip;
            const C drawn = m.share * SteadyStateAt(CircuitOf(m.p), *slip, U).Is;
            if (std::abs(drawn) > largest) {
                largest = std::abs(drawn);
                s.culprit = k;
            }
            i += drawn;
            if (feeder) {
                const C nextU = s.V - C(m.feederR, m.feederX) * drawn;
                feedersSettled = feedersSettled && std::abs(nextU - U) <= 1e-15 * std::abs(e);
                s.U[k] = nextU;
            }
        }
        const C next = e - Z * i;
        const bool settled = std::abs(next - s.V) <= 1e-15 * std::abs(e) && feedersSettled;
        s.V = next;
        if (settled) {
            s.settled = std::isfinite(std::abs(s.V));
            return s;
        }
    }
    return s;
}

// The source as the file gives it: Sk and X/R, or R and X (an ideal source when neither).
std::string SourceText(const GroupFile &file) {
    if (!file.bus.Sk.empty() || !file.bus.XR.empty())
        return FillIn(gt::SourceSk, {messages::Echo(file.bus.Sk), messages::Echo(file.bus.XR)});
    return FillIn(gt::SourceRX, {messages::Echo(file.bus.R.empty() ? "0" : file.bus.R),
                                 messages::Echo(file.bus.X.empty() ? "0" : file.bus.X)});
}

} // namespace

void SetNetworkSteadyState(GroupStudy &study, const std::vector<InputState> &inputs,
                           const GroupFile &file) {
    MotorGroup &g = study.group;
    const bool fromSteadyState = study.runFields.start == StartKind::Steady;
    study.operatingSpeeds.assign(g.members.size(), std::nullopt);
    // The operating speeds with every group on the bus; the state at t = 0 with the groups that
    // run from the start.
    std::vector<bool> all(g.members.size(), true), running(g.members.size());
    for (std::size_t k = 0; k < g.members.size(); ++k)
        running[k] = !(g.members[k].startAt > 0);
    // A group switched on later has the operating speed of the section with it on, when there
    // is one (it may not run up: its start says so).
    if (running != all) {
        try {
            if (const NetworkState late = Solve(g, inputs, all); late.settled)
                for (std::size_t k = 0; k < g.members.size(); ++k)
                    if (!running[k])
                        study.operatingSpeeds[k] = 1 - late.slips[k];
        } catch (const RunFailure &) {
        }
    }
    NetworkState s;
    try {
        s = Solve(g, inputs, running);
    } catch (const RunFailure &) {
        // The closed form fails on a motor's inputs: its own run says what fails in them.
        if (fromSteadyState)
            throw;
        return;
    }
    if (!s.settled) {
        if (!fromSteadyState)
            return;
        throw RunFailure(FailureKind::Input,
                         FillIn(s.noOperatingPoint ? gt::NoOperatingPointOnBus
                                                   : gt::NetworkDoesNotSettle,
                                {messages::Echo(g.members[s.culprit].name),
                                 messages::EchoPath(file.path), SourceText(file)}));
    }
    for (std::size_t k = 0; k < g.members.size(); ++k) {
        if (!running[k])
            continue;
        study.operatingSpeeds[k] = 1 - s.slips[k];
        GroupMember &m = g.members[k];
        if (fromSteadyState) {
            const bool feeder = m.feederR != 0 || m.feederX != 0;
            m.start = StateOfSteadyState(
                SteadyStateAt(CircuitOf(m.p), s.slips[k], feeder ? s.U[k] : s.V), s.slips[k],
                g.cs);
        }
    }
}
