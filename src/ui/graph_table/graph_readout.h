// The graph window's value readout: the stored sample nearest in time to a point of the graph,
// and the values of the ticked curves there, written as the results file writes them.
#pragma once

#include "calculation_state.h"
#include "graph_render.h"

#include <QColor>
#include <QPointF>
#include <QString>

#include <vector>

struct ReadoutLine {
    QString text;
    QColor colour;
    double y = 0; // where the curve's value stands in the view; the time line has none (NaN)
};

struct GraphReadout {
    int sample = 0; // the stored sample read, 1..M; 0 when there is nothing to read
    double x = 0;   // where its time stands in the view
    // The time first, then each ticked curve in drawing order, in the curve's colour.
    std::vector<ReadoutLine> lines;
};

// The stored sample 1..M whose time is nearest to t (the earlier one on a tie); 0 when there
// are no samples or t is not a number. The times of a run grow with the sample.
int NearestSample(const ResultSeries &Dat, int M, double t);

// The readout at the view pixel `pointer` of a graph laid out through `map`: the run's samples
// and its ticks as they stand, the third curve captioned as the slip in U,V coordinates.
GraphReadout ReadGraph(const CalculationState &run, bool slip, const ViewMapping &map,
                       QPointF pointer);
