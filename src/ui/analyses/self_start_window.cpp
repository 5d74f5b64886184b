/*
 * Shows a self-start result. The constructor builds the report, then the chart, then arranges the
 * window. The probe table starts sorted by its first column. A change of units redraws only the
 * chart.
 */
#include "analyses/self_start_window.h"

#include "analyses/analysis_chart_texts.h"
#include "analyses/result_table.h"
#include "numbers/number_format.h"
#include "pictures/self_start_picture.h"
#include "shared/qt_text.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace window_texts;

SelfStartWindow::SelfStartWindow(const SelfStartResult &result, char separator)
    : ChartWindow(Q(SelfStartTitle), Q(SelfStartFile), separator), result_(result) {
    BuildTexts();
    BuildChart();
    Arrange(960, 430);
}

void SelfStartWindow::BuildTexts() {
    report_ = ShowReport(Top(), SelfStartReport(result_.search, Separator(), result_.bases));
    // The probes are the report's first table. Sorting here also turns on click-sorting at once.
    Probes()->SortBy(0);
}

void SelfStartWindow::BuildChart() {
    ShowPicture(InUnits(SelfStartPicture(result_, Separator())));
}
