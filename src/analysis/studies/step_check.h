// The step check: is the step h fine enough for these inputs? The run is compared, step for
// step, with the same run at half the step; when they differ by more than StepTolerance of a
// quantity's range, the step is halved again until two runs agree, and the coarser of the two
// is the recommended step divisor N.
//
// The supply's switching instants must not move between the compared runs: the checked run
// switches the supply off for its steps that start within T1..T2, τa to τb, i.e. over
// [τa, τb + h). Every finer run switches off over that same span, for its steps that start in
// [τa - δ, τb + h - δ], δ a quarter of the finest step in the comparison; otherwise the check
// would measure where the interruption lands on each grid instead of the integration's error.
#pragma once

#include "studies/probe.h"

#include <functional>
#include <optional>
#include <vector>

// Where the interruption lands on a run's grid: the start of its first interrupted step (τa)
// and the end of its last one (τb + h).
struct InterruptionOnGrid {
    double start = 0, end = 0;
};

// The steps of the run on p that start within T1 <= t <= T2, found by walking the run's time
// grid with the one stepper (time advances exactly as in the run); none when no step does.
std::optional<InterruptionOnGrid> FindInterruptionOnGrid(const ParameterSet &p);

inline constexpr double StepTolerance = 0.01;
inline constexpr int LargestN = 32767;

// The largest difference of one quantity between the compared runs, the time of the coarser
// run's step where it first occurs, and the quantity's range (max - min) in the coarser run.
struct QuantityDifference {
    double max = 0, t = 0, range = 0;
    bool Passes() const { return max <= StepTolerance * range; }
};

// Step k of the run at N against step 2k of the run at 2N, for every step k that has a
// partner: the speed, the torque Me and the stator current's amplitude |Is|.
struct StepComparison {
    int N = 0, finerN = 0;
    long compared = 0; // the steps k that had a partner
    QuantityDifference speed, Me, Is;
    bool Passes() const { return speed.Passes() && Me.Passes() && Is.Passes(); }
};

// Why the halving stopped: two runs agreed, the next N would be above LargestN, or the next
// run would take more than StepBudget steps.
enum class RefinementEnd { Agreed, NLimit, StepBudget };

struct StepCheck {
    int N = 0;    // the step divisor checked
    double h = 0; // its step
    double T1 = 0, T2 = 0;
    std::optional<InterruptionOnGrid> interruption; // on the checked run's grid
    // N with 2N first, then 2N with 4N and so on, up to the first that agrees.
    std::vector<StepComparison> comparisons;
    bool sufficient = false; // the first comparison agrees
    // The smallest N of this sequence whose run agrees with its double (N itself when the
    // step is sufficient); none when no comparison agreed.
    std::optional<int> recommendedN;
    RefinementEnd end = RefinementEnd::Agreed;
};

// The check on the inputs. Throws RunFailure like a plain run (a field that does not convert,
// an overflow), RunFailure (Input) when the runs at N or 2N would take more than StepBudget
// steps or 2N is above LargestN, or when no step of the run has a partner to be compared with
// (Tmax below h: nothing to check), and AnalysisStopped. Progress: the time of the finer run of
// the comparison under way (stage 0 for N with 2N).
StepCheck CheckStep(const InputState &in, const AnalysisControl &control = {});

// The halving that CheckStep and a motor group's check share: check's N, h and interruption
// set, the comparisons added until two runs agree or the next N or run is beyond the limits.
// The texts of `in` (Tmax, N) are the ones the failures quote.
struct StepRefinement {
    std::function<double(int finerN)> steps; // the finer run's steps, against StepBudget
    // The run at coarseN against the one at finerN, the finer ones switching off delta early.
    std::function<StepComparison(int coarseN, int finerN, double delta, int stage)> compare;
};
void RefineStep(StepCheck &check, const InputState &in, const StepRefinement &runs);

// The run at finerN for the check of the run whose interruption landed where `interruption`
// says: the inputs with N = finerN, read as a plain run, switching off over that span for
// its steps that start in [start - delta, end - delta] (never when there is no interruption).
Probe FinerProbe(const InputState &in, int finerN,
                 const std::optional<InterruptionOnGrid> &interruption, double delta);

// The two runs compared in lockstep, the coarser one on a thread of its own; the memory it
// takes does not grow with the runs. Throws what either run throws.
StepComparison CompareSteps(const Probe &coarse, const Probe &fine,
                            const AnalysisControl &control = {}, int stage = 0);
