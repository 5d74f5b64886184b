#include "self_start_window.h"

#include "number_format.h"
#include "qt_text.h"
#include "result_table.h"
#include "run_metrics.h"
#include "window_texts.h"

#include <QLabel>
#include <QVBoxLayout>

#include <numbers>

namespace {

using namespace window_texts;

} // namespace

SelfStartWindow::SelfStartWindow(const SelfStartResult &result, char separator)
    : ChartWindow(Q(SelfStartTitle), Q(SelfStartFile), separator), result_(result) {
    BuildTexts();
    BuildChart();
    Arrange(960, 430);
}

void SelfStartWindow::BuildTexts() {
    report_ = ShowReport(Top(), SelfStartReport(result_.search, Separator()));
    Probes()->SortBy(0);
}

void SelfStartWindow::BuildChart() {
    SetAxes({Q(AxisTime), Q(UnitRadians), {}}, {Q(SymbolSpeed), Q(UnitPerUnit), {}});
    // The one that recovers broad, the one that does not thin over it: they part only at the
    // end.
    double end = 0;
    if (result_.recovering && !result_.recoveringSpeed.empty()) {
        AddCurve(Q(CurveRecovering).arg(Number(result_.recovering->outage, 1)),
                 result_.recoveringSpeed, QColor(0, 170, 0), 3);
        end = std::max(end, result_.recoveringSpeed.back().x);
    }
    if (result_.failing && !result_.failingSpeed.empty()) {
        AddCurve(Q(CurveFailing).arg(Number(result_.failing->outage, 1)), result_.failingSpeed,
                 QColor(210, 0, 0), 1.2);
        end = std::max(end, result_.failingSpeed.back().x);
    }
    const OutageProbe *any = result_.recovering ? &*result_.recovering
                             : result_.failing  ? &*result_.failing
                                                : nullptr;
    if (any && end > 0) {
        const double level = RecoveryShare * any->speedBefore;
        AddCurve(Q(CurveRecoveryLevel), {{0, level}, {end, level}}, QColor(90, 90, 90), 1,
                 Qt::DashLine);
    }
    FitAxes(0, end);
}
