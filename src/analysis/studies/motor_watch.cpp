/*
 * Follows one motor through a run, one step at a time. OnStep updates the state that the getters
 * read once the run is over.
 */
#include "studies/motor_watch.h"

#include "studies/probe.h"

#include <algorithm>
#include <cmath>

MotorWatch::MotorWatch(double T1, double T2, std::optional<double> operatingSpeed,
                       double initialSpeed)
    : T1_(T1), T2_(T2), startSpeed_(operatingSpeed ? StartShare * *operatingSpeed : HUGE_VAL),
      speedBefore_(initialSpeed), startedBeforeT1_(initialSpeed >= startSpeed_) {
    if (initialSpeed >= startSpeed_)
        startTime_ = 0.0;
}

void MotorWatch::OnStep(const MotorStepView &step) {
    const double speed = step.Speed();
    // Every step that starts before T1 overwrites the speed, so the value left is the last such
    // step's.
    if (step.start < T1_) {
        speedBefore_ = speed;
        startedBeforeT1_ = startedBeforeT1_ || speed >= startSpeed_;
    }
    if (T1_ <= step.start && step.start <= T2_) // the interruption, both ends included
        wentOff_ = true;
    if (step.start >= T1_)
        minSpeedAfterT1_ = minSpeedAfterT1_ ? std::min(*minSpeedAfterT1_, speed) : speed;
    if (step.start > T2_) {
        peakMeAfter_ = std::max(peakMeAfter_, step.Me);
        // The square root rises with its argument: the peak amplitude is the root of the peak
        // square, bit for bit.
        peakIsSquaredAfter_ = std::max(peakIsSquaredAfter_, StatorCurrentSquared(step.p, step.Y));
        // The speedBefore_ > 0 guard keeps a motor that stood still before T1 from recovering
        // trivially at speed 0; only the first qualifying step is recorded.
        if (!recoveredAt_ && speedBefore_ > 0 && speed >= RecoveryShare * speedBefore_)
            recoveredAt_ = step.t;
    }
    if (!startTime_ && speed >= startSpeed_)
        startTime_ = step.t;
}

std::optional<double> MotorWatch::RecoveryTime() const {
    return recoveredAt_ ? std::optional<double>(*recoveredAt_ - T2_) : std::nullopt;
}

std::optional<double> MotorWatch::RecoveredWithin(double within) const {
    const std::optional<double> time = RecoveryTime();
    // Written as !(time <= within) so that a NaN `within` is rejected too. Example: within 0.5
    // with a time of 0.6 gives none.
    if (!startedBeforeT1_ || !time || !(*time <= within))
        return std::nullopt;
    return time;
}

double MotorWatch::PeakIsAfterReclosing() const {
    return std::sqrt(peakIsSquaredAfter_);
}
