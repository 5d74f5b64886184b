#include "plot_curves.h"

#include "default_run.h"
#include "display_list.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr std::array<GraphColour, 4> DrawingOrder = {graph_colours::Red, graph_colours::Blue,
                                                     graph_colours::Black, graph_colours::Green};

// A state whose series are simple ramps, so a segment tells which samples it joins.
std::unique_ptr<CalculationState> Ramps(double NextIndex) {
    auto s = std::make_unique<CalculationState>();
    for (int i = 1; i <= SeriesCapacity; ++i) {
        s->Dat.t[i] = i;
        s->Dat.Uc[i] = 1;
        s->Dat.Me[i] = i * 0.5;
        s->Dat.Y5[i] = -i;
        s->Dat.I[i] = i * 0.25;
    }
    s->NextIndex = NextIndex;
    return s;
}

// The default run: 381 segments per series, interleaved red, blue, black, green sample by
// sample, joining samples 1..382, end points in single precision, no segment from index 0.
TEST(PlotCurves, DefaultRunInterleavesFourSeries) {
    DefaultRun run;
    const CalculationState &s = *run.s;
    ASSERT_EQ(s.NextIndex, 383);
    GraphSurface g;
    PlotCurves(g, s);
    ASSERT_EQ(g.Lines().size(), 4u * 381);
    const std::array<const std::vector<double> *, 4> series = {&s.Dat.Uc, &s.Dat.Me, &s.Dat.Y5,
                                                               &s.Dat.I};
    for (std::size_t n = 0; n < g.Lines().size(); ++n) {
        const GraphLine &l = g.Lines()[n];
        const int i = static_cast<int>(n / 4) + 2;
        const std::vector<double> &S = *series[n % 4];
        ASSERT_EQ(l.colour, DrawingOrder[n % 4]) << n;
        ASSERT_EQ(l.x1, static_cast<float>(s.Dat.t[i - 1])) << n;
        ASSERT_EQ(l.y1, static_cast<float>(S[i - 1])) << n;
        ASSERT_EQ(l.x2, static_cast<float>(s.Dat.t[i])) << n;
        ASSERT_EQ(l.y2, static_cast<float>(S[i])) << n;
    }
    EXPECT_EQ(g.Lines().back().x2, static_cast<float>(s.Dat.t[382]));
}

// Only ticked boxes are drawn, each in its own colour, whatever the others say.
TEST(PlotCurves, EachBoxChoosesItsSeries) {
    struct Case {
        int box;
        GraphColour colour;
    };
    const Case cases[] = {{4, graph_colours::Red},
                          {1, graph_colours::Blue},
                          {2, graph_colours::Black},
                          {3, Rgb(0, 128, 0)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        auto s = Ramps(11);
        s->input.Check1 = {true, false, false, false, false};
        s->input.Check1[c.box] = true;
        GraphSurface g;
        PlotCurves(g, *s);
        ASSERT_EQ(g.Lines().size(), 9u);
        for (const GraphLine &l : g.Lines())
            EXPECT_EQ(l.colour, c.colour);
    }
    auto none = Ramps(383);
    none->input.Check1 = {true, false, false, false, false};
    GraphSurface g;
    PlotCurves(g, *none);
    EXPECT_TRUE(g.Lines().empty());
}

// Too few samples for a segment, or a counter no sample count can be: nothing is drawn.
TEST(PlotCurves, NothingBelowTwoSamples) {
    for (double NextIndex : {1.0, 2.0, 0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(NextIndex);
        GraphSurface g;
        PlotCurves(g, *Ramps(NextIndex));
        EXPECT_TRUE(g.Lines().empty());
    }
}

// The series hold 30000 samples: a longer count ends the curves there instead of reading past
// the arrays, also beyond the 16-bit range.
TEST(PlotCurves, CurvesEndAtSample30000) {
    for (double NextIndex : {30001.0, 30002.0, 32768.0, 40000.0, 1e12}) {
        SCOPED_TRACE(NextIndex);
        GraphSurface g;
        PlotCurves(g, *Ramps(NextIndex));
        ASSERT_EQ(g.Lines().size(), 4u * 29999);
        EXPECT_EQ(g.Lines().back().x2, 30000.0f);
        EXPECT_EQ(g.Lines().back().y2, 7500.0f);
    }
}

// The curves go on top of the grid: nothing is cleared and no setting of the window changes.
TEST(PlotCurves, DrawsOverTheAxesWithoutChangingThem) {
    GraphSurface g = AxesFor(7, 400);
    const std::size_t axes = g.Lines().size();
    const std::size_t texts = g.Texts().size();
    const UserScale before = g.CoordinateSystem();
    PlotCurves(g, *Ramps(5));
    EXPECT_EQ(g.Lines().size(), axes + 12);
    EXPECT_EQ(g.Texts().size(), texts);
    EXPECT_EQ(g.CoordinateSystem().top, before.top);
    EXPECT_EQ(g.BackColor(), graph_colours::White);
    // A second plot, as for a print, draws the curves once more.
    PlotCurves(g, *Ramps(5));
    EXPECT_EQ(g.Lines().size(), axes + 24);
}

} // namespace
