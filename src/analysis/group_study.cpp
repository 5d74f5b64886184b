#include "group_study.h"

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

// A number of the file above 0 (or at least 0 where zero means the term is absent).
double Number(const std::string &text, const std::string &path, std::string_view key,
              const std::string *group = nullptr, bool zeroAllowed = false) {
    const ParsedNumber n = ParseDecimal(text);
    if (!n.error && std::isfinite(n.value) && (n.value > 0 || (zeroAllowed && n.value == 0)))
        return n.value;
    if (group)
        Refuse(FillIn(gt::BadGroupNumber, {messages::Echo(*group), messages::EchoPath(path),
                                           std::string(key), messages::Echo(text)}),
               key);
    Refuse(FillIn(zeroAllowed ? gt::BadNonNegativeNumber : gt::BadNumber,
                  {messages::EchoPath(path), std::string(key), messages::Echo(text)}),
           key);
}

double Positive(const std::string &text, const std::string &path, std::string_view key,
                const std::string *group = nullptr) {
    return Number(text, path, key, group);
}

// The bus's run fields over a motor's inputs, so every motor reads the same step and events.
void TakeRunFields(const InputState &bus, InputState &motor) {
    motor.SelectCoordinates(bus.Option1);
    for (int i : {6, 7, 8, 11, 13})
        motor.Text1[i] = bus.Text1[i];
    motor.Text2 = bus.Text2;
    motor.interruption = bus.interruption;
    motor.Ud = bus.Ud;
    motor.start = bus.start;
}

// The run's fields typed on the command line, over the file's.
InputState BusRun(const GroupFile &file, const InputState &options,
                  const std::vector<std::string> &typed) {
    InputState run = file.bus.run;
    for (const std::string &key : typed) {
        if (!IsGroupRunKey(key))
            continue;
        if (const InputField *field = FindInputField(key))
            field->Text(run) = field->Text(options);
        else if (const ChoiceInput *choice = FindChoiceInput(key))
            choice->set(run, choice->get(options));
    }
    return run;
}

// The member's load seen at bus voltage V: the torque at V is V² times the torque at full
// voltage, so the operating point at V is the full-voltage one with the load over V².
ParameterSet LoadOverSquare(ParameterSet p, double V) {
    const double square = V * V;
    p.Mc = p.Mc / square;
    p.options.M0 = p.options.M0 / square;
    for (LoadPoint &point : p.options.loadTable)
        point.torque = point.torque / square;
    return p;
}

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

} // namespace

GroupStudy BuildGroupStudy(const GroupFile &file, const InputState &options,
                           const std::vector<std::string> &typed) {
    GroupStudy study;
    std::vector<InputState> inputs;
    const InputState run = BusRun(file, options, typed);
    study.Un_V = Positive(run.Text1[16], file.path, "Un");
    std::vector<double> ratings;
    for (const GroupFileMotor &m : file.motors) {
        const auto inGroup = [&](const std::string &message) {
            return FillIn(gt::InGroup,
                          {messages::Echo(m.name), messages::EchoPath(file.path), message});
        };
        const ParsedNumber count = ParseDecimal(m.count);
        if (count.error || !(count.value >= 1) || count.value != std::floor(count.value) ||
            count.value > 1e6)
            Refuse(FillIn(gt::BadCount, {messages::Echo(m.name), messages::EchoPath(file.path),
                                         messages::Echo(m.count)}),
                   "count");
        const ParsedNumber Un = ParseDecimal(m.motor.input.Text1[16]);
        if (Un.error || Un.value != study.Un_V)
            Refuse(FillIn(gt::UnMismatch,
                          {messages::Echo(m.name), messages::EchoPath(file.path),
                           messages::Echo(m.motor.input.Text1[16]), messages::Echo(run.Text1[16])}),
                   "Un");
        double S_kVA = 0;
        if (!m.S.empty())
            S_kVA = Positive(m.S, file.path, "S", &m.name);
        else if (const std::optional<Bases> b = KnownBases(m.motor.input))
            S_kVA = b->S_b_VA / 1000;
        else
            Refuse(FillIn(gt::NoRating, {messages::Echo(m.name), messages::EchoPath(file.path)}));
        InputState in = m.motor.input;
        TakeRunFields(run, in);
        // Each motor alone starts from standstill; the group's steady state is the network's.
        in.start = StartKind::Standstill;
        inputs.push_back(in);
        GroupMember member;
        member.name = m.name;
        member.count = static_cast<int>(count.value);
        if (!m.tripBelow.empty() || !m.tripAfter.empty()) {
            member.tripBelow = Positive(m.tripBelow, file.path, "trip_below", &m.name);
            member.tripAfter = Positive(m.tripAfter, file.path, "trip_after", &m.name);
        }
        try {
            member.p = ReadParameters(in);
            member.start = PrepareRun(in, member.p).Y;
        } catch (const RunFailure &failure) {
            throw RunFailure(failure.kind(), inGroup(failure.what()), failure.keys());
        }
        ratings.push_back(member.count * S_kVA);
        study.names.push_back(m.name);
        study.counts.push_back(member.count);
        study.group.members.push_back(std::move(member));
    }
    double total = 0;
    for (double r : ratings)
        total += r;
    study.S_sys_kVA = file.bus.S.empty() ? total : Positive(file.bus.S, file.path, "S");
    for (std::size_t k = 0; k < ratings.size(); ++k)
        study.group.members[k].share = ratings[k] / study.S_sys_kVA;

    BusSource &source = study.group.source;
    source.E = Positive(file.bus.E, file.path, "E");
    // The reader refuses both ways in one file; a sweep may still type the other one in.
    if ((!file.bus.R.empty() || !file.bus.X.empty()) &&
        (!file.bus.Sk.empty() || !file.bus.XR.empty()))
        Refuse(FillIn(gt::SourceTwice, messages::EchoPath(file.path)));
    if (!file.bus.Sk.empty() || !file.bus.XR.empty()) {
        const double Z = study.S_sys_kVA / (Positive(file.bus.Sk, file.path, "Sk") * 1000);
        const double XR = Positive(file.bus.XR, file.path, "XR");
        source.X = Z * XR / std::sqrt(1 + XR * XR);
        source.R = source.X / XR;
    } else {
        // An ideal source has no resistance or no reactance: zero is a value of its own.
        source.R = file.bus.R.empty() ? 0 : Number(file.bus.R, file.path, "R", nullptr, true);
        source.X = file.bus.X.empty() ? 0 : Number(file.bus.X, file.path, "X", nullptr, true);
    }
    study.group.cs = CoordinateSystem(run);
    try {
        study.group.run = ReadParameters(run);
        CheckStepBudget(study.group.run, run);
    } catch (const RunFailure &failure) {
        throw RunFailure(failure.kind(),
                         FillIn(gt::InFile, {messages::EchoPath(file.path), failure.what()}),
                         failure.keys());
    }
    study.runFields = run;
    if (run.start == StartKind::Steady)
        SetNetworkSteadyState(study, inputs, file.path);
    return study;
}

GroupOutcome RunGroupStudy(const GroupStudy &study,
                           const std::function<void(const GroupSample &)> &sample,
                           bool untilRecovered, const AnalysisControl &control) {
    const MotorGroup &g = study.group;
    const std::size_t M = g.members.size();
    GroupOutcome out;
    out.members.resize(M);
    for (std::size_t k = 0; k < M; ++k) {
        out.members[k].name = study.names[k];
        out.members[k].count = study.counts[k];
        out.members[k].speedBefore = StepSpeed(g.cs, g.members[k].start);
        out.members[k].minSpeed = out.members[k].speedBefore;
    }
    const double T1 = g.run.T1, T2 = g.run.T2;
    double previousAngle = NAN, previousT = 0;
    GroupSample s{
        0, 0, 0, 0, std::vector<double>(M), std::vector<double>(M), std::vector<double>(M)};
    long untilPoll = ProgressInterval;
    SimulateGroup(g, [&](const GroupStepView &step) {
        if (--untilPoll == 0) {
            untilPoll = ProgressInterval;
            if (control.StopRequested())
                throw AnalysisStopped();
            control.Report({step.t, g.run.Tmax, 0});
        }
        const double U = std::hypot(step.vA, step.vB);
        const double angle = std::atan2(step.vB, step.vA);
        double rate = 0;
        if (!std::isnan(previousAngle)) {
            rate =
                std::remainder(angle - previousAngle, 2 * std::numbers::pi) / (step.t - previousT);
        }
        const double f = g.cs == Coordinates::UV ? 1 + rate : rate;
        previousAngle = angle;
        previousT = step.t;
        for (std::size_t k = 0; k < M; ++k) {
            const StateVector y = MemberState(step.Y, k);
            const double speed = StepSpeed(g.cs, y);
            GroupMemberOutcome &m = out.members[k];
            if (step.t <= T1)
                m.speedBefore = speed;
            else
                m.minSpeed = std::min(m.minSpeed, speed);
            if (!std::isnan(step.tripTime[k]) && !m.tripTime)
                m.tripTime = step.tripTime[k];
            if (step.t > T2 && !m.recovered && !m.tripTime && speed >= 0.95 * m.speedBefore) {
                m.recovered = true;
                m.recoveryTime = step.t - T2;
            }
            if (sample) { // the searches' probes need none of it
                s.speed[k] = speed;
                s.Me[k] = step.Me[k];
                s.Is[k] = StatorCurrentAmplitude(g.members[k].p, y);
            }
        }
        // The step that starts before T2 still runs with the supply off, though it ends after.
        // The supply's angle at this time: G0 in U,V, t + G0 in А, В.
        const double supply = g.cs == Coordinates::UV ? g.run.G0 : step.t + g.run.G0;
        const double phase = std::remainder(angle - supply, 2 * std::numbers::pi);
        if (step.t <= T2 || step.open) {
            out.UresidualAtReclosing = U;
            out.phaseAtReclosingDeg = phase * 180 / std::numbers::pi;
            // |e/f_e − v/f_v|, e at the source's amplitude and frequency 1.
            const double fv = f > 0 ? f : 1;
            out.vHzResultant =
                std::abs(std::complex<double>(g.source.E, 0) - std::polar(U / fv, phase));
        } else {
            out.UminAfterReclosing = std::min(out.UminAfterReclosing.value_or(U), U);
        }
        if (step.t > T1 && !out.residualDecayTime && U < 0.25)
            out.residualDecayTime = step.t - T1;
        if (sample) {
            s.t = step.t;
            s.U = U;
            s.f = f;
            s.angle = phase * 180 / std::numbers::pi;
            sample(s);
        }
        if (!untilRecovered || !(step.t > T2))
            return true;
        for (const GroupMemberOutcome &m : out.members)
            if (!m.recovered && !m.tripTime)
                return true;
        return false;
    });
    out.allRecovered = true;
    for (const GroupMemberOutcome &m : out.members)
        out.allRecovered = out.allRecovered && (m.recovered || m.tripTime);
    return out;
}

SelfStart SearchGroupSelfStart(const GroupStudy &study, const SelfStartSettings &settings,
                               const AnalysisControl &control) {
    SelfStart search;
    search.T1 = study.group.run.T1;
    search.within = settings.within;
    search.maxOutage = settings.maxOutage;
    search.h = study.group.run.h;
    ParameterSet longest = study.group.run;
    longest.Tmax = longest.T1 + settings.maxOutage + settings.within;
    if (const double steps = StepCount(longest); steps > StepBudget)
        throw RunFailure(FailureKind::Input,
                         messages::analysis::SelfStartBudgetExceeded(
                             StepCountText(steps), study.runFields.Text1[7], study.runFields.Text2),
                         {"T1", "N"});
    // A probe polls the control within its run: one may take long on a large group.
    AnalysisControl stopOnly;
    stopOnly.stopRequested = control.stopRequested;
    const auto probe = [&](double outage) {
        GroupStudy probed = study;
        probed.group.run.T2 = probed.group.run.T1 + outage;
        probed.group.run.Tmax = probed.group.run.T2 + settings.within;
        const GroupOutcome o = RunGroupStudy(probed, {}, true, stopOnly);
        OutageProbe p;
        p.outage = outage;
        p.recovered = o.allRecovered;
        p.startedBeforeT1 = true;
        p.speedBefore = o.members.front().speedBefore;
        p.min_speed = o.members.front().minSpeed;
        for (const GroupMemberOutcome &m : o.members) {
            if (m.tripTime)
                continue;
            p.min_speed = std::min(p.min_speed, m.minSpeed);
            if (m.recoveryTime)
                p.recovery_time = std::max(p.recovery_time.value_or(0), *m.recoveryTime);
        }
        if (!p.recovered)
            p.recovery_time.reset();
        return p;
    };
    return BracketOutage(search, settings, probe, {}, control);
}
