/*
 * Turns an AnalysisReport into widgets added to the given layout in the report's order. Each item
 * becomes either a ResultTable or a styled QLabel. The returned ReportWidgets keeps pointers to
 * both kinds and to the first non-plain line. LineLabel styles a line by its tone. TableOf copies
 * the headings and cells, turning a NaN value into no sort key.
 */
#include "analyses/report_view.h"

#include "analyses/result_table.h"
#include "shared/qt_text.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A Plain line comes back unstyled. Every other tone is bold, Headline is also 1.4 times the point
// size, and only Good and Bad get a colour.
QLabel *LineLabel(const ReportItem &item) {
    auto *label = new QLabel(Q(item.line));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (item.tone == ReportTone::Plain)
        return label;
    QFont font = label->font();
    font.setBold(true);
    if (item.tone == ReportTone::Headline)
        font.setPointSizeF(font.pointSizeF() * 1.4);
    label->setFont(font);
    if (item.tone == ReportTone::Good)
        label->setStyleSheet("color: #006400;");
    else if (item.tone == ReportTone::Bad)
        label->setStyleSheet("color: #b00000;");
    return label;
}

ResultTable *TableOf(const ReportTable &table, int visibleRows) {
    QStringList headings;
    for (const std::string &heading : table.headings)
        headings << Q(heading);
    auto *shown = new ResultTable(headings, int(table.rows.size()));
    for (int row = 0; row < int(table.rows.size()); ++row) {
        const auto &cells = table.rows[std::size_t(row)];
        for (int column = 0; column < int(cells.size()); ++column) {
            const ReportCell &cell = cells[std::size_t(column)];
            // A NaN value means the cell holds no number. Passing none makes the cell compare as
            // text when sorted.
            shown->SetCell(row, column, Q(cell.text),
                           std::isnan(cell.value) ? std::nullopt : std::optional(cell.value));
        }
    }
    // Must come after every cell is set, because it sizes the table to its filled columns and
    // rows.
    shown->FitHeight(visibleRows);
    return shown;
}

} // namespace

std::vector<std::string> ReportWidgets::LineTexts() const {
    std::vector<std::string> texts;
    for (const QLabel *label : lines)
        texts.push_back(label->text().toStdString());
    return texts;
}

ReportWidgets ShowReport(QVBoxLayout *layout, const AnalysisReport &report, int visibleRows) {
    ReportWidgets shown;
    for (const ReportItem &item : report.items) {
        if (item.IsTable()) {
            shown.tables.push_back(TableOf(item.table, visibleRows));
            // Left alignment keeps the table at the narrow width FitHeight allows instead of
            // centring it in the row.
            layout->addWidget(shown.tables.back(), 0, Qt::AlignLeft);
            continue;
        }
        shown.lines.push_back(LineLabel(item));
        // Only the first non-plain line becomes the outcome; tables are never considered.
        if (!shown.outcome && item.tone != ReportTone::Plain)
            shown.outcome = shown.lines.back();
        layout->addWidget(shown.lines.back());
    }
    return shown;
}
