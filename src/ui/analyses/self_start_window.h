// "Самозапуск": the critical outage in large text (or why there is none), the probes the
// search made as a table, and the speed of the longest outage that recovers and of the
// shortest that does not, against the time, with the level recovery must reach.
#pragma once

#include "chart_window.h"

class QLabel;
class ResultTable;

class SelfStartWindow : public ChartWindow {
    Q_OBJECT
public:
    SelfStartWindow(const SelfStartResult &result, char separator);

    const SelfStartResult &Result() const { return result_; }
    QLabel *Headline() const { return headline_; }
    ResultTable *Probes() const { return table_; }

private:
    void BuildTexts();
    void BuildTable();
    void BuildChart();
    QString Seconds(double radians) const;

    SelfStartResult result_;
    QLabel *headline_ = nullptr;
    ResultTable *table_ = nullptr;
};
