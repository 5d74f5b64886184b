// The picture of the torque-speed characteristic: the steady torque and stator current against
// the speed, the load line, and over them the start-up as the plain run computes it (its torque
// against its speed at every stored sample), with the operating and breakdown points marked
// and a legend. Recorded on a GraphSurface, so the one render routine writes it as PNG, SVG or
// PDF and a window can show it.
#pragma once

#include "analysis_control.h"
#include "characteristic.h"
#include "graph_surface.h"

#include <vector>

struct TrajectoryPoint {
    double speed = 0, Me = 0;
};

// The plain run's stored samples (its first SeriesCapacity steps) as speed and torque, run
// file-free on the inputs read as a plain run reads them; the run ends with its last stored
// sample. Throws RunFailure like a plain run and AnalysisStopped. Progress: the time reached.
std::vector<TrajectoryPoint> StartTrajectory(const InputState &in,
                                             const AnalysisControl &control = {});

// The picture's size in pixels, as a PNG is written: that of the graph window.
inline constexpr double CharacteristicPictureWidth = 777;
inline constexpr double CharacteristicPictureHeight = 412;

// Clears the surface and draws the picture, the numbers written with the separator.
void DrawCharacteristic(GraphSurface &surface, const std::vector<CurvePoint> &curve,
                        const Characteristic &characteristic,
                        const std::vector<TrajectoryPoint> &trajectory, char separator);
