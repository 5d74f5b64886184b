/*
 * Shows a step-check result: the report above with an accept button, and the chart below. The
 * button emits AcceptN with the recommended N. A change of units redraws only the chart.
 */
#include "analyses/step_check_window.h"

#include "analyses/analysis_chart_texts.h"
#include "analyses/report_view.h"
#include "pictures/step_check_picture.h"
#include "shared/qt_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace window_texts;

StepCheckWindow::StepCheckWindow(const StepCheckResult &result, char separator)
    : ChartWindow(Q(StepCheckTitle), Q(StepCheckFile), separator), result_(result) {
    BuildReport();
    BuildChart();
    Arrange(860, 420);
}

void StepCheckWindow::BuildReport() {
    // Tables in this report show three rows before scrolling.
    report_ = ShowReport(Top(), StepCheckReport(result_.check, result_.slip, Separator()), 3);
    const StepCheck &check = result_.check;
    accept_ = new QPushButton(Q(AcceptNCaption).arg(check.recommendedN.value_or(check.N)));
    // The caption falls back to check.N when no N was recommended, but in that case the button
    // stays hidden.
    accept_->setVisible(!check.sufficient && check.recommendedN.has_value());
    connect(accept_, &QPushButton::clicked, this, [this] {
        // Checked again at click time, so nothing is emitted without a recommended N.
        if (result_.check.recommendedN)
            emit AcceptN(*result_.check.recommendedN);
    });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(accept_);
    buttons->addStretch(1);
    Top()->addLayout(buttons);
}

void StepCheckWindow::BuildChart() {
    ShowPicture(InUnits(StepCheckPicture(result_)));
}
