#include "graph_readout.h"

#include "number_format.h"
#include "plot_curves.h"
#include "qt_text.h"
#include "window_captions.h"
#include "window_texts.h"

#include <QPalette>

#include <algorithm>
#include <cmath>
#include <limits>

int NearestSample(const ResultSeries &Dat, int M, double t) {
    if (M < 1 || std::isnan(t))
        return 0;
    const auto first = Dat.t.begin() + 1, end = first + M;
    const auto after = std::lower_bound(first, end, t);
    if (after == first)
        return 1;
    if (after == end)
        return M;
    const auto before = after - 1;
    const auto index = (t - *before <= *after - t) ? before : after;
    return static_cast<int>(index - Dat.t.begin());
}

GraphReadout ReadGraph(const CalculationState &run, bool slip, const ViewMapping &map,
                       QPointF pointer) {
    GraphReadout readout;
    const int i = NearestSample(run.Dat, StoredSamples(run.NextIndex), map.x.ToUser(pointer.x()));
    if (i == 0)
        return readout;
    const char separator = run.decimalSeparator;
    readout.sample = i;
    readout.x = map.x(run.Dat.t[i]);
    readout.lines.push_back({Q(window_texts::ReadoutTime) + Q(Format4(run.Dat.t[i], separator)) +
                                 Q(window_texts::ReadoutTimeUnit),
                             Qt::black, std::numeric_limits<double>::quiet_NaN()});
    for (const CurveRow &row : CurveRows) {
        if (!run.input.Check1[row.checkBox])
            continue;
        const double value = (run.Dat.*row.series)[i];
        const std::string_view caption = row.checkBox == 2 && slip ? captions::Check1SlipCaption
                                                                   : captions::Check1[row.checkBox];
        readout.lines.push_back({Q(caption) + ": " + Q(Format4(value, separator)),
                                 ResolveColour(row.colour, QPalette()), map.y(value)});
    }
    return readout;
}
