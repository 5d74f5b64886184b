#include "run_metrics.h"

#include "step_quantities.h"

#include <algorithm>
#include <cmath>

namespace {

// The second run of a start time: the end of the step after the last one below the threshold.
class LastBelowObserver : public StepObserver {
public:
    LastBelowObserver(Coordinates cs, double threshold, bool initiallyBelow)
        : cs_(cs), threshold_(threshold), below_(initiallyBelow) {}
    bool OnStep(const StepView &step) override {
        if (below_)
            reachedAt = step.t;
        below_ = StepSpeed(cs_, step.Y) < threshold_;
        return true;
    }
    double reachedAt = 0;

private:
    Coordinates cs_;
    double threshold_;
    bool below_;
};

} // namespace

RunMetricsObserver::RunMetricsObserver(const Probe &probe, std::size_t startCandidates)
    : probe_(probe), recovery_(probe.p, StepSpeed(probe.cs, probe.start.Y)),
      candidateLimit_(std::max<std::size_t>(startCandidates, 1)) {
    // Before the first step the motor stands in its initial state: no flux, so no torque and no
    // current, at its initial speed.
    m_.final_speed = StepSpeed(probe.cs, probe.start.Y);
    candidates_.push_back({m_.final_speed, 0});
}

bool RunMetricsObserver::OnStep(const StepView &step) {
    const double speed = StepSpeed(probe_.cs, step.Y);
    // The square root rises with its argument: the largest amplitude is the root of the
    // largest square, bit for bit, taken once at the end.
    const double IsSquared = StatorCurrentSquared(probe_.p, step.Y);
    const double start = lastT_;
    lastT_ = step.t;
    if (steps_++ == 0) {
        m_.peak_Me = m_.min_Me = step.Me;
        peakIsSquared_ = IsSquared;
    } else {
        m_.peak_Me = std::max(m_.peak_Me, step.Me);
        m_.min_Me = std::min(m_.min_Me, step.Me);
        peakIsSquared_ = std::max(peakIsSquared_, IsSquared);
    }
    m_.final_speed = speed;
    m_.final_Me = step.Me;
    if (start >= probe_.p.T1)
        m_.min_speed_after_T1 =
            m_.min_speed_after_T1 ? std::min(*m_.min_speed_after_T1, speed) : speed;
    recovery_.OnStep(start, step, speed);

    // The latest candidate is always the step before this one: this step's end is where its
    // successor stands. Then every candidate not below this step's speed is dropped.
    if (!candidatesOverflowed_) {
        candidates_.back().reachedAt = step.t;
        while (!candidates_.empty() && candidates_.back().speed >= speed)
            candidates_.pop_back();
        if (candidates_.size() == candidateLimit_) {
            candidatesOverflowed_ = true;
            candidates_.clear();
        } else {
            candidates_.push_back({speed, 0});
        }
    }
    return true;
}

double RunMetricsObserver::StartThreshold() const {
    return StartShare * m_.final_speed;
}

bool RunMetricsObserver::NeedsStartRun() const {
    return candidatesOverflowed_ && m_.final_speed > 0;
}

RunMetrics RunMetricsObserver::Metrics() const {
    RunMetrics m = m_;
    m.peak_Is = std::sqrt(peakIsSquared_);
    if (recovery_.SupplyWentOff())
        m.recovery_time = recovery_.RecoveryTime();
    if (m.final_speed > 0 && !candidatesOverflowed_) {
        // The candidates' speeds rise from the first to the last, so those below the threshold
        // come first; the last of them is the last step of the run below it.
        const double threshold = StartThreshold();
        const auto firstAtOrAbove =
            std::partition_point(candidates_.begin(), candidates_.end(),
                                 [threshold](const Candidate &c) { return c.speed < threshold; });
        m.start_time =
            firstAtOrAbove == candidates_.begin() ? 0.0 : (firstAtOrAbove - 1)->reachedAt;
    }
    return m;
}

RunMetrics MeasureRun(const Probe &probe, const AnalysisControl &control,
                      std::size_t startCandidates) {
    RunMetricsObserver observer(probe, startCandidates);
    RunProbe(probe, observer, control);
    RunMetrics metrics = observer.Metrics();
    if (observer.NeedsStartRun()) {
        const double threshold = observer.StartThreshold();
        LastBelowObserver last(probe.cs, threshold,
                               StepSpeed(probe.cs, probe.start.Y) < threshold);
        RunProbe(probe, last, control);
        metrics.start_time = last.reachedAt;
    }
    return metrics;
}
