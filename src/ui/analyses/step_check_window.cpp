#include "step_check_window.h"

#include "number_format.h"
#include "qt_text.h"
#include "result_table.h"
#include "step_check_picture.h"
#include "window_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using namespace window_texts;

QString Percent(const QuantityDifference &d, char separator) {
    const double share = ShareOfRange(d);
    return std::isfinite(share) ? Q(FormatFixed(100 * share, 2, separator)) : QStringLiteral("∞");
}

// A time or a length the user typed, as short as it reads back.
QString Typed(double value, char separator) {
    return Q(SweepText(value, separator));
}

struct QuantityWords {
    std::string_view row, symbol;
};

QuantityWords WordsOf(ComparedQuantity q, bool slip) {
    switch (q) {
    case ComparedQuantity::Speed:
        return slip ? QuantityWords{RowSlip, SymbolSlip} : QuantityWords{RowSpeed, SymbolSpeed};
    case ComparedQuantity::Me:
        return {RowTorque, SymbolTorque};
    case ComparedQuantity::Is:
        break;
    }
    return {RowCurrent, SymbolCurrent};
}

} // namespace

StepCheckWindow::StepCheckWindow(const StepCheckResult &result, char separator)
    : ChartWindow(Q(StepCheckTitle), Q(StepCheckFile), separator), result_(result) {
    BuildTexts();
    BuildTable();
    BuildChart();
    Arrange(860, 420);
}

void StepCheckWindow::BuildTexts() {
    const StepCheck &check = result_.check;
    const char sep = Separator();
    const int finerN = check.comparisons.empty() ? 2 * check.N : check.comparisons.front().finerN;
    Top()->addWidget(
        WrappedLabel(Q(StepCheckRuns).arg(check.N).arg(Number(check.h, 4)).arg(finerN)));
    if (check.interruption)
        Top()->addWidget(WrappedLabel(Q(InterruptionLanded)
                                          .arg(Number(check.interruption->start, 4),
                                               Number(check.interruption->end, 4),
                                               Typed(check.T1, sep), Typed(check.T2, sep))));
    else
        Top()->addWidget(
            WrappedLabel(Q(InterruptionMissed).arg(Typed(check.T1, sep), Typed(check.T2, sep))));
}

void StepCheckWindow::BuildTable() {
    const StepCheck &check = result_.check;
    const char sep = Separator();
    QStringList headings;
    for (std::string_view heading : DifferenceColumns)
        headings << Q(heading);
    table_ = new ResultTable(headings, 3);
    ResultTable *table = table_;
    if (!check.comparisons.empty()) {
        const StepComparison &first = check.comparisons.front();
        int row = 0;
        for (ComparedQuantity q :
             {ComparedQuantity::Speed, ComparedQuantity::Me, ComparedQuantity::Is}) {
            const QuantityDifference &d = DifferenceOf(first, q);
            table->SetCell(row, 0, Q(WordsOf(q, result_.slip).row));
            table->SetCell(row, 1, Number(d.max, 4), d.max);
            table->SetCell(row, 2, Number(d.t, 4), d.t);
            table->SetCell(row, 3, Number(d.range, 4), d.range);
            table->SetCell(row, 4, Percent(d, sep), ShareOfRange(d));
            ++row;
        }
    }
    table->FitHeight(3);
    Top()->addWidget(table, 0, Qt::AlignLeft);

    verdict_ = WrappedLabel(Q(check.sufficient ? StepSufficientLine : StepTooCoarseLine));
    QFont bold = verdict_->font();
    bold.setBold(true);
    verdict_->setFont(bold);
    verdict_->setStyleSheet(check.sufficient ? "color: #006400;" : "color: #b00000;");
    Top()->addWidget(verdict_);

    if (!check.sufficient) {
        QStringList steps;
        for (const StepComparison &c : check.comparisons) {
            const QuantityDifference &d = DifferenceOf(c, LargestShare(c));
            steps << Q(RefinementStep).arg(c.N).arg(c.finerN).arg(Percent(d, sep));
        }
        QString line = Q(Refinement) + steps.join("; ") + ". ";
        if (check.recommendedN)
            line += Q(RecommendedLine).arg(*check.recommendedN);
        else
            line += Q(check.end == RefinementEnd::NLimit ? NoNLimit : NoNBudget);
        Top()->addWidget(WrappedLabel(line));
    }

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
    ShowPicture(StepCheckPicture(result_));
}
