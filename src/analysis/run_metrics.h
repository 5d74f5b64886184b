// What an engineer reads off a whole run, measured over every step (not only the stored
// samples): the torque's and the current's extremes, the final state, the lowest speed after
// the interruption starts, the recovery after it and the time the start-up took.
#pragma once

#include "probe.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

// The speed the supply interruption is judged against and the recovery after it. The speed
// before the supply goes off is the one at the end of the last step that starts before T1 (the
// initial speed when none does): an interrupted step starts at T1 or later, so that is the
// last step before the first interrupted one. The motor has recovered at the first step that
// starts after T2 and ends at RecoveryShare of that speed or more; a motor that was not turning
// forwards before the supply went off has nothing to recover. Recovery means something only
// for a motor that had started before T1: its speed had reached StartShare of the operating
// speed (at the start, or at the end of a step that starts before T1).
inline constexpr double RecoveryShare = 0.95;

class RecoveryWatch {
public:
    RecoveryWatch(const Probe &probe, double initialSpeed)
        : T1_(probe.p.T1), T2_(probe.p.T2), p_(probe.p), speedBefore_(initialSpeed),
          startSpeed_(probe.operatingSpeed ? StartShare * *probe.operatingSpeed : HUGE_VAL),
          startedBeforeT1_(initialSpeed >= startSpeed_) {}

    // The step that started at `start` ended with this speed.
    void OnStep(double start, const StepView &step, double speed) {
        if (start < T1_) {
            speedBefore_ = speed;
            startedBeforeT1_ = startedBeforeT1_ || speed >= startSpeed_;
        }
        if (Interrupted(start, p_))
            wentOff_ = true;
        if (!recoveredAt_ && start > T2_ && speedBefore_ > 0 &&
            speed >= RecoveryShare * speedBefore_)
            recoveredAt_ = step.t;
    }

    double SpeedBefore() const { return speedBefore_; }
    // Whether the motor had started before the supply went off.
    bool StartedBeforeT1() const { return startedBeforeT1_; }
    // Whether a step of the run started within the interruption (the supply went off).
    bool SupplyWentOff() const { return wentOff_; }
    // The time from T2 to the recovering step's end, once it has come.
    std::optional<double> RecoveryTime() const {
        return recoveredAt_ ? std::optional<double>(*recoveredAt_ - T2_) : std::nullopt;
    }

private:
    double T1_, T2_;
    const ParameterSet &p_;
    double speedBefore_;
    double startSpeed_;
    bool startedBeforeT1_;
    bool wentOff_ = false;
    std::optional<double> recoveredAt_;
};

struct RunMetrics {
    double peak_Me = 0, min_Me = 0, peak_Is = 0; // over every step
    double final_speed = 0, final_Me = 0;        // after the last step
    // The lowest speed of the steps that start at T1 or later; none when no step does.
    std::optional<double> min_speed_after_T1;
    // The recovery after the interruption (RecoveryWatch); none when no step started in the
    // interruption, the motor had not started before T1, or the speed did not come back by the
    // end of the run.
    std::optional<double> recovery_time;
    // The first time the speed reaches StartShare of the closed-form operating speed (0 when it
    // starts there); none when it never does or the motor has no operating point.
    std::optional<double> start_time;
    // A step started within the interruption while the motor had not started before T1: there
    // is no recovery to measure.
    bool notStartedBeforeT1 = false;
};

// Measures a run step by step.
class RunMetricsObserver : public StepObserver {
public:
    explicit RunMetricsObserver(const Probe &probe);
    bool OnStep(const StepView &step) override;
    RunMetrics Metrics() const;

private:
    const Probe &probe_;
    RecoveryWatch recovery_;
    long steps_ = 0;
    double lastT_ = 0;
    RunMetrics m_;
    double peakIsSquared_ = 0;
};

// The metrics of the probe's whole run. Throws like RunProbe.
RunMetrics MeasureRun(const Probe &probe, const AnalysisControl &control = {});
