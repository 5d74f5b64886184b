// "Самозапуск": the critical outage in large text (or why there is none), the probes the
// search made as a table, and the speed of the longest outage that recovers and of the
// shortest that does not, against the time, with the level recovery must reach.
#pragma once

#include "analyses/chart_window.h"
#include "analyses/report_view.h"

class QLabel;
class ResultTable;

class SelfStartWindow : public ChartWindow {
    Q_OBJECT
public:
    SelfStartWindow(const SelfStartResult &result, char separator);

    const SelfStartResult &Result() const { return result_; }
    QLabel *Headline() const { return report_.outcome; }
    ResultTable *Probes() const { return report_.tables.front(); }
    const ReportWidgets &Report() const { return report_; }

protected:
    void ShowUnits() override { BuildChart(); }

private:
    void BuildTexts();
    void BuildChart();

    SelfStartResult result_;
    ReportWidgets report_;
};
