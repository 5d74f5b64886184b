// The picture of the torque-speed characteristic: the steady torque and stator current against
// the speed, the load line, and under them the start-up as the plain run computes it (its
// torque against its speed at every stored sample), with the breakdown, starting and operating
// points marked. The window's chart and the command line's picture file both draw it.
#pragma once

#include "bases.h"
#include "input_state.h"
#include "pictures/analysis_picture.h"
#include "studies/analysis_control.h"

#include <optional>
#include <vector>

struct CharacteristicResult;

struct TrajectoryPoint {
    double speed = 0, Me = 0;
};

// The plain run's stored samples (its first SeriesCapacity steps) as speed and torque, run
// file-free on the inputs read as a plain run reads them; the run ends with its last stored
// sample. Throws RunFailure like a plain run and AnalysisStopped. Progress: the time reached.
std::vector<TrajectoryPoint> StartTrajectory(const InputState &in,
                                             const AnalysisControl &control = {});

// The picture of the characteristic and the start-up in the result (without the start-up when
// it has no samples), over the curve's speeds; numbers in captions with the separator. With the
// bases, in physical units: the speed in rpm, the torques in N·m, the current in A on a scale
// of its own at the right.
AnalysisPicture CharacteristicPicture(const CharacteristicResult &result, char separator,
                                      const std::optional<Bases> &si = std::nullopt);
