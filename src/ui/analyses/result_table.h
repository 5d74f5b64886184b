// The analysis windows' tables: read-only, columns sized to their contents, sortable by a
// click on a heading (numbers as numbers; the rows keep their own order until the first
// click), and the selected cells copied with Ctrl+C or the right button's "Копировать" as
// tab-separated lines, as spreadsheets paste them.
#pragma once

#include <QTableWidget>

#include <optional>

class ResultTable : public QTableWidget {
    Q_OBJECT
public:
    ResultTable(const QStringList &headings, int rows, QWidget *parent = nullptr);

    // A cell's text; a number to sort it by, if it is one.
    void SetCell(int row, int column, const QString &text,
                 std::optional<double> sortKey = std::nullopt);
    // Sorted by the column, ascending; a click on a heading sorts anew.
    void SortBy(int column);
    // Once filled: as wide as its columns, and tall enough for every row up to `rows`, no
    // taller when that is all of them, else able to give up rows to the chart.
    void FitHeight(int rows);
    QSize sizeHint() const override;
    // The selected cells as lines of tab-separated texts, the headings first.
    QString SelectionText() const;
    void CopySelection() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int HeightFor(int rows) const;
    int fitted_ = 0;
};
