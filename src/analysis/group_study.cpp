/*
 * Runs one motor-group simulation and folds each step into a GroupOutcome. The outcome holds each
 * group's speed before the outage, its lowest speed, its trip and recovery times, and the bus at
 * reclosing. RunGroupStudy drives SimulateGroup with a step callback that derives the bus voltage,
 * angle and frequency, then updates every member and the bus figures. SearchGroupSelfStart reuses
 * it as a probe with a shorter run, so that BracketOutage can look for the critical outage.
 */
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


GroupOutcome RunGroupStudy(const GroupStudy &study,
                           const std::function<void(const GroupSample &)> &sample,
                           bool untilRecovered, const AnalysisControl &control) {
    const MotorGroup &g = study.group;
    const std::size_t M = g.members.size();
    GroupOutcome out;
    out.members.resize(M);
    // Until a step passes, each group's speed before the outage and its lowest speed are both its
    // start speed.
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
    // Polled by the run every ProgressInterval steps, as a lone motor's run is.
    const ProgressCallback poll = [&](double t) {
        // A stop request ends the run by throwing. Otherwise progress is reported as t out of
        // Tmax.
        if (control.StopRequested())
            throw AnalysisStopped();
        control.Report({t, g.run.Tmax, 0});
        return true;
    };
    SimulateGroup(g, [&](const GroupStepView &step) {
        const double U = std::hypot(step.vA, step.vB);
        const double angle = std::atan2(step.vB, step.vA);
        double rate = 0;
        // The rate is the wrapped change in angle over the step, and it is 0 on the first step.
        // Example: an angle going from 3.1 to −3.1 gives remainder(−6.2, 2π) ≈ 0.083, not −6.2.
        if (!std::isnan(previousAngle)) {
            rate =
                std::remainder(angle - previousAngle, 2 * std::numbers::pi) / (step.t - previousT);
        }
        // In U,V the frame turns at frequency 1, as the supply's angle below shows, so 1 is added
        // to the rate.
        const double f = g.cs == Coordinates::UV ? 1 + rate : rate;
        previousAngle = angle;
        previousT = step.t;
        for (std::size_t k = 0; k < M; ++k) {
            const StateVector y = MemberState(step.Y, k);
            const double speed = StepSpeed(g.cs, y);
            GroupMemberOutcome &m = out.members[k];
            // The speed before is the last one at or before T1. The lowest speed counts only steps
            // after T1.
            if (step.t <= T1)
                m.speedBefore = speed;
            else
                m.minSpeed = std::min(m.minSpeed, speed);
            // Only the first trip time is kept.
            if (!std::isnan(step.tripTime[k]) && !m.tripTime)
                m.tripTime = step.tripTime[k];
            // A group recovers at the first step after T2 where, untripped, it regains 95% of its
            // speed before. The time is counted from T2. Example: a speed before of 0.98 needs
            // 0.931.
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
        // These are overwritten on every step up to T2 and while the breaker is open, so they end
        // up holding the last such step, the bus at reclosing. Later steps only lower the minimum
        // voltage after reclosing.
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
        // The decay time is taken from T1 at the first step after T1 where the bus falls below
        // 0.25.
        if (step.t > T1 && !out.residualDecayTime && U < 0.25)
            out.residualDecayTime = step.t - T1;
        if (sample) {
            s.t = step.t;
            s.U = U;
            s.f = f;
            s.angle = phase * 180 / std::numbers::pi;
            sample(s);
        }
        // The run goes on unless untilRecovered is set, T2 has passed, and every group has either
        // recovered or tripped.
        if (!untilRecovered || !(step.t > T2))
            return true;
        for (const GroupMemberOutcome &m : out.members)
            if (!m.recovered && !m.tripTime)
                return true;
        return false;
    }, poll);
    // A tripped group counts as settled. With no members the outcome is true.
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
    // The budget is checked once for the longest probe, T1 + maxOutage + within, instead of
    // failing partway through the search.
    if (const double steps = StepCount(longest); steps > StepBudget)
        throw RunFailure(FailureKind::Input,
                         messages::analysis::SelfStartBudgetExceeded(
                             StepCountText(steps), study.runFields.Text1[7], study.runFields.Text2),
                         {"T1", "N"});
    // A probe polls the control within its run: one may take long on a large group.
    AnalysisControl stopOnly;
    // Only the stop request is passed to the probes. Their runs report no progress of their own,
    // which leaves progress to the search's control.
    stopOnly.stopRequested = control.stopRequested;
    const auto probe = [&](double outage) {
        GroupStudy probed = study;
        // Each probe moves T2 to T1 + outage and ends within after it, and stops early once every
        // group has settled.
        probed.group.run.T2 = probed.group.run.T1 + outage;
        probed.group.run.Tmax = probed.group.run.T2 + settings.within;
        const GroupOutcome o = RunGroupStudy(probed, {}, true, stopOnly);
        OutageProbe p;
        p.outage = outage;
        p.recovered = o.allRecovered;
        p.startedBeforeT1 = true;
        // The lowest speed starts from the first group's, then takes the lower of each untripped
        // group's. The recovery time is the latest among the untripped groups.
        p.speedBefore = o.members.front().speedBefore;
        p.min_speed = o.members.front().minSpeed;
        for (const GroupMemberOutcome &m : o.members) {
            if (m.tripTime)
                continue;
            p.min_speed = std::min(p.min_speed, m.minSpeed);
            if (m.recoveryTime)
                p.recovery_time = std::max(p.recovery_time.value_or(0), *m.recoveryTime);
        }
        // A probe where not every group recovered carries no recovery time.
        if (!p.recovered)
            p.recovery_time.reset();
        return p;
    };
    return BracketOutage(search, settings, probe, {}, control);
}
