// The curves of the latest run, drawn over the grid in the coordinate system of DrawAxes.
#pragma once

#include "calculation_state.h"
#include "graph_surface.h"

#include <array>
#include <vector>

// One curve: the box Check1(checkBox) that ticks it, its series and its colour.
struct CurveRow {
    int checkBox;
    std::vector<double> ResultSeries::*series;
    GraphColour colour;
};

// In drawing order: all segments of one sample go down before those of the next, so no curve
// lies wholly on top of another.
inline constexpr std::array<CurveRow, 4> CurveRows = {{
    {4, &ResultSeries::Uc, graph_colours::Red},
    {1, &ResultSeries::Me, graph_colours::Blue},
    {2, &ResultSeries::Y5, graph_colours::Black},
    {3, &ResultSeries::I, graph_colours::Green},
}};

// Check1(0) ... Check1(4), as the main window's curve boxes hold them.
using CurveTicks = std::array<bool, 5>;

// Draws every ticked series as segments from sample i-1 to sample i for i = 2 .. NextIndex-1,
// the four series interleaved sample by sample: voltage (Check1(4), red), torque (Check1(1),
// blue), speed or slip (Check1(2), black), current (Check1(3), green). The curves end at the
// last sample the series can hold. Changes nothing but the surface.
void PlotCurves(GraphSurface &Form2, const CalculationState &s);

// The same with the ticks given: Check1(1) ... Check1(4) chooses the series to draw.
void PlotCurves(GraphSurface &Form2, const CalculationState &s, const CurveTicks &Check1);
