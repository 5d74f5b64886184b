#include "studies/run_metrics.h"

#include "motor_step_view.h"
#include "step_quantities.h"

#include <algorithm>
#include <cmath>

RunMetricsObserver::RunMetricsObserver(const Probe &probe)
    : probe_(probe), watch_(probe.p.T1, probe.p.T2, probe.operatingSpeed,
                            StepSpeed(probe.cs, probe.start.Y)),
      heat_(probe.p, probe.start.Y) {
    // Before the first step the motor stands in its initial state at its initial speed.
    m_.final_speed = StepSpeed(probe.cs, probe.start.Y);
}

bool RunMetricsObserver::OnStep(const StepView &step) {
    const MotorStepView &view = step.motor;
    // The square root rises with its argument: the largest amplitude is the root of the
    // largest square, bit for bit, taken once at the end.
    const double IsSquared = StatorCurrentSquared(probe_.p, step.Y);
    if (steps_++ == 0) {
        m_.peak_Me = m_.min_Me = step.Me;
        peakIsSquared_ = IsSquared;
    } else {
        m_.peak_Me = std::max(m_.peak_Me, step.Me);
        m_.min_Me = std::min(m_.min_Me, step.Me);
        peakIsSquared_ = std::max(peakIsSquared_, IsSquared);
    }
    m_.final_speed = view.Speed();
    m_.final_Me = step.Me;
    watch_.OnStep(view);
    heat_.OnStep(view);
    return true;
}

RunMetrics RunMetricsObserver::Metrics() const {
    RunMetrics m = m_;
    m.peak_Is = std::sqrt(peakIsSquared_);
    m.min_speed_after_T1 = watch_.MinSpeedAfterT1();
    m.start_time = watch_.StartTime();
    m.heat = heat_.Heat();
    if (watch_.SupplyWentOff()) {
        if (watch_.StartedBeforeT1())
            m.recovery_time = watch_.RecoveryTime();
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
