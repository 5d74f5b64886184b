#include "group_switching.h"

#include "motor_equations.h"
#include "motor_group.h"

#include <cmath>

void SupplyInterruption::Decide(const SwitchingMoment &moment, GroupConnections &next) {
    const ParameterSet &run = moment.group.run;
    const double level = SupplyVoltage(moment.t, run);
    const bool closed =
        !(run.options.interruption == InterruptionKind::Open && Interrupted(moment.t, run));
    if (decided_ && level == level_ && closed == closed_)
        return;
    decided_ = true;
    level_ = level;
    closed_ = closed;
    next.source.E = moment.group.source.E * level;
    next.source.closed = closed;
}

void UndervoltageProtection::Decide(const SwitchingMoment &moment, GroupConnections &next) {
    if (moment.first)
        return;
    double U = -1; // computed when a protection first asks
    for (std::size_t k = 0; k < below_.size(); ++k) {
        const GroupMember &m = moment.group.members[k];
        if (!moment.now.members[k].closed || !(m.tripBelow > 0))
            continue;
        if (U < 0)
            U = std::hypot(moment.vA, moment.vB);
        below_[k] = U < m.tripBelow ? below_[k] + moment.group.run.h : 0;
        if (below_[k] < m.tripAfter)
            continue;
        below_[k] = 0;
        next.members[k].closed = false;
        if (std::isnan(next.tripTime[k]))
            next.tripTime[k] = moment.t;
    }
}

void MemberSchedule::Decide(const SwitchingMoment &moment, GroupConnections &next) {
    const double t = moment.t, half = moment.group.run.h / 2;
    const auto reached = [&](double T) { return !std::isnan(T) && t >= T - half; };
    for (std::size_t k = 0; k < done_.size(); ++k) {
        const GroupMember &m = moment.group.members[k];
        Done &done = done_[k];
        if (m.startAt > 0 && !done.started && reached(m.startAt)) {
            done.started = true;
            next.members[k].closed = true;
        }
        if (!done.stopped && reached(m.stopAt)) {
            done.stopped = true;
            next.members[k].closed = false;
        }
        const bool on = !(m.startAt > 0) || done.started; // a restart never starts it first
        if (on && !done.restarted && reached(moment.group.run.T2 + m.restartAfter)) {
            done.restarted = true;
            if (!next.members[k].closed)
                next.members[k].closed = true;
        }
    }
}
