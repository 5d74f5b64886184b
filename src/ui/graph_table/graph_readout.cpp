/*
 * Turns a pointer position on the graph into a readout. The pixel's x is mapped back to a time,
 * the nearest stored sample is found by binary search over the run's times, and each ticked
 * curve's value at that sample is formatted. When the inputs give the motor's bases, each line
 * also carries the value in physical units. Every curve line keeps its colour and its pixel
 * height, so a painter can mark the values on the graph.
 */
#include "graph_table/graph_readout.h"

#include "analyses/analysis_chart_texts.h"
#include "analyses/analysis_window_texts.h"
#include "bases.h"
#include "inputs/window_captions.h"
#include "numbers/number_format.h"
#include "physical_units.h"
#include "plot_curves.h"
#include "run/run_status_texts.h"
#include "shared/qt_text.h"

#include <QPalette>

#include <algorithm>
#include <cmath>
#include <limits>

// The times are stored from index 1, so the search covers t[1]..t[M] and the result is an index
// into Dat.t itself.
int NearestSample(const ResultSeries &Dat, int M, double t) {
    if (M < 1 || std::isnan(t))
        return 0;
    const auto first = Dat.t.begin() + 1, end = first + M;
    // The binary search needs ascending times, and lower_bound finds the first time not below t.
    const auto after = std::lower_bound(first, end, t);
    // A time at or before the first sample gives 1, and a time past the last gives M.
    if (after == first)
        return 1;
    if (after == end)
        return M;
    const auto before = after - 1;
    // A tie goes to the earlier sample. For example, with t[2] = 0.1, t[3] = 0.2 and a query of
    // 0.14, the gaps are 0.04 and 0.06, so the result is 2; a query of 0.15 also gives 2.
    const auto index = (t - *before <= *after - t) ? before : after;
    return static_cast<int>(index - Dat.t.begin());
}

namespace {

// A curve's value in its physical unit on the bases: the supply's level as the line voltage,
// the torque in N·m, the speed (1 − slip in U,V axes) in rpm, the current's amplitude as the
// rms line current.
QString Physical(int checkBox, bool slip, double value, const Bases &b, char separator) {
    using namespace analysis_window_texts;
    const auto text = [separator](double number, std::string_view unit) {
        return Q(FormatPhysical(number, separator)) + " " + Q(unit);
    };
    switch (checkBox) {
    case 4:
        return text(Volts(b, value), UnitVolts);
    case 1:
        return text(NewtonMetres(b, value), window_texts::UnitNewtonMetres);
    case 2:
        // With slip the stored value is turned into speed first, so a value of 0.04 is converted
        // as 0.96.
        return text(Rpm(b, slip ? 1 - value : value), window_texts::UnitRpm);
    default:
        return text(Amperes(b, value), window_texts::UnitAmperes);
    }
}

} // namespace

GraphReadout ReadGraph(const CalculationState &run, bool slip, const ViewMapping &map,
                       QPointF pointer) {
    GraphReadout readout;
    // The pointer's pixel x is mapped to a time through the view's x mapping; its y plays no part
    // in choosing the sample.
    const int i = NearestSample(run.Dat, StoredSamples(run.NextIndex), map.x.ToUser(pointer.x()));
    // With no sample found, the readout stays empty and sample 0 tells the painter to draw
    // nothing.
    if (i == 0)
        return readout;
    const char separator = run.decimalSeparator;
    readout.sample = i;
    // x is the sample's own time mapped back to pixels, so the line snaps to the sample rather
    // than following the pointer exactly.
    readout.x = map.x(run.Dat.t[i]);
    // Where the inputs give the motor's bases, each value in physical units too, after it.
    const std::optional<Bases> bases = KnownBases(run.input);
    QString time = Q(window_texts::ReadoutTime) + Q(Format4(run.Dat.t[i], separator)) +
                   Q(window_texts::ReadoutTimeUnit);
    if (bases)
        time += Q(analysis_window_texts::ReadoutPhysical)
                    .arg(Q(FormatPhysical(Seconds(*bases, run.Dat.t[i]), separator)) + " " +
                         Q(analysis_window_texts::UnitSeconds));
    // The time line has a NaN height, so no ring is drawn for it.
    readout.lines.push_back({time, Qt::black, std::numeric_limits<double>::quiet_NaN()});
    for (const CurveRow &row : CurveRows) {
        // Unticked curves are skipped, so the lines follow the ticked curves in CurveRows order.
        if (!run.input.Check1[row.checkBox])
            continue;
        // The row's member pointer picks which series of the results holds this curve.
        const double value = (run.Dat.*row.series)[i];
        const std::string_view caption = row.checkBox == 2 && slip ? captions::Check1SlipCaption
                                                                   : captions::Check1[row.checkBox];
        QString line = Q(caption) + ": " + Q(Format4(value, separator));
        if (bases)
            line += Q(analysis_window_texts::ReadoutPhysical)
                        .arg(Physical(row.checkBox, slip, value, *bases, separator));
        // The colour is resolved against a default palette, and map.y gives the pixel height where
        // the ring is drawn.
        readout.lines.push_back({line, ResolveColour(row.colour, QPalette()), map.y(value)});
    }
    return readout;
}
