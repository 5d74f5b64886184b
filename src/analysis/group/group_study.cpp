/*
 * Runs a motor group's study step by step and searches its critical outage. RunGroupStudy checks
 * the run's cost, builds one MotorWatch and one HeatWatch per member from its initial state, then
 * lets SimulateGroup drive a step callback that feeds the BusWatch, the StartWatch, each member's
 * watches, the closing's shock peaks, trip times and the optional sample. After the run the member
 * watches' verdicts, the starts, the heat verdicts and the transfer references are folded into the
 * GroupOutcome. SearchGroupSelfStart turns single runs into outage probes that end once every
 * judged group has recovered, merges their members into one probe, and leaves the bisection to
 * BracketOutage.
 */
#include "group/group_study.h"

#include "analyses/analysis_messages.h"
#include "characteristic.h"
#include "group/bus_watch.h"
#include "group/group_texts.h"
#include "group/short_circuit_torque.h"
#include "group/start_watch.h"
#include "motor_heat.h"
#include "motor_step_view.h"
#include "numbers/fill_in.h"
#include "run/messages.h"
#include "run_failure.h"
#include "step_quantities.h"
#include "studies/motor_watch.h"
#include "studies/probe.h"

#include <algorithm>
#include <cmath>
#include <numbers>


namespace gt = group_texts;

namespace {

// The member watches' verdicts, taken into the outcome: a recovery counts within `within`.
void TakeMembers(const std::vector<MotorWatch> &watches, double within, GroupOutcome &out) {
    // anyJudged records whether any member is judged. Both flags start true and are cleared by any
    // member that breaks them, so with no members at all allTripped stays true.
    bool anyJudged = false;
    out.allRecovered = true;
    out.allTripped = true;
    for (std::size_t k = 0; k < watches.size(); ++k) {
        const MotorWatch &w = watches[k];
        GroupMemberOutcome &m = out.members[k];
        m.speedBefore = w.SpeedBefore();
        // With no step at T1 or later, the minimum falls back to the speed before, so an unchanged
        // speed reads as no dip.
        m.minSpeed = w.MinSpeedAfterT1().value_or(w.SpeedBefore());
        m.startedBeforeT1 = w.StartedBeforeT1();
        m.recoveryTime = w.RecoveredWithin(within);
        m.recovered = m.recoveryTime.has_value();
        m.startTime = w.StartTime();
        m.peakMeAfterReclosing = w.PeakMeAfterReclosing();
        m.peakIsAfterReclosing = w.PeakIsAfterReclosing();
        // tripTime was filled in by the step loop before this call, so trips are already known
        // here.
        out.allTripped = out.allTripped && m.tripTime;
        if (m.Judged()) {
            anyJudged = true;
            // A member that is not judged (not started, or tripped) neither makes the group
            // recovered nor holds it back.
            out.allRecovered = out.allRecovered && m.recovered;
        }
    }
    // With nothing left running on the bus there is no recovery.
    out.allRecovered = out.allRecovered && anyJudged;
}

// Whether every judged group has its verdict, after T2.
bool EveryJudgedRecovered(const std::vector<MotorWatch> &watches, const GroupOutcome &out,
                          double within) {
    // Unlike allRecovered, this is true when nothing is judged (every group tripped, or none
    // started), so such a run stops at the first step after T2.
    for (std::size_t k = 0; k < watches.size(); ++k)
        if (watches[k].StartedBeforeT1() && !out.members[k].tripTime &&
            !watches[k].RecoveredWithin(within))
            return false;
    return true;
}

// The budget is the group's total work, steps times groups. The message quotes both the lone run's
// steps and the total, and names Tmax and N as the fields to change.
void CheckGroupWork(const GroupStudy &study, const ParameterSet &run, double steps) {
    if (steps > StepBudget)
        throw RunFailure(
            FailureKind::Input,
            FillIn(gt::InFile,
                   {messages::EchoPath(study.path),
                    FillIn(gt::GroupBudgetExceeded,
                           {StepCountText(StepCount(run)),
                            std::to_string(study.group.members.size()), StepCountText(steps),
                            messages::Echo(study.runFields.Text1[13]),
                            messages::Echo(study.runFields.Text2)})}),
            {"Tmax", "N"});
}

} // namespace

// An empty group costs as much as one motor. Example: 200000 steps and 3 members give 600000.
double GroupWork(const GroupStudy &study, const ParameterSet &run) {
    return StepCount(run) * double(std::max<std::size_t>(study.group.members.size(), 1));
}

GroupOutcome RunGroupStudy(const GroupStudy &study,
                           const std::function<void(const GroupSample &)> &sample,
                           bool untilRecovered, const AnalysisControl &control, double within) {
    const MotorGroup &g = study.group;
    CheckGroupWork(study, g.run, GroupWork(study, g.run));
    const std::size_t M = g.members.size();
    GroupOutcome out;
    out.members.resize(M);
    std::vector<MotorWatch> watches;
    watches.reserve(M);
    std::vector<HeatWatch> heat;
    heat.reserve(M);
    for (std::size_t k = 0; k < M; ++k) {
        out.members[k].name = study.names[k];
        out.members[k].count = study.counts[k];
        // A group beyond the end of operatingSpeeds has no operating point and is judged without
        // one.
        const std::optional<double> operating =
            k < study.operatingSpeeds.size() ? study.operatingSpeeds[k] : std::nullopt;
        const StateVector start = InitialMemberState(g, k);
        // reserve(M) before the loop keeps the watches at their places as they are built.
        watches.emplace_back(g.run.T1, g.run.T2, operating, StepSpeed(g.cs, start));
        heat.emplace_back(g.members[k].p, start, study.heatFrom);
    }
    BusWatch bus(g);
    StartWatch starts(study);
    // A transfer other than at a fixed time closes when it judges it safe: the watches judge the
    // motors from that closing on, told of it as it comes.
    const bool closesWhenSafe = study.transfer && study.transfer->mode != TransferMode::Fixed;
    // T2 starts at the file's T2. A transfer that closes when safe sets it to infinity until the
    // closing is seen, so the watches do not judge any step as after reclosing before then.
    double T2 = g.run.T2;
    if (closesWhenSafe) {
        T2 = HUGE_VAL;
        bus.Reclosed(T2);
        for (MotorWatch &w : watches)
            w.Reclosed(T2);
    }
    GroupSample s{0,
                  0,
                  0,
                  0,
                  std::vector<double>(M),
                  std::vector<double>(M),
                  std::vector<double>(M),
                  std::vector<double>(M),
                  std::vector<double>(M)};
    // Polled by the run every ProgressInterval steps, as a lone motor's run is.
    const ProgressCallback poll = [&](double t) {
        if (control.StopRequested())
            throw AnalysisStopped();
        control.Report({t, g.run.Tmax, 0});
        return true;
    };
    SimulateGroup(g, [&](const GroupStepView &step) {
        const double closed = step.connections.transfer.closeTime;
        // The T2 == HUGE_VAL test makes this fire only once, at the first step starting at or
        // after the closing. Example: with h = 0.1 and a closing at 50.0, T2 becomes 49.95, which
        // lies inside the step from 49.9, the last dead one.
        if (closesWhenSafe && T2 == HUGE_VAL && step.start >= closed) {
            T2 = closed - g.run.h / 2; // the last step before the closing is the last dead one
            bus.Reclosed(T2);
            for (MotorWatch &w : watches)
                w.Reclosed(T2);
        }
        bus.OnStep(step.start, step, out);
        starts.OnStep(step);
        // The closing's first two cycles: its shock on each shaft and winding.
        const bool shock = step.start >= closed && step.start < closed + 4 * std::numbers::pi;
        for (std::size_t k = 0; k < M; ++k) {
            const StateVector &y = step.memberY[k];
            const MotorStepView member = step.Member(k);
            watches[k].OnStep(member);
            heat[k].OnStep(member);
            if (shock && step.Connected(k)) {
                GroupMemberOutcome &m = out.members[k];
                m.MePeakAfterClose = std::max(m.MePeakAfterClose, std::abs(step.Me[k]));
                m.IsPeakAfterClose = std::max(m.IsPeakAfterClose,
                                              StatorCurrentAmplitude(g.members[k].p, y));
            }
            // Only the first trip a member reports is kept.
            if (!std::isnan(step.tripTime[k]) && !out.members[k].tripTime)
                out.members[k].tripTime = step.tripTime[k];
            // The sample's values are computed only when a sample callback is given.
            if (sample) { // the searches' probes need none of it
                s.speed[k] = StepSpeed(g.cs, y);
                s.Me[k] = step.Me[k];
                s.Is[k] = StatorCurrentAmplitude(g.members[k].p, y);
                s.Uk[k] = member.U;
                s.Er[k] = heat[k].Heat().rotor;
            }
        }
        if (sample) {
            s.t = step.t;
            s.U = bus.U();
            s.f = bus.Frequency();
            s.angle = bus.AngleDeg();
            s.closeTime = closed;
            sample(s);
        }
        if (study.transfer)
            out.transfer = step.connections.transfer;
        // Returning false ends the simulation. While T2 is still infinite, no step counts as after
        // reclosing, so a transfer awaiting its closing never stops early.
        const bool afterReclosing = step.start > T2;
        return !(untilRecovered && afterReclosing && EveryJudgedRecovered(watches, out, within));
    }, poll);
    TakeMembers(watches, within, out);
    starts.Take(out);
    // Members beyond the end of ratings or bases are judged with a default rating and no bases.
    for (std::size_t k = 0; k < M; ++k)
        out.members[k].thermal =
            JudgeHeat(heat[k].Heat(), k < study.ratings.size() ? study.ratings[k] : ThermalRating{},
                      k < study.bases.size() ? study.bases[k] : std::nullopt);
    // The short-circuit peak torque and the starting current are the references for the closing's
    // shock peaks, so they are taken only with a transfer.
    if (study.transfer)
        for (std::size_t k = 0; k < M; ++k) {
            out.members[k].MePeakShort = ShortCircuitPeakTorque(g, k);
            out.members[k].IsStart = SteadyCurrent(g.members[k].p, 1);
        }
    return out;
}

SelfStart SearchGroupSelfStart(const GroupStudy &study, const SelfStartSettings &settings,
                               const AnalysisControl &control) {
    SelfStart search;
    search.T1 = study.group.run.T1;
    search.within = settings.within;
    search.maxOutage = settings.maxOutage;
    search.h = study.group.run.h;
    // A thermal search needs at least one group whose rating is known.
    if (settings.thermal && std::none_of(study.ratings.begin(), study.ratings.end(),
                                         [](const ThermalRating &r) { return r.Known(); }))
        throw RunFailure(FailureKind::Input,
                         FillIn(gt::InFile, {messages::EchoPath(study.path),
                                             std::string(messages::analysis::ThermalNeedsStallTimes)}),
                         {"tLR_cold"});
    // The longest probe, maxOutage plus within after T1, is checked before any probe runs, so the
    // search fails at once rather than midway.
    ParameterSet longest = study.group.run;
    longest.Tmax = longest.T1 + settings.maxOutage + settings.within;
    if (const double steps = GroupWork(study, longest); steps > StepBudget)
        throw RunFailure(FailureKind::Input,
                         messages::analysis::SelfStartBudgetExceeded(
                             StepCountText(steps), study.runFields.Text1[7], study.runFields.Text2),
                         {"T1", "N"});
    // A probe polls the control within its run: one may take long on a large group.
    AnalysisControl stopOnly;
    // Only the stop request is passed on: the probes report no progress of their own.
    stopOnly.stopRequested = control.stopRequested;
    // The probe fills this before the first-probe check below reads it, and only the first group
    // found not started is kept.
    std::optional<std::string> notStarted; // the first group the first probe found not started
    const auto probe = [&](double outage) {
        GroupStudy probed = study;
        // The heat counts from T1 on, the re-acceleration's share only.
        probed.heatFrom = probed.group.run.T1;
        probed.group.run.T2 = probed.group.run.T1 + outage;
        probed.group.run.Tmax = probed.group.run.T2 + settings.within;
        const GroupOutcome o = RunGroupStudy(probed, {}, true, stopOnly, settings.within);
        OutageProbe p;
        p.outage = outage;
        p.recovered = o.allRecovered;
        p.startedBeforeT1 = true;
        // The first member seeds the speeds. Tripped members are skipped below, so the minimum
        // speed is the lowest of the groups still on the bus.
        p.speedBefore = o.members.front().speedBefore;
        p.min_speed = o.members.front().minSpeed;
        for (const GroupMemberOutcome &m : o.members) {
            if (!m.startedBeforeT1) {
                p.startedBeforeT1 = false;
                if (!notStarted)
                    notStarted = m.name;
            }
            if (m.tripTime)
                continue;
            p.min_speed = std::min(p.min_speed, m.minSpeed);
            p.peak_Me_after_reclosing = std::max(p.peak_Me_after_reclosing, m.peakMeAfterReclosing);
            p.peak_Is_after_reclosing = std::max(p.peak_Is_after_reclosing, m.peakIsAfterReclosing);
            // The probe's recovery time is that of the last group to recover.
            if (m.recoveryTime)
                p.recovery_time = std::max(p.recovery_time.value_or(0), *m.recoveryTime);
            if (m.thermal.usedHot)
                p.capacity_used_hot = std::max(p.capacity_used_hot.value_or(0), *m.thermal.usedHot);
        }
        // A probe that did not recover as a whole reports no recovery time, even when some groups
        // recovered.
        if (!p.recovered)
            p.recovery_time.reset();
        JudgeProbeHeat(p, settings.thermal);
        return p;
    };
    // BracketOutage bisects the outage with these probes. Its check on the first probe refuses the
    // search when some group had not started before T1, quoting the group that notStarted
    // recorded.
    return BracketOutage(
        search, settings, probe,
        [&](const OutageProbe &first) {
            if (!first.startedBeforeT1)
                throw RunFailure(FailureKind::Input,
                                 FillIn(gt::GroupNotStartedBeforeT1,
                                        {messages::Echo(*notStarted),
                                         messages::Echo(study.runFields.Text1[7]),
                                         SharePercent(Transfer.speedShare)}),
                                 {"T1"});
        },
        control);
}
