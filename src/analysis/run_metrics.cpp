#include "run_metrics.h"

#include "step_quantities.h"

#include <algorithm>
#include <cmath>

RunMetricsObserver::RunMetricsObserver(const Probe &probe)
    : probe_(probe), recovery_(probe, StepSpeed(probe.cs, probe.start.Y)) {
    // Before the first step the motor stands in its initial state at its initial speed.
    m_.final_speed = StepSpeed(probe.cs, probe.start.Y);
    if (probe.operatingSpeed && m_.final_speed >= StartShare * *probe.operatingSpeed)
        m_.start_time = 0.0;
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
    if (!m_.start_time && probe_.operatingSpeed && speed >= StartShare * *probe_.operatingSpeed)
        m_.start_time = step.t;
    return true;
}

RunMetrics RunMetricsObserver::Metrics() const {
    RunMetrics m = m_;
    m.peak_Is = std::sqrt(peakIsSquared_);
    if (recovery_.SupplyWentOff()) {
        if (recovery_.StartedBeforeT1())
            m.recovery_time = recovery_.RecoveryTime();
        else
            m.notStartedBeforeT1 = true;
    }
    return m;
}

RunMetrics MeasureRun(const Probe &probe, const AnalysisControl &control) {
    RunMetricsObserver observer(probe);
    RunProbe(probe, observer, control);
    return observer.Metrics();
}
