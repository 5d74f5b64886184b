// The step check of a motor group's run: the group run at N against the same run at 2N, step
// for step, as a lone motor's run is checked (step_check.h), with the same halving, limits and
// answer. Each quantity (speed, torque Me, stator current |Is|) is compared for every member on
// its own base; the answer names, per quantity, the member whose difference is the largest
// share of its range, so the step passes only when it passes for every member. A member's
// undervoltage trip, a switching instant the run finds for itself, may land a step apart on the
// two grids: the torque and current of those few steps are left out, as the interruption's
// switching is held on one span; a trip in one run alone, or far apart, counts in full.
#pragma once

#include "group/group_study.h"
#include "studies/step_check.h"

// Throws RunFailure (Input) quoting the run's fields as typed when a finer run is beyond the
// limits or nothing can be compared, what the group's run throws, and AnalysisStopped.
// Progress: the time of the finer run of the comparison under way.
StepCheck CheckGroupStep(const GroupStudy &study, const AnalysisControl &control = {});
