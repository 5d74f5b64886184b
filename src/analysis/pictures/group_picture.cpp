/*
 * Keeps each group's speed in a one-panel ChartRecorder bounded to KeptSteps steps, and reads it
 * back as series thinned by ColumnExtremes over the kept time span.
 */
#include "pictures/group_picture.h"

namespace {

constexpr int MaxPoints = 4000;
// Kept steps enough for MaxPoints points drawn from every time column's extremes.
constexpr std::size_t KeptSteps = 4 * MaxPoints;

ChartPanels SpeedLayout(std::size_t groups) {
    ChartPanels layout;
    // One empty curve per group, in the order the samples list their speeds.
    layout.panels = {{ChartQuantity::Speed, std::vector<ChartCurve>(groups)}};
    return layout;
}

} // namespace

GroupPictureSamples::GroupPictureSamples(double, double, std::size_t groups)
    : recorder_(SpeedLayout(groups), KeptSteps) {}

void GroupPictureSamples::Add(const GroupSample &s) {
    recorder_.Add(s.t, s.speed);
}

std::vector<ChartSeries> GroupPictureSamples::Speeds() const {
    const ChartPanels kept = recorder_.Panels();
    std::vector<ChartSeries> speeds;
    for (const ChartCurve &curve : kept.panels[0].curves) {
        ChartSeries &series = speeds.emplace_back();
        // With nothing kept each group still gets an empty series, so the result's index k stays
        // group k's.
        if (kept.t.empty())
            continue;
        for (const PanelPoint &p :
             ColumnExtremes(kept.t, curve, kept.t.front(), kept.t.back(), MaxPoints / 2))
            series.push_back({p.t, p.value});
    }
    return speeds;
}
