#include "analyses/characteristic_window.h"

#include "analyses/analysis_chart_texts.h"
#include "analyses/result_table.h"
#include "shared/qt_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace window_texts;

CharacteristicWindow::CharacteristicWindow(const CharacteristicResult &result, char separator)
    : ChartWindow(Q(CharacteristicTitle), Q(CharacteristicFile), separator), result_(result) {
    BuildTexts();
    BuildChart();
    Arrange(900, 470);
}

void CharacteristicWindow::BuildTexts() {
    reportBox_ = new QWidget;
    auto *box = new QVBoxLayout(reportBox_);
    box->setContentsMargins(0, 0, 0, 0);
    Top()->addWidget(reportBox_);
    BuildReport();
    if (!result_.trajectoryFailure.empty())
        Top()->addWidget(WrappedLabel(Q(TrajectoryOverflow) +
                                      QString::fromStdString(result_.trajectoryFailure)));
}

// The report as the command line gives it, with its values in N·m, A and rpm too in physical
// units (as --si has it).
void CharacteristicWindow::BuildReport() {
    for (QWidget *shown : reportBox_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete shown;
    const std::optional<Bases> si = Physical() ? MotorBases() : std::nullopt;
    report_ = ShowReport(static_cast<QVBoxLayout *>(reportBox_->layout()),
                         CharacteristicReport(result_.characteristic, Separator(), si), 9);
    // Shown at once, not only when the event loop next runs, as the window's own were.
    for (QWidget *shown : reportBox_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        shown->show();
}

// In physical units the characteristic's own picture on the bases: the current on a scale of
// its own at the right.
void CharacteristicWindow::BuildChart() {
    ShowPicture(Physical() ? CharacteristicPicture(result_, Separator(), MotorBases())
                           : CharacteristicPicture(result_, Separator()));
}

void CharacteristicWindow::ShowUnits() {
    BuildReport();
    BuildChart();
}
