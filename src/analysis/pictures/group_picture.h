// Each group's speed over a run, for the critical outage's window: kept in the results chart's
// store (chart_panels.h), so a long run keeps its every dip within a bounded number of points.
#pragma once

#include "chart_panels.h"
#include "group/group_study.h"
#include "pictures/analysis_picture.h"

#include <vector>

class GroupPictureSamples {
public:
    // The run's span and step no longer size anything: the store bounds itself.
    GroupPictureSamples(double Tmax, double h, std::size_t groups);
    void Add(const GroupSample &s);
    // Each group's speed, at most about MaxPoints points a curve.
    std::vector<ChartSeries> Speeds() const;

private:
    ChartRecorder recorder_;
};
