#include "step_check_window.h"

#include "qt_text.h"
#include "report_view.h"
#include "window_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using namespace window_texts;

std::string_view SymbolOf(ComparedQuantity q, bool slip) {
    switch (q) {
    case ComparedQuantity::Speed:
        return slip ? SymbolSlip : SymbolSpeed;
    case ComparedQuantity::Me:
        return SymbolTorque;
    case ComparedQuantity::Is:
        break;
    }
    return SymbolCurrent;
}

} // namespace

StepCheckWindow::StepCheckWindow(const StepCheckResult &result, char separator)
    : ChartWindow(Q(StepCheckTitle), Q(StepCheckFile), separator), result_(result) {
    BuildReport();
    BuildChart();
    Arrange(860, 420);
}

void StepCheckWindow::BuildReport() {
    report_ = ShowReport(Top(), StepCheckReport(result_.check, result_.slip, Separator()), 3);
    const StepCheck &check = result_.check;
    accept_ = new QPushButton(Q(AcceptNCaption).arg(check.recommendedN.value_or(check.N)));
    accept_->setVisible(!check.sufficient && check.recommendedN.has_value());
    connect(accept_, &QPushButton::clicked, this, [this] {
        if (result_.check.recommendedN)
            emit AcceptN(*result_.check.recommendedN);
    });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(accept_);
    buttons->addStretch(1);
    Top()->addLayout(buttons);
}

void StepCheckWindow::BuildChart() {
    SetAxes({Q(AxisTime), Q(UnitRadians), {}},
            {Q(SymbolOf(result_.shown, result_.slip)), Q(UnitPerUnit), {}});
    const StepCheck &check = result_.check;
    const int finerN = check.comparisons.empty() ? 2 * check.N : check.comparisons.front().finerN;
    // The coarser run broad and light, the finer one thin over it: where they part, both show.
    AddCurve(Q(RunWithN).arg(check.N), result_.coarse, QColor(240, 140, 40), 3);
    AddCurve(Q(RunWithN).arg(finerN), result_.fine, QColor(0, 0, 190), 1.2);
    const double end = std::max(result_.coarse.empty() ? 0 : result_.coarse.back().x,
                                result_.fine.empty() ? 0 : result_.fine.back().x);
    FitAxes(0, end);
}
