// "Проверка шага": the run at N against the run at 2N. The window shows where the interruption
// landed on the run's grid, the largest difference of the speed (the slip in U,V axes), the
// torque and the current with where it came and the quantity's range, the verdict and the
// refinement, and a chart of the quantity that differs most at N and 2N overlaid. "Принять
// N = …" writes the recommended N into the main window's step field.
#pragma once

#include "analyses/chart_window.h"
#include "analyses/report_view.h"

class QLabel;
class QPushButton;
class ResultTable;

class StepCheckWindow : public ChartWindow {
    Q_OBJECT
public:
    StepCheckWindow(const StepCheckResult &result, char separator);

    const StepCheckResult &Result() const { return result_; }
    ResultTable *Differences() const { return report_.tables.front(); }
    QLabel *VerdictLabel() const { return report_.outcome; }
    const ReportWidgets &Report() const { return report_; }
    // Hidden when the step is sufficient or no N was found.
    QPushButton *AcceptButton() const { return accept_; }

signals:
    // "Принять N = …": the N to write into the step field.
    void AcceptN(int N);

protected:
    void ShowUnits() override { BuildChart(); }

private:
    void BuildReport();
    void BuildChart();

    StepCheckResult result_;
    ReportWidgets report_;
    QPushButton *accept_ = nullptr;
};
