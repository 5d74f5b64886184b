// One run of an analysis: read from the inputs exactly as a plain run reads them (same
// conversions, same failures), then run file-free on the one stepper with an observer. The
// analyses change a probe's times (T1, T2, Tmax) or step only through these numbers.
#pragma once

#include "integration.h"
#include "studies/analysis_control.h"
#include "studies/transfer_criteria.h"

#include <optional>

// A run ready to go: its parameter set, axes and start.
struct Probe {
    ParameterSet p;
    Coordinates cs = Coordinates::AB;
    RunStart start;
    // The closed-form operating speed with the load at full voltage; none when the motor
    // cannot carry its load (or the closed form fails on the inputs). A motor has started once
    // its speed reaches StartShare of it.
    std::optional<double> operatingSpeed;
};

inline constexpr double StartShare = Transfer.speedShare;

// ReadParameters, then PrepareRun (the initial state and the step's checks). Throws like them.
Probe ReadProbe(const InputState &in);

// The most steps one run of an analysis may take: an analysis makes many runs, and a run of
// more steps would keep it busy for hours.
inline constexpr double StepBudget = 20e6;

// The steps of a run, Tmax / h.
double StepCount(const ParameterSet &p);

// The step count as the messages write it: whole, plain digits.
std::string StepCountText(double steps);

// Throws RunFailure (Input) naming Tmax and N with their texts when the run's Tmax / h is
// above StepBudget.
void CheckStepBudget(const ParameterSet &p, const InputState &in);

// Runs the probe from its start, the observer told of every step. Every ProgressInterval
// steps the control is asked whether to stop, and `polled` (if any) is told the time reached.
// Throws AnalysisStopped when the control stopped it and RunFailure (MotorEquations) on an
// overflow; Stopped means the observer ended the run.
IntegrationOutcome RunProbe(const Probe &probe, StepObserver &observer,
                            const AnalysisControl &control,
                            const std::function<void(double t)> &polled = {});
