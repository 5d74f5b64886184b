#include "characteristic_window.h"

#include "qt_text.h"
#include "result_table.h"
#include "window_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using namespace window_texts;

// The curve's points of one quantity against the speed.
ChartSeries CurveOf(const std::vector<CurvePoint> &curve, double CurvePoint::*value) {
    ChartSeries series;
    series.reserve(curve.size());
    for (const CurvePoint &p : curve)
        series.push_back({p.speed, p.*value});
    return series;
}

} // namespace

CharacteristicWindow::CharacteristicWindow(const CharacteristicResult &result, char separator)
    : ChartWindow(Q(CharacteristicTitle), Q(CharacteristicFile), separator), result_(result) {
    BuildTexts();
    BuildChart();
    Arrange(900, 470);
}

void CharacteristicWindow::BuildTexts() {
    report_ = ShowReport(Top(), CharacteristicReport(result_.characteristic, Separator()), 9);
    if (!result_.trajectoryFailure.empty())
        Top()->addWidget(WrappedLabel(Q(TrajectoryOverflow) +
                                      QString::fromStdString(result_.trajectoryFailure)));
}

void CharacteristicWindow::BuildChart() {
    SetAxes({Q(SymbolSpeed), Q(UnitPerUnit), Q(SpeedAxisTitle)},
            {Q(TorqueAxisSymbol), Q(UnitPerUnit), {}});
    const Characteristic &c = result_.characteristic;
    // The start-up first, thin and grey, so the steady curves stay readable over it.
    ChartSeries trajectory;
    trajectory.reserve(result_.trajectory.size());
    for (const TrajectoryPoint &p : result_.trajectory)
        trajectory.push_back({p.speed, p.Me});
    if (!trajectory.empty())
        AddCurve(Q(CurveTrajectory), trajectory, QColor(140, 140, 140), 1);
    AddCurve(Q(CurveCurrent), CurveOf(result_.curve, &CurvePoint::Is), QColor(0, 140, 0), 2);
    AddCurve(Q(CurveLoad), CurveOf(result_.curve, &CurvePoint::M_load), QColor(220, 0, 0), 2);
    AddCurve(Q(CurveTorque), CurveOf(result_.curve, &CurvePoint::Me), QColor(0, 0, 220), 2.5);

    AddMark(Q(MarkBreakdown), QPointF(1 - c.s_k, c.Me_max), QColor(255, 215, 0),
            QScatterSeries::MarkerShapeRotatedRectangle);
    AddMark(Q(MarkStarting), QPointF(0, c.Me_start), QColor(0, 200, 255),
            QScatterSeries::MarkerShapeTriangle);
    if (c.operating_point)
        AddMark(Q(MarkOperating), QPointF(1 - c.operating_point->slip, c.operating_point->Me),
                QColor(255, 0, 255), QScatterSeries::MarkerShapeCircle);
    const double low = result_.curve.empty() ? 0 : result_.curve.front().speed;
    const double high = result_.curve.empty() ? 1 : result_.curve.back().speed;
    FitAxes(low, high);
    LegendAtRight();
}
