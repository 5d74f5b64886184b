// The motor group's picture: the bus voltage and every group's speed over time, per unit.
#pragma once

#include "analysis_picture.h"
#include "group_study.h"

#include <string>
#include <vector>

// Collects a run's samples for the picture, at most MaxPoints per curve (every k-th step).
class GroupPictureSamples {
public:
    GroupPictureSamples(double Tmax, double h, std::size_t groups);
    void Add(const GroupSample &s);
    const ChartSeries &Voltage() const { return voltage_; }
    const std::vector<ChartSeries> &Speeds() const { return speeds_; }

private:
    long every_ = 1, step_ = 0;
    ChartSeries voltage_;
    std::vector<ChartSeries> speeds_;
};

AnalysisPicture GroupPicture(const GroupPictureSamples &samples,
                             const std::vector<std::string> &names);
