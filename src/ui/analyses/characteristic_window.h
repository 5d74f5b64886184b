// "Механическая характеристика": the steady torque and current against the speed, the load
// line, and over them the start-up as the run computes it (its torque against its speed at
// every stored sample); the breakdown, starting and operating points marked; a small table of
// the characteristic's numbers and a line that says whether the motor starts.
#pragma once

#include "chart_window.h"
#include "report_view.h"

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

private:
    void BuildTexts();
    void BuildChart();

    CharacteristicResult result_;
    ReportWidgets report_;
};
