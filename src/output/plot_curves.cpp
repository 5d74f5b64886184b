#include "plot_curves.h"

#include <array>
#include <cmath>
#include <vector>

void PlotCurves(GraphSurface &Form2, const CalculationState &s) {
    PlotCurves(Form2, s, s.input.Check1);
}

void PlotCurves(GraphSurface &Form2, const CalculationState &s, const CurveTicks &Check1) {
    const int M = StoredSamples(s.NextIndex);
    const ResultSeries &Dat = s.Dat;
    for (int i = 2; i <= M; ++i) {
        for (const CurveRow &row : CurveRows) {
            // The tick is read for every sample, as the box may be what the user just changed.
            if (!Check1[row.checkBox])
                continue;
            const std::vector<double> &S = Dat.*row.series;
            Form2.Line(static_cast<float>(Dat.t[i - 1]), static_cast<float>(S[i - 1]),
                       static_cast<float>(Dat.t[i]), static_cast<float>(S[i]), row.colour);
        }
    }
}
