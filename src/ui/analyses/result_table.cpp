#include "analyses/result_table.h"

#include "analyses/analysis_chart_texts.h"
#include "shared/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include <cmath>
#include <limits>
#include <map>

namespace {

// Sorts by the number it holds, an empty cell after every number.
class SortedItem : public QTableWidgetItem {
public:
    SortedItem(const QString &text, std::optional<double> key)
        : QTableWidgetItem(text),
          key_(key && !std::isnan(*key) ? *key : std::numeric_limits<double>::infinity()),
          numeric_(key.has_value()) {}
    bool operator<(const QTableWidgetItem &other) const override {
        const auto *sorted = dynamic_cast<const SortedItem *>(&other);
        if (sorted && numeric_ && sorted->numeric_)
            return key_ < sorted->key_;
        return QTableWidgetItem::operator<(other);
    }

private:
    double key_;
    bool numeric_;
};

} // namespace

ResultTable::ResultTable(const QStringList &headings, int rows, QWidget *parent)
    : QTableWidget(rows, static_cast<int>(headings.size()), parent) {
    setHorizontalHeaderLabels(headings);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    setAlternatingRowColors(true);
    // Sorting starts with the first click on a heading: until then the rows keep their order.
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (!isSortingEnabled())
            SortBy(column);
    });
}

void ResultTable::SortBy(int column) {
    horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
    setSortingEnabled(true);
}

void ResultTable::SetCell(int row, int column, const QString &text, std::optional<double> key) {
    auto *item = new SortedItem(text, key);
    if (key)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setItem(row, column, item);
}

int ResultTable::HeightFor(int rows) const {
    int height = horizontalHeader()->sizeHint().height() + 2 * frameWidth();
    for (int row = 0; row < std::min(rows, rowCount()); ++row)
        height += rowHeight(row);
    return height;
}

void ResultTable::FitHeight(int rows) {
    // No wider than its columns either: a short table leaves the rest of its row free.
    resizeColumnsToContents();
    const int scrollBar = rowCount() > rows ? verticalScrollBar()->sizeHint().width() : 0;
    setMaximumWidth(horizontalHeader()->length() + 2 * frameWidth() + scrollBar);
    if (rowCount() <= rows) {
        fitted_ = HeightFor(rows);
        setFixedHeight(fitted_);
        return;
    }
    // Room for the horizontal scroll bar a wide table may need; a smaller window may take
    // the table down to a few rows.
    fitted_ = HeightFor(rows) + horizontalScrollBar()->sizeHint().height();
    setMinimumHeight(HeightFor(3));
    // Counted in the width the table asks for, so no column hides under it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setMaximumHeight(QWIDGETSIZE_MAX);
}

QSize ResultTable::sizeHint() const {
    QSize hint = QTableWidget::sizeHint();
    if (fitted_ > 0)
        hint.setHeight(fitted_);
    return hint;
}

QString ResultTable::SelectionText() const {
    // Row by row in the order shown, the columns of the selection in the order shown.
    std::map<int, std::map<int, QString>> cells;
    std::map<int, int> columns; // visual column to logical
    for (const QModelIndex &index : selectedIndexes()) {
        const int row = visualRow(index.row()), column = visualColumn(index.column());
        cells[row][column] = index.data().toString();
        columns[column] = index.column();
    }
    QStringList lines;
    if (cells.empty())
        return {};
    QStringList headings;
    for (const auto &[visual, logical] : columns)
        headings << horizontalHeaderItem(logical)->text();
    lines << headings.join('\t');
    for (const auto &[row, byColumn] : cells) {
        QStringList texts;
        for (const auto &[visual, logical] : columns) {
            const auto found = byColumn.find(visual);
            texts << (found == byColumn.end() ? QString() : found->second);
        }
        lines << texts.join('\t');
    }
    return lines.join('\n') + '\n';
}

void ResultTable::CopySelection() const {
    QApplication::clipboard()->setText(SelectionText());
}

void ResultTable::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void ResultTable::contextMenuEvent(QContextMenuEvent *event) {
    QMenu menu(this);
    QAction *copy = menu.addAction(Q(window_texts::SweepCopy));
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(!selectedIndexes().isEmpty());
    connect(copy, &QAction::triggered, this, &ResultTable::CopySelection);
    menu.exec(event->globalPos());
}
