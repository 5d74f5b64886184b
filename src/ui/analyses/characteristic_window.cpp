#include "characteristic_window.h"

#include "qt_text.h"
#include "result_table.h"
#include "window_texts.h"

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
    report_ = ShowReport(Top(), CharacteristicReport(result_.characteristic, Separator()), 9);
    if (!result_.trajectoryFailure.empty())
        Top()->addWidget(WrappedLabel(Q(TrajectoryOverflow) +
                                      QString::fromStdString(result_.trajectoryFailure)));
}

void CharacteristicWindow::BuildChart() {
    ShowPicture(CharacteristicPicture(result_, Separator()));
}
