/*
 * Shows a group run's picture in an analysis chart window, at first 960 wide with a 520-high
 * chart.
 */
#include "group_chart_window.h"

#include "group_window_texts.h"
#include "qt_text.h"

namespace gw = group_window_texts;

GroupChartWindow::GroupChartWindow(const AnalysisPicture &picture, char separator)
    : ChartWindow(Q(gw::ChartTitle), Q(gw::ChartFile), separator) {
    ShowPicture(picture);
    Arrange(960, 520);
}
