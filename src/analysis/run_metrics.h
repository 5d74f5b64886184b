// What an engineer reads off a whole run, measured over every step (not only the stored
// samples): the torque's and the current's extremes, the final state, the lowest speed after
// the interruption starts, the recovery after it and the time the start-up took.
#pragma once

#include "probe.h"

#include <cstddef>
#include <optional>
#include <vector>

// The speed the supply interruption is judged against and the recovery after it. The speed
// before the supply goes off is the one at the end of the last step that starts before T1 (the
// initial speed when none does): an interrupted step starts at T1 or later, so that is the
// last step before the first interrupted one. The motor has recovered at the first step that
// starts after T2 and ends at RecoveryShare of that speed or more; a motor that was not turning
// forwards before the supply went off has nothing to recover.
inline constexpr double RecoveryShare = 0.95;

class RecoveryWatch {
public:
    RecoveryWatch(const ParameterSet &p, double initialSpeed)
        : T1_(p.T1), T2_(p.T2), p_(p), speedBefore_(initialSpeed) {}

    // The step that started at `start` ended with this speed.
    void OnStep(double start, const StepView &step, double speed) {
        if (start < T1_)
            speedBefore_ = speed;
        if (Interrupted(start, p_))
            wentOff_ = true;
        if (!recoveredAt_ && start > T2_ && speedBefore_ > 0 &&
            speed >= RecoveryShare * speedBefore_)
            recoveredAt_ = step.t;
    }

    double SpeedBefore() const { return speedBefore_; }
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
    bool wentOff_ = false;
    std::optional<double> recoveredAt_;
};

struct RunMetrics {
    double peak_Me = 0, min_Me = 0, peak_Is = 0; // over every step
    double final_speed = 0, final_Me = 0;        // after the last step
    // The lowest speed of the steps that start at T1 or later; none when no step does.
    std::optional<double> min_speed_after_T1;
    // The recovery after the interruption (RecoveryWatch); none when no step started in the
    // interruption, or the speed did not come back by the end of the run.
    std::optional<double> recovery_time;
    // The first time the speed reaches StartShare of its final value and never falls below it
    // again (0 when it never was below); none when the final speed is not above zero.
    std::optional<double> start_time;
};

inline constexpr double StartShare = 0.98;

// Measures a run step by step. The start time needs the final speed, known only at the end:
// the observer keeps the steps whose speed is below that of every later step so far (the only
// ones that can be the last below any threshold), at most `startCandidates` of them; a run
// that needs more (a long, steady acceleration) has its start time found by a second run.
class RunMetricsObserver : public StepObserver {
public:
    explicit RunMetricsObserver(const Probe &probe, std::size_t startCandidates = 1 << 20);
    bool OnStep(const StepView &step) override;

    // The metrics; the start time is left out when NeedsStartRun().
    RunMetrics Metrics() const;
    bool NeedsStartRun() const;
    // The speed the start time is measured against: StartShare of the final speed.
    double StartThreshold() const;

private:
    struct Candidate {
        double speed;
        double reachedAt; // the end of the next step: where the speed is at or above it again
    };
    const Probe &probe_;
    RecoveryWatch recovery_;
    long steps_ = 0;
    double lastT_ = 0;
    RunMetrics m_;
    std::vector<Candidate> candidates_;
    std::size_t candidateLimit_;
    bool candidatesOverflowed_ = false;
};

// The metrics of the probe's whole run (a second run when the start time needs it). Throws
// like RunProbe.
RunMetrics MeasureRun(const Probe &probe, const AnalysisControl &control = {},
                      std::size_t startCandidates = 1 << 20);
