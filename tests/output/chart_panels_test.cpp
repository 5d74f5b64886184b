// The results chart's store: every step while they fit, then every 2nd, 4th, … step, each kept
// one exact and carrying its block's extremes.
#include "chart_panels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

ChartPanels OneCurve() {
    ChartPanels panels;
    panels.panels = {{ChartQuantity::Speed, {{"ω", std::nullopt, 0, {}, {}, {}}}}};
    return panels;
}

} // namespace

// Catches a store that grows without bound, keeps an average or a step that never was, loses a
// spike between the kept steps, or drops the last steps of a partial block.
TEST(ChartRecorder, KeepsExactStepsAndEveryExtremeWithinItsCapacity) {
    for (const int steps : {5, 100, 1001}) {
        SCOPED_TRACE(steps);
        ChartRecorder recorder(OneCurve(), 8);
        const auto valueOf = [](int i) { return i == 37 ? 1000.0 : i == 61 ? -500.0 : 0.5 * i; };
        for (int i = 0; i < steps; ++i) {
            const double value = valueOf(i);
            recorder.Add(0.25 * i, std::span<const double>(&value, 1));
        }
        const ChartPanels panels = recorder.Panels();
        const ChartCurve &curve = panels.panels[0].curves[0];
        ASSERT_LE(panels.t.size(), 9u); // the capacity, and one partial block
        ASSERT_EQ(curve.value.size(), panels.t.size());
        EXPECT_EQ(panels.t.size(),
                  static_cast<std::size_t>((steps + panels.stride - 1) / panels.stride));
        for (std::size_t k = 0; k < panels.t.size(); ++k) {
            const int step = static_cast<int>(k) * static_cast<int>(panels.stride);
            EXPECT_EQ(panels.t[k], 0.25 * step);
            EXPECT_EQ(curve.value[k], valueOf(step));
            double low = valueOf(step), high = low;
            for (int i = step; i < std::min(steps, step + static_cast<int>(panels.stride)); ++i) {
                low = std::min(low, valueOf(i));
                high = std::max(high, valueOf(i));
            }
            EXPECT_EQ(curve.low[k], low) << k;
            EXPECT_EQ(curve.high[k], high) << k;
        }
    }
}

// Catches a nearest step that is the one before or after instead of the closer one, or an index
// outside the store for a time outside the run.
TEST(ChartPanels, NearestSampleIsTheClosestKeptStep) {
    ChartPanels panels;
    panels.t = {0, 1, 2, 4};
    struct Case {
        double t;
        std::size_t index;
    };
    for (const Case c : {Case{-3, 0}, {0.4, 0}, {0.6, 1}, {2.9, 2}, {3.1, 3}, {99, 3}})
        EXPECT_EQ(panels.NearestSample(c.t), c.index) << c.t;
    EXPECT_EQ(ChartPanels().NearestSample(1), 0u);
}
