// "Серия расчетов": every run of the sweep as a row of a table (sortable, copyable), in the
// grid's order at first, and a chart of a chosen measure against the first varied field, one
// curve per value of the second. "Сохранить CSV…" writes the rows as the command line's sweep
// does, the file replaced whole.
#pragma once

#include "analyses/chart_window.h"
#include "analyses/report_view.h"

class QComboBox;
class QLabel;
class QPushButton;
class ResultTable;

class SweepWindow : public ChartWindow {
    Q_OBJECT
public:
    SweepWindow(const SweepResult &result, char separator);

    const SweepResult &Result() const { return result_; }
    ResultTable *Rows() const { return table_; }
    QComboBox *MeasureChoice() const { return measure_; }
    QPushButton *SaveCsvButton() const { return saveCsv_; }
    const ReportWidgets &Report() const { return report_; }

    // Writes the rows as CSV into path; a failure is told. Whether it was written.
    bool SaveCsv(const QString &path);
    // Chooses the CSV file to save into; an empty text when the user cancels.
    void SetCsvFileChooser(SaveFileChooser chooser) { chooseCsv_ = std::move(chooser); }

protected:
    // The measures' columns and the chart in the units chosen.
    void ShowUnits() override;

private:
    void BuildTexts();
    void BuildTable();
    void FillRows();
    void FillMeasures();
    void ShowMeasure(int measure);

    SweepResult result_;
    ReportWidgets report_;
    ResultTable *table_ = nullptr;
    QComboBox *measure_ = nullptr;
    QPushButton *saveCsv_ = nullptr;
    SaveFileChooser chooseCsv_;
};
