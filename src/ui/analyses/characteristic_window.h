// "Механическая характеристика": the steady torque and current against the speed, the load
// line, and over them the start-up as the run computes it (its torque against its speed at
// every stored sample); the breakdown, starting and operating points marked; a small table of
// the characteristic's numbers and a line that says whether the motor starts.
#pragma once

#include "analyses/chart_window.h"
#include "analyses/report_view.h"

class QLabel;
class ResultTable;

class CharacteristicWindow : public ChartWindow {
    Q_OBJECT
public:
    CharacteristicWindow(const CharacteristicResult &result, char separator);

    const CharacteristicResult &Result() const { return result_; }
    ResultTable *Numbers() const { return report_.tables.front(); }
    QLabel *StartLine() const { return report_.outcome; }
    const ReportWidgets &Report() const { return report_; }

protected:
    // The chart and the table of numbers in the units chosen.
    void ShowUnits() override;

private:
    void BuildTexts();
    void BuildReport();
    void BuildChart();

    CharacteristicResult result_;
    QWidget *reportBox_ = nullptr;
    ReportWidgets report_;
};
