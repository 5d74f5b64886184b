/*
 * Builds the self-start result window from one search result. The constructor runs three builders
 * in order: a large headline and a detail text saying what the outage search found, then a table
 * of every probed outage, then a chart of rotor speed against time. The chart holds the recovering
 * and failing probes' speeds and a dashed recovery level. The texts and the table are added to
 * Top() in that order.
 */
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

// The angular frequency of a 50 Hz network. Dividing radians by it gives seconds, e.g. 314.16 rad
// → 1.00 s.
constexpr double RadiansPerSecond = 2 * std::numbers::pi * 50;

} // namespace

SelfStartWindow::SelfStartWindow(const SelfStartResult &result, char separator)
    : ChartWindow(Q(SelfStartTitle), Q(SelfStartFile), separator), result_(result) {
    // BuildTexts runs before BuildTable, so the headline and detail sit above the probe table in
    // Top().
    BuildTexts();
    BuildTable();
    BuildChart();
    Arrange(960, 430);
}

QString SelfStartWindow::Seconds(double radians) const {
    return Number(radians / RadiansPerSecond, 2) + Q(SecondsAt50Hz);
}

void SelfStartWindow::BuildTexts() {
    const SelfStart &s = result_.search;
    QString headline, detail;
    switch (s.finding) {
    case SelfStartFinding::Bracketed:
        // This case dereferences both critical_outage and first_failing_outage, so a Bracketed
        // search must set both. The critical outage is shown both in radians and, through Seconds,
        // in seconds at 50 Hz.
        headline =
            Q(CriticalOutage).arg(Number(*s.critical_outage, 1), Seconds(*s.critical_outage));
        detail = Q(FirstFailing).arg(Number(*s.first_failing_outage, 1), Number(s.h, 4));
        break;
    case SelfStartFinding::FailsWithoutOutage:
        headline = Q(FailsWithoutOutage);
        detail = Q(NoCriticalOutage);
        break;
    case SelfStartFinding::RecoversAtMaximum:
        headline = Q(RecoversAtMaximum).arg(Number(s.maxOutage, 1));
        detail = Q(CriticalBeyondMaximum);
        break;
    }
    headline_ = WrappedLabel(headline);
    QFont large = headline_->font();
    // The headline is 1.6 times the label's default size and bold, e.g. 9 pt → 14.4 pt.
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    headline_->setFont(large);
    Top()->addWidget(headline_);
    Top()->addWidget(WrappedLabel(detail + " " + Q(SearchAssumption)));
}

void SelfStartWindow::BuildTable() {
    const SelfStart &s = result_.search;
    QStringList headings;
    for (std::string_view heading : ProbeColumns)
        headings << Q(heading);
    // One row per probe, with the column headings taken from ProbeColumns.
    table_ = new ResultTable(headings, int(s.probes.size()));
    for (int row = 0; row < int(s.probes.size()); ++row) {
        const OutageProbe &p = s.probes[std::size_t(row)];
        table_->SetCell(row, 0, Number(p.outage, 4), p.outage);
        table_->SetCell(row, 1, Q(p.recovered ? Yes : No));
        table_->SetCell(row, 2, Number(p.min_speed, 4), p.min_speed);
        // A probe that never recovered shows a dash in place of a recovery time.
        table_->SetCell(row, 3, p.recovery_time ? Number(*p.recovery_time, 4) : QString("—"),
                        p.recovery_time);
        table_->SetCell(row, 4, Number(p.peak_Me_after_reclosing, 4), p.peak_Me_after_reclosing);
        table_->SetCell(row, 5, Number(p.peak_Is_after_reclosing, 4), p.peak_Is_after_reclosing);
    }
    // Rows are sorted by the outage column, whatever order the search probed them in.
    table_->SortBy(0);
    table_->FitHeight(6);
    Top()->addWidget(table_, 0, Qt::AlignLeft);
}

void SelfStartWindow::BuildChart() {
    SetAxes({Q(AxisTime), Q(UnitRadians), {}}, {Q(SymbolSpeed), Q(UnitPerUnit), {}});
    // The one that recovers broad, the one that does not thin over it: they part only at the
    // end.
    double end = 0;
    // A probe whose speed series is empty draws no curve and leaves end unchanged.
    if (result_.recovering && !result_.recoveringSpeed.empty()) {
        AddCurve(Q(CurveRecovering).arg(Number(result_.recovering->outage, 1)),
                 result_.recoveringSpeed, QColor(0, 170, 0), 3);
        // end becomes the later of the two curves' last times, so the level line and the axes span
        // both curves.
        end = std::max(end, result_.recoveringSpeed.back().x);
    }
    if (result_.failing && !result_.failingSpeed.empty()) {
        AddCurve(Q(CurveFailing).arg(Number(result_.failing->outage, 1)), result_.failingSpeed,
                 QColor(210, 0, 0), 1.2);
        end = std::max(end, result_.failingSpeed.back().x);
    }
    // The recovery level uses the recovering probe's speed before the outage when there is one,
    // else the failing probe's.
    const OutageProbe *any = result_.recovering ? &*result_.recovering
                             : result_.failing  ? &*result_.failing
                                                : nullptr;
    // When neither curve has points, end stays 0 and the level line is skipped; FitAxes then gets
    // the range 0 to 0.
    if (any && end > 0) {
        const double level = RecoveryShare * any->speedBefore;
        AddCurve(Q(CurveRecoveryLevel), {{0, level}, {end, level}}, QColor(90, 90, 90), 1,
                 Qt::DashLine);
    }
    FitAxes(0, end);
}
