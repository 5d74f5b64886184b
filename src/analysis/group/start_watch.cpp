/*
 * Follows group members' starts during a run and what those starts do to the motors already
 * running. OnStep must be called on every step. It begins a Start for each member whose connection
 * closes, follows each start's device stages, acceleration, voltage and current, and, while the
 * first start lasts, follows the members that were running when that start began. Take then turns
 * the gathered state into the outcome's starts and running lists, replacing infinite minima with
 * 0.
 */
#include "group/start_watch.h"

#include "machine.h"
#include "studies/probe.h"

#include <algorithm>
#include <cmath>
#include <numbers>

StartWatch::StartWatch(const GroupStudy &study)
    : study_(study), wasClosed_(study.group.members.size()),
      lastStage_(study.group.members.size(), DeviceStage::None),
      breakdownSpeed_(study.group.members.size()) {
    const MotorGroup &g = study.group;
    for (std::size_t k = 0; k < g.members.size(); ++k) {
        // A member whose startAt is 0, negative or NaN counts as closed from the first step, so no
        // start is ever begun for it.
        wasClosed_[k] = !(g.members[k].startAt > 0);
        breakdownSpeed_[k] =
            1 - WithMachine(g.members[k].p, [](const auto &m) { return m.BreakdownSlip(); });
    }
}

void StartWatch::Begin(const GroupStepView &step, std::size_t k) {
    const MotorGroup &g = study_.group;
    const std::optional<double> operating =
        k < study_.operatingSpeeds.size() ? study_.operatingSpeeds[k] : std::nullopt;
    const double speed = StepSpeed(g.cs, MemberState(step.Y, k));
    // Its acceleration is the watch's start: never an interruption, from its speed now.
    Start s{k, {}, MotorWatch(HUGE_VAL, HUGE_VAL, operating, speed)};
    s.outcome.name = g.members[k].name;
    s.outcome.startTime = step.start;
    s.outcome.UterminalMin = HUGE_VAL;
    s.outcome.UbusMin = HUGE_VAL;
    // Running members are taken only at the first start: each member closed then, other than k,
    // with its speed at that step as its speed before.
    if (running_.empty() && starts_.empty())
        for (std::size_t j = 0; j < g.members.size(); ++j)
            if (j != k && step.connections.members[j].closed) {
                const double before = StepSpeed(g.cs, step.memberY[j]);
                running_.push_back({j, MotorWatch(step.start, step.start, std::nullopt, before),
                                    HUGE_VAL, before});
            }
    starts_.push_back(std::move(s));
}

void StartWatch::Follow(const GroupStepView &step, Start &s) {
    const std::size_t k = s.k;
    const MemberConnection &c = step.connections.members[k];
    // A stage change ends the previous stage at this step and opens a new one unless the new stage
    // is None. Staging stops once the device is bypassed or has no stage.
    if (s.staging) {
        if (c.stage != lastStage_[k] && !s.outcome.stages.empty())
            s.outcome.stages.back().to = step.start;
        if (c.stage != lastStage_[k] && c.stage != DeviceStage::None)
            s.outcome.stages.push_back({c.stage, step.start, std::nullopt});
        s.staging = c.stage != DeviceStage::Bypassed && c.stage != DeviceStage::None;
    }
    if (!s.accelerating)
        return;
    const MotorStepView view = step.Member(k);
    s.watch.OnStep(view);
    if (s.watch.StartTime()) {
        s.accelerating = false;
        s.outcome.accelerationTime = std::max(0.0, *s.watch.StartTime() - s.outcome.startTime);
        return;
    }
    if (view.connected) {
        s.outcome.UterminalMin = std::min(s.outcome.UterminalMin, view.U);
        s.outcome.UbusMin = std::min(s.outcome.UbusMin, std::hypot(step.vA, step.vB));
    }
    // Current counts only after the first cycle (2π) of the start. The squares weighted by step
    // length h give the RMS that Take computes.
    if (step.start - s.outcome.startTime >= 2 * std::numbers::pi) {
        const double line =
            c.currentRatio * StatorCurrentAmplitude(study_.group.members[k].p, view.Y);
        const double A = k < study_.baseCurrentA.size() ? study_.baseCurrentA[k] : 1;
        s.outcome.IsPeakA = std::max(s.outcome.IsPeakA, line * A);
        const double h = step.t - step.start;
        s.squares += line * A * line * A * h;
        s.span += h;
    }
    s.outcome.stalledSpeed = view.Speed();
}

bool StartWatch::FirstStartLasts(const GroupStepView &step) const {
    const double T1 = study_.group.run.T1;
    // For example, with a start at 0.5 and T1 = 1, the first start stops lasting at the first step
    // whose start is at least 1.
    const bool interrupted = starts_.front().outcome.startTime < T1 && step.start >= T1;
    return starts_.front().accelerating && !interrupted;
}

void StartWatch::OnStep(const GroupStepView &step) {
    const std::size_t M = wasClosed_.size();
    for (std::size_t k = 0; k < M; ++k) {
        const MemberConnection &c = step.connections.members[k];
        const bool ownOpening = lastStage_[k] == DeviceStage::OpenTransition;
        if (c.closed && !wasClosed_[k] && !ownOpening)
            Begin(step, k);
    }
    // This is computed before Follow, so on the step where the first start finishes accelerating,
    // the running members are still followed.
    const bool lasted = !starts_.empty() && FirstStartLasts(step);
    for (Start &s : starts_)
        Follow(step, s);
    for (Running &r : running_) {
        if (!lasted)
            break;
        const MotorStepView view = step.Member(r.k);
        r.watch.OnStep(view);
        if (view.connected)
            r.UterminalMin = std::min(r.UterminalMin, view.U);
        r.lastSpeed = view.Speed();
    }
    for (std::size_t k = 0; k < M; ++k) {
        wasClosed_[k] = step.connections.members[k].closed;
        lastStage_[k] = step.connections.members[k].stage;
    }
}

void StartWatch::Take(GroupOutcome &out) const {
    out.starts.clear();
    out.running.clear();
    for (const Start &s : starts_) {
        GroupStartOutcome o = s.outcome;
        if (o.accelerationTime)
            o.stalledSpeed.reset();
        // The RMS is 0 when no step went past the first cycle.
        o.IsRmsA = s.span > 0 ? std::sqrt(s.squares / s.span) : 0;
        if (!std::isfinite(o.UterminalMin))
            o.UterminalMin = 0;
        if (!std::isfinite(o.UbusMin))
            o.UbusMin = 0;
        out.starts.push_back(std::move(o));
    }
    for (const Running &r : running_) {
        GroupRunningOutcome o;
        o.name = study_.group.members[r.k].name;
        o.minSpeed = r.watch.MinSpeedAfterT1().value_or(r.watch.SpeedBefore());
        o.UterminalMin = std::isfinite(r.UterminalMin) ? r.UterminalMin : 0;
        // A running member held when its lowest speed stayed above its breakdown speed and its
        // last speed came back to at least RecoveryShare of its speed before.
        o.held = o.minSpeed > breakdownSpeed_[r.k] &&
                 r.lastSpeed >= RecoveryShare * r.watch.SpeedBefore();
        out.running.push_back(o);
    }
}
