// The charts of a group's run: the bus voltage with the residual voltage's 0,25 level, and each
// group's speed, over time, with the analysis windows' readout, zoom, legend, save and print.
#pragma once

#include "analysis_picture.h"
#include "chart_window.h"

class GroupChartWindow : public ChartWindow {
    Q_OBJECT
public:
    GroupChartWindow(const AnalysisPicture &picture, char separator);
};
