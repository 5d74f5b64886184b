/*
 * A tool window holding one StackedChart edge to edge; Show passes the run's panels straight
 * through, and the chart does the drawing.
 */
#include "results_chart/results_chart_window.h"

#include "results_chart/stacked_chart.h"
#include "run/results_chart_texts.h"
#include "shared/qt_text.h"

#include <QVBoxLayout>

ResultsChartWindow::ResultsChartWindow(char separator)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      chart_(new StackedChart(separator)) {
    setObjectName("ResultsChartWindow");
    setWindowTitle(Q(results_chart_texts::WindowTitle));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding to the layout reparents the chart to this window, which then deletes it with itself.
    layout->addWidget(chart_);
    resize(900, 780);
}

void ResultsChartWindow::Show(ChartPanels panels) {
    chart_->Show(std::move(panels));
}
