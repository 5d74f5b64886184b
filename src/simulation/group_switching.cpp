/*
 * Applies the switching rules between steps. Each controller reads the moment (the time, the last
 * step's state and voltages, and the connections the last step ran with) and edits `next`, which
 * holds the connections the coming step will use. SupplyInterruption writes the source's EMF and
 * breaker only when its own decision changes. UndervoltageProtection and MemberSchedule open and
 * close members' stators. StartingDevices turns a newly closed stator into its device's first
 * stage connection and moves it through the stages by speed and time. StageConnection builds each
 * stage's connection from the member's feeder and device, and the stage tag it sets is how
 * StartingDevices knows where a device stands.
 */
#include "group_switching.h"

#include "motor_equations.h"
#include "motor_group.h"

#include "step_quantities.h"

#include <cmath>
#include <numbers>

void SupplyInterruption::Decide(const SwitchingMoment &moment, GroupConnections &next) {
    const ParameterSet &run = moment.group.run;
    const double level = SupplyVoltage(moment.t, run);
    const bool closed =
        !(run.options.interruption == InterruptionKind::Open && Interrupted(moment.t, run));
    // Returning when nothing of its own has changed leaves a source switched by a later controller
    // (a transfer) in place. The first call always writes, because decided_ starts false.
    if (decided_ && level == level_ && closed == closed_)
        return;
    decided_ = true;
    level_ = level;
    closed_ = closed;
    // The level scales the group's own source EMF, not next's, so levels never compound: E = 1.05
    // at level 0.8 gives 0.84.
    next.source.E = moment.group.source.E * level;
    next.source.closed = closed;
}

void UndervoltageProtection::Decide(const SwitchingMoment &moment, GroupConnections &next) {
    // Before the first step vA and vB are zero, which would count as below any trip level.
    if (moment.first)
        return;
    // U < 0 marks the bus magnitude as not yet computed; it is the same for every member, so it is
    // computed at most once per call.
    double U = -1; // computed when a protection first asks
    for (std::size_t k = 0; k < below_.size(); ++k) {
        const GroupMember &m = moment.group.members[k];
        // Open members and those without a positive trip level (zero, negative or NaN) are
        // skipped, and their counts keep their values.
        if (!moment.now.members[k].closed || !(m.tripBelow > 0))
            continue;
        if (U < 0)
            U = std::hypot(moment.vA, moment.vB);
        // Any step at or above the level resets the count, so the delay must pass without a break:
        // with h = 0.5 and tripAfter = 2, the fourth step in a row below the level trips.
        below_[k] = U < m.tripBelow ? below_[k] + moment.group.run.h : 0;
        if (below_[k] < m.tripAfter)
            continue;
        // Reset so that a member closed again later starts a fresh count.
        below_[k] = 0;
        next.members[k].closed = false;
        if (std::isnan(next.tripTime[k]))
            next.tripTime[k] = moment.t;
    }
}

void MemberSchedule::Decide(const SwitchingMoment &moment, GroupConnections &next) {
    const double t = moment.t, half = moment.group.run.h / 2;
    // A NaN time is never reached; otherwise a time counts as reached from half a step before it.
    const auto reached = [&](double T) { return !std::isnan(T) && t >= T - half; };
    for (std::size_t k = 0; k < done_.size(); ++k) {
        const GroupMember &m = moment.group.members[k];
        Done &done = done_[k];
        // A startAt of zero, negative or NaN means the member is on from t = 0, so there is
        // nothing to start.
        if (m.startAt > 0 && !done.started && reached(m.startAt)) {
            done.started = true;
            next.members[k].closed = true;
        }
        if (!done.stopped && reached(m.stopAt)) {
            done.stopped = true;
            next.members[k].closed = false;
        }
        const bool on = !(m.startAt > 0) || done.started; // a restart never starts it first
        // Marked done even when the stator is already closed, so the restart acts at most once.
        if (on && !done.restarted && reached(moment.group.run.T2 + m.restartAfter)) {
            done.restarted = true;
            if (!next.members[k].closed)
                next.members[k].closed = true;
        }
    }
}

MemberConnection StageConnection(const GroupMember &m, DeviceStage stage, double ratio) {
    const StartingDevice &d = m.device;
    // Straight through the feeder at ratio 1; the None and Bypassed stages keep this unchanged.
    MemberConnection c{true, 1, 1, m.feederR, m.feederX, stage};
    switch (stage) {
    case DeviceStage::Reactor:
    case DeviceStage::Transition:
        // The reactor and the closed transition both put the device's reactance in series with the
        // feeder's.
        c.X = m.feederX + d.X;
        break;
    case DeviceStage::Tap:
    case DeviceStage::Star: {
        // An ideal transformer (star: the winding at 1/√3 of the line voltage, the line current
        // 1/√3 of the winding's): the feeder seen from the motor is a² times its impedance.
        const double a = stage == DeviceStage::Tap ? d.tap : 1 / std::numbers::sqrt3;
        // With tap 0.8, for example, the feeder's R reaches the motor as 0.64·R.
        c = {true, a, a, a * a * m.feederR, a * a * m.feederX, stage};
        break;
    }
    case DeviceStage::Ramp:
        // Thyristors: the motor's voltage a share of the line's, the line current the motor's,
        // so the feeder's drop reaches the motor scaled by the share once.
        c = {true, ratio, 1, ratio * m.feederR, ratio * m.feederX, stage};
        break;
    case DeviceStage::OpenTransition:
        // The feeder's impedance is kept, but the stator is opened.
        c.closed = false;
        break;
    default:
        break;
    }
    return c;
}

// One Progress per member, indexed like the group's members.
StartingDevices::StartingDevices(const MotorGroup &g) : progress_(g.members.size()) {}

void StartingDevices::Decide(const SwitchingMoment &moment, GroupConnections &next) {
    for (std::size_t k = 0; k < progress_.size(); ++k) {
        const GroupMember &m = moment.group.members[k];
        if (m.device.kind == StartingDeviceKind::Direct)
            continue;
        MemberConnection &c = next.members[k];
        Progress &p = progress_[k];
        // An open stator at OpenTransition with the device engaged is the device's own opening, so
        // it must not make the device drop out.
        const bool ownOpening = p.engaged && c.stage == DeviceStage::OpenTransition;
        if (!c.closed && !ownOpening) { // off the bus: the device drops out
            p.engaged = false;
            c.stage = DeviceStage::None;
            continue;
        }
        // Before the first step, a member at zero speed counts as just switched on. Later, a
        // member counts as switched on if its stator was open last step, unless that was the
        // device's own transition opening.
        const bool switchedOn = moment.first ? StepSpeed(moment.group.cs, moment.memberY[k]) == 0
                                             : !moment.now.members[k].closed && !ownOpening;
        // Engage and Advance run in the same call, so a bypass condition that is already met moves
        // on at once.
        if (!p.engaged && switchedOn)
            Engage(moment, k, c);
        if (p.engaged)
            Advance(moment, k, c);
    }
}

void StartingDevices::Engage(const SwitchingMoment &moment, std::size_t k, MemberConnection &c) {
    const GroupMember &m = moment.group.members[k];
    Progress &p = progress_[k];
    p.engaged = true;
    // `on` anchors both the bypass time and the soft starter's first-cycle window.
    p.on = moment.t;
    p.stageStart = moment.t;
    switch (m.device.kind) {
    case StartingDeviceKind::Reactor:
        c = StageConnection(m, DeviceStage::Reactor);
        break;
    case StartingDeviceKind::Autotransformer:
        c = StageConnection(m, DeviceStage::Tap);
        break;
    case StartingDeviceKind::StarDelta:
        c = StageConnection(m, DeviceStage::Star);
        break;
    default:
        // Any other kind of device is taken as the soft starter, starting at its initial ratio U0.
        c = StageConnection(m, DeviceStage::Ramp, m.device.U0);
        break;
    }
}

void StartingDevices::Advance(const SwitchingMoment &moment, std::size_t k, MemberConnection &c) {
    const GroupMember &m = moment.group.members[k];
    const StartingDevice &d = m.device;
    Progress &p = progress_[k];
    const double t = moment.t, half = moment.group.run.h / 2;
    const auto enter = [&](DeviceStage stage) {
        c = StageConnection(m, stage);
        p.stageStart = t;
    };
    // The time test fires half a step early, as the schedule's does.
    const bool bypass = StepSpeed(moment.group.cs, moment.memberY[k]) >= d.bypassSpeed ||
                        t - p.on >= d.bypassAt - half;
    switch (c.stage) {
    case DeviceStage::Reactor:
        if (bypass)
            enter(DeviceStage::Bypassed);
        return;
    case DeviceStage::Tap:
    case DeviceStage::Star:
        if (!bypass)
            return;
        // A transition time of zero or less skips the transition stage.
        if (d.transition > 0) {
            enter(c.stage == DeviceStage::Tap ? DeviceStage::Transition
                                              : DeviceStage::OpenTransition);
            return;
        }
        enter(DeviceStage::Bypassed);
        return;
    case DeviceStage::Transition:
    case DeviceStage::OpenTransition:
        // The transition is timed from the stage's start, not from switching on.
        if (t - p.stageStart >= d.transition - half)
            enter(DeviceStage::Bypassed);
        return;
    case DeviceStage::Ramp: {
        if (bypass) {
            enter(DeviceStage::Bypassed);
            return;
        }
        // The ramp's slope from where the ratio is (a held ratio resumes at the ramp's pace,
        // not with a jump to where the ramp would be); above the limit, the ratio that would
        // put the current at it.
        const double slope = d.ramp > 0 ? (1 - d.U0) / d.ramp : HUGE_VAL;
        // 2·half is one step h. For example, U0 = 0.4 and ramp = 60 give a slope of 0.01; with h =
        // 1 the ratio goes 0.40, 0.41, … capped at 1.
        double ratio = std::min(1.0, c.ratio + slope * 2 * half);
        if (t - p.on >= 2 * std::numbers::pi) {
            const double Is = StatorCurrentAmplitude(m.p, moment.memberY[k]);
            if (Is >= d.Ilim)
                ratio = c.ratio * d.Ilim / Is;
        }
        // The connection is rebuilt only for a changed ratio.
        if (ratio != c.ratio)
            c = StageConnection(m, DeviceStage::Ramp, ratio);
        return;
    }
    default:
        return;
    }
}
