/*
 * Finds member k's short-circuit torque reference by simulating a copy of that member alone, with
 * its feeder, device and switching times stripped and its supply shorted to zero from t = 0,
 * keeping the largest |Me| seen.
 */
#include "group/short_circuit_torque.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double ShortCircuitPeakTorque(const MotorGroup &group, std::size_t k) {
    MotorGroup alone;
    GroupMember m = group.members[k];
    m.share = 1;
    m.tripBelow = 0;
    m.startAt = 0;
    m.stopAt = NAN;
    m.restartAfter = NAN;
    m.feederR = m.feederX = 0;
    m.device = {};
    alone.members.push_back(m);
    alone.cs = group.cs;
    alone.run = group.run;
    // The supply at zero from the first step on, the breaker closed: the terminals shorted.
    alone.run.T1 = 0;
    alone.run.T2 = HUGE_VAL;
    alone.run.options.interruption = InterruptionKind::Short;
    alone.run.options.Ud = 0;
    // 4π radians is two cycles of the supply.
    alone.run.Tmax = 4 * std::numbers::pi;
    double peak = 0;
    SimulateGroup(alone, [&](const GroupStepView &step) {
        peak = std::max(peak, std::abs(step.Me[0]));
        return true;
    });
    return peak;
}
