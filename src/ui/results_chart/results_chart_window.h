// Анализ ▸ Графики расчета: the last run's stacked chart in a tool window of its own, beside
// the main window like the analyses' windows.
#pragma once

#include <QWidget>

class StackedChart;
struct ChartPanels;

class ResultsChartWindow : public QWidget {
    Q_OBJECT
public:
    explicit ResultsChartWindow(char separator);

    StackedChart &Chart() const { return *chart_; }
    // The run to show, the whole run in view.
    void Show(ChartPanels panels);

private:
    StackedChart *chart_;
};
