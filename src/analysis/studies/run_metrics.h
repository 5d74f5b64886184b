// What an engineer reads off a whole run, measured over every step (not only the stored
// samples): the torque's and the current's extremes, the final state, the lowest speed after
// the interruption starts, the recovery after it and the time the start-up took.
#pragma once

#include "motor_heat.h"
#include "studies/motor_watch.h"
#include "studies/probe.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

struct RunMetrics {
    double peak_Me = 0, min_Me = 0, peak_Is = 0; // over every step
    double final_speed = 0, final_Me = 0;        // after the last step
    // The lowest speed of the steps that start at T1 or later; none when no step does.
    std::optional<double> min_speed_after_T1;
    // The recovery after the interruption (MotorWatch); none when no step started in the
    // interruption, the motor had not started before T1, or the speed did not come back by the
    // end of the run.
    std::optional<double> recovery_time;
    // The first time the speed reaches StartShare of the closed-form operating speed (0 when it
    // starts there); none when it never does or the motor has no operating point.
    std::optional<double> start_time;
    // A step started within the interruption while the motor had not started before T1: there
    // is no recovery to measure.
    bool notStartedBeforeT1 = false;
    // The windings' heat over the run, and the share of the rotor's capacity it took from
    // cold and from hot (none without the data sheet's stall times).
    MotorHeat heat;
    std::optional<double> capacity_used_cold, capacity_used_hot;
};

// Measures a run step by step.
class RunMetricsObserver : public StepObserver {
public:
    explicit RunMetricsObserver(const Probe &probe);
    bool OnStep(const StepView &step) override;
    RunMetrics Metrics() const;

private:
    const Probe &probe_;
    MotorWatch watch_;
    HeatWatch heat_;
    long steps_ = 0;
    RunMetrics m_;
    double peakIsSquared_ = 0;
};

// The metrics of the probe's whole run. Throws like RunProbe.
RunMetrics MeasureRun(const Probe &probe, const AnalysisControl &control = {});
