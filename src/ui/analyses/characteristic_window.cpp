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
    const Characteristic &c = result_.characteristic;
    Top()->addWidget(WrappedLabel(Q(CharacteristicNote)));

    struct Row {
        std::string_view name;
        QString value;
    };
    std::vector<Row> rows = {
        {RowBreakdownSlip, Number(c.s_k, 4)},
        {RowBreakdownTorque, Number(c.Me_max, 4)},
        {RowStartingTorque, Number(c.Me_start, 4)},
        {RowStartingCurrent, Number(c.Is_start, 4)},
    };
    if (c.operating_point) {
        const OperatingPoint &op = *c.operating_point;
        rows.push_back({RowOperatingSlip, Number(op.slip, 4)});
        rows.push_back({RowOperatingSpeed, Number(1 - op.slip, 4)});
        rows.push_back({RowOperatingTorque, Number(op.Me, 4)});
        rows.push_back({RowOperatingCurrent, Number(op.Is, 4)});
    } else {
        rows.push_back({NoOperatingPoint, Q(NoOperatingPointValue)});
    }
    table_ = new ResultTable({Q(ValueColumns[0]), Q(ValueColumns[1])}, int(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        table_->SetCell(int(i), 0, Q(rows[i].name));
        table_->SetCell(int(i), 1, rows[i].value);
    }
    table_->FitHeight(int(rows.size()));

    auto *beside = new QVBoxLayout;
    start_ = WrappedLabel(c.starts ? Q(MotorStarts)
                                   : Q(MotorStalls).arg(Number(c.stall_speed.value_or(0), 4)));
    QFont bold = start_->font();
    bold.setBold(true);
    start_->setFont(bold);
    start_->setStyleSheet(c.starts ? "color: #006400;" : "color: #b00000;");
    beside->addWidget(start_);
    if (!result_.trajectoryFailure.empty())
        beside->addWidget(WrappedLabel(Q(TrajectoryOverflow) +
                                       QString::fromStdString(result_.trajectoryFailure)));
    beside->addStretch(1);

    auto *row = new QHBoxLayout;
    row->addWidget(table_, 0, Qt::AlignTop);
    row->addSpacing(12);
    row->addLayout(beside, 1);
    Top()->addLayout(row);
}

void CharacteristicWindow::BuildChart() {
    ShowPicture(CharacteristicPicture(result_, Separator()));
}
