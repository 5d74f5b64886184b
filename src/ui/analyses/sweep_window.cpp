/*
 * Shows a finished sweep as a summary report, a table with one row per run and a chart of one
 * measure chosen in a combo box. The constructor builds the report, then the table and its
 * controls, then draws the first measure. FillRows writes the varied values and the status, then
 * hands the measure columns to FillMeasures, which picks their headings and texts for the units
 * chosen. ShowUnits reruns that path while keeping the user's sort. Saving goes through a
 * replaceable file chooser, then writes the CSV header and every row in one atomic write.
 */
#include "analyses/sweep_window.h"

#include "analyses/analysis_chart_texts.h"
#include "analyses/report_texts.h"
#include "analyses/result_table.h"
#include "atomic_file.h"
#include "files/file_dialog_texts.h"
#include "input_fields.h"
#include "numbers/number_format.h"
#include "pictures/physical_picture.h"
#include "pictures/sweep_picture.h"
#include "run/messages.h"
#include "shared/qt_text.h"
#include "studies/sweep_csv.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace window_texts;

// Ok prints its own text, overflow and not-started get fixed texts, and any other status is placed
// into the SweepStatusField text.
QString StatusText(const SweepRow &row) {
    if (row.status == StatusOk)
        return QString::fromStdString(row.status);
    if (row.status == StatusOverflow)
        return Q(report_texts::Overflow);
    if (row.status == StatusNotStarted)
        return Q(SweepNotStarted);
    return Q(SweepStatusField).arg(QString::fromStdString(row.status));
}

// A varied value as the table shows it: as the legend shows it, at the grid's resolution.
QString Value(double value, const SweepAxis &axis, char separator) {
    return Q(SweepGridText(value, axis, separator));
}

// A key with no known field is shown as the key itself.
QString CaptionOf(const std::string &key) {
    const InputField *field = FindInputField(key);
    return Q(field ? SweepFieldCaption(*field) : key);
}

QString ChooseCsvByDialog(QWidget *parent) {
    QString path =
        QFileDialog::getSaveFileName(parent, Q(SweepCsvTitle), Q(SweepCsvFile), Q(CsvFilter));
    // The CSV suffix is added only when the chosen name has none; a cancelled dialog stays empty,
    // so the caller skips saving.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += "." + Q(CsvSuffix);
    return path;
}

} // namespace

SweepWindow::SweepWindow(const SweepResult &result, char separator)
    : ChartWindow(Q(SweepTitle), Q(SweepFile), separator), result_(result),
      chooseCsv_(ChooseCsvByDialog) {
    BuildTexts();
    BuildTable();
    // Measure 0 matches the combo box's first item, so the chart and the choice agree from the
    // start.
    ShowMeasure(0);
    Arrange(980, 420);
}

void SweepWindow::BuildTexts() {
    SweepSummary summary;
    for (const SweepRow &row : result_.rows)
        summary.Count(row);
    summary.threads = result_.threads;
    summary.seconds = result_.seconds;
    report_ = ShowReport(Top(), SweepReport(summary, Separator()));
}

void SweepWindow::BuildTable() {
    const SweepSettings &settings = result_.settings;
    QStringList headings;
    for (const SweepAxis &axis : settings.axes)
        headings << QString::fromStdString(axis.key);
    for (const SweepMeasureText &m : SweepMeasures)
        headings << Q(m.heading);
    headings << Q(SweepStatus);
    // Columns run as the axes, then the measures, then the status. For example, two axes and five
    // measures put the measures in columns 2 to 6 and the status in column 7.
    table_ = new ResultTable(headings, int(result_.rows.size()));
    const int axes = int(settings.axes.size());
    // The headings carry the raw keys; the tooltips give the fields' captions.
    for (int a = 0; a < axes; ++a)
        table_->horizontalHeaderItem(a)->setToolTip(CaptionOf(settings.axes[std::size_t(a)].key));
    for (std::size_t m = 0; m < SweepMeasures.size(); ++m)
        table_->horizontalHeaderItem(axes + int(m))->setToolTip(Q(SweepMeasures[m].meaning));

    FillRows();
    table_->FitHeight(8);
    Top()->addWidget(table_);

    measure_ = new QComboBox;
    for (const SweepMeasureText &m : SweepMeasures)
        measure_->addItem(Q(m.heading) + " — " + Q(m.meaning));
    connect(measure_, &QComboBox::currentIndexChanged, this, &SweepWindow::ShowMeasure);
    saveCsv_ = new QPushButton(Q(SweepSaveCsv));
    connect(saveCsv_, &QPushButton::clicked, this, [this] {
        const QString path = chooseCsv_(this);
        if (!path.isEmpty())
            SaveCsv(path);
    });
    auto *controls = new QHBoxLayout;
    controls->addWidget(new QLabel(Q(SweepShow)));
    controls->addWidget(measure_, 1);
    controls->addSpacing(16);
    controls->addWidget(saveCsv_);
    Top()->addLayout(controls);
}

// Every row in the grid's order: the varied values, the measures, the status.
void SweepWindow::FillRows() {
    const SweepSettings &settings = result_.settings;
    const int axes = int(settings.axes.size());
    for (int r = 0; r < int(result_.rows.size()); ++r) {
        const SweepRow &row = result_.rows[std::size_t(r)];
        for (int a = 0; a < axes; ++a) {
            const double value = row.values[std::size_t(a)];
            table_->SetCell(r, a, Value(value, settings.axes[std::size_t(a)], Separator()), value);
        }
        // The measure columns are left to FillMeasures, which also rewrites their headings.
        table_->SetCell(r, axes + int(SweepMeasures.size()), StatusText(row));
    }
    FillMeasures();
}

// The measures of every row, per unit with four decimals, or in their physical units as the
// command line's reports write them, each heading with its unit.
void SweepWindow::FillMeasures() {
    const int axes = int(result_.settings.axes.size());
    const std::optional<Bases> &bases = MotorBases();
    const bool physical = Physical();
    for (int m = 0; m < int(SweepMeasures.size()); ++m) {
        const PictureQuantity quantity = SweepMeasureQuantity(m);
        // Only measures with a physical quantity are converted; those of kind Other stay per unit
        // even when physical units are chosen.
        const bool converted = physical && quantity != PictureQuantity::Other;
        QString heading = Q(SweepMeasures[std::size_t(m)].heading);
        if (converted)
            heading = Q(AxisTitle(SweepMeasureWordsOf(m).symbol, PhysicalUnit(quantity)));
        table_->horizontalHeaderItem(axes + m)->setText(heading);
        for (int r = 0; r < int(result_.rows.size()); ++r) {
            const SweepRow &row = result_.rows[std::size_t(r)];
            // A row without metrics, or a measure it lacks, leaves its cell empty.
            auto value = row.metrics ? SweepMeasure(*row.metrics, m) : std::nullopt;
            if (value && converted)
                value = PhysicalValue(quantity, *bases, *value);
            // Empty when there is no value, physical formatting when converted, otherwise four
            // decimals.
            const QString text = !value      ? QString()
                                 : converted ? Q(FormatPhysical(*value, Separator()))
                                             : Number(*value, 4);
            table_->SetCell(r, axes + m, text, value);
        }
    }
}

// The rows filled anew in the grid's order, then sorted again as the user had them.
void SweepWindow::ShowUnits() {
    const bool sorted = table_->isSortingEnabled();
    const int column = table_->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder order = table_->horizontalHeader()->sortIndicatorOrder();
    // Sorting is turned off while refilling, so each row is written at its grid index instead of
    // being moved as its cells change.
    table_->setSortingEnabled(false);
    FillRows();
    if (sorted) {
        // Setting the indicator back and turning sorting on sorts again by the user's column and
        // order.
        table_->horizontalHeader()->setSortIndicator(column, order);
        table_->setSortingEnabled(true);
    }
    // New units and headings change the text widths.
    table_->resizeColumnsToContents();
    // Redraws the chart for the current measure in the new units.
    ShowMeasure(measure_->currentIndex());
}

void SweepWindow::ShowMeasure(int measure) {
    ShowPicture(InUnits(SweepPicture(result_, measure, Separator())));
}

bool SweepWindow::SaveCsv(const QString &path) {
    // The CSV follows the result's own physical flag, not the units the window shows.
    std::string text = SweepCsvHeader(result_.settings, result_.physical);
    for (const SweepRow &row : result_.rows)
        text += SweepCsvRow(row, result_.physical);
    // The path is encoded for the file system; a reason that comes back means the write failed.
    if (const auto reason = WriteFileAtomically(QFile::encodeName(path).toStdString(), text)) {
        ReportFailure(Q(CsvCannotBeWritten) + "«" + Q(messages::EchoPath(path.toStdString())) +
                      "»: " + Q(*reason));
        return false;
    }
    return true;
}
