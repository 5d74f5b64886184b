#include "sweep_window.h"

#include "atomic_file.h"
#include "input_fields.h"
#include "messages.h"
#include "qt_text.h"
#include "report_texts.h"
#include "result_table.h"
#include "sweep_csv.h"
#include "sweep_picture.h"
#include "window_texts.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace window_texts;

QString StatusText(const SweepRow &row) {
    if (row.status == StatusOk)
        return QString::fromStdString(row.status);
    if (row.status == StatusOverflow)
        return Q(report_texts::Overflow);
    if (row.status == StatusNotStarted)
        return Q(SweepNotStarted);
    return Q(SweepStatusField).arg(QString::fromStdString(row.status));
}

// A varied value as the table shows it: as the legend shows it.
QString Value(double value, char separator) {
    return Q(SweepValueText(value, separator));
}

QString CaptionOf(const std::string &key) {
    const InputField *field = FindInputField(key);
    return Q(field ? SweepFieldCaption(*field) : key);
}

QString ChooseCsvByDialog(QWidget *parent) {
    QString path =
        QFileDialog::getSaveFileName(parent, Q(SweepCsvTitle), Q(SweepCsvFile), Q(CsvFilter));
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
    table_ = new ResultTable(headings, int(result_.rows.size()));
    const int axes = int(settings.axes.size());
    for (int a = 0; a < axes; ++a)
        table_->horizontalHeaderItem(a)->setToolTip(CaptionOf(settings.axes[std::size_t(a)].key));
    for (std::size_t m = 0; m < SweepMeasures.size(); ++m)
        table_->horizontalHeaderItem(axes + int(m))->setToolTip(Q(SweepMeasures[m].meaning));

    for (int r = 0; r < int(result_.rows.size()); ++r) {
        const SweepRow &row = result_.rows[std::size_t(r)];
        for (int a = 0; a < axes; ++a) {
            const double value = row.values[std::size_t(a)];
            table_->SetCell(r, a, Value(value, Separator()), value);
        }
        for (int m = 0; m < int(SweepMeasures.size()); ++m) {
            const auto value = row.metrics ? SweepMeasure(*row.metrics, m) : std::nullopt;
            table_->SetCell(r, axes + m, value ? Number(*value, 4) : QString(), value);
        }
        table_->SetCell(r, axes + int(SweepMeasures.size()), StatusText(row));
    }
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

void SweepWindow::ShowMeasure(int measure) {
    ShowPicture(SweepPicture(result_, measure, Separator()));
}

bool SweepWindow::SaveCsv(const QString &path) {
    std::string text = SweepCsvHeader(result_.settings, result_.physical);
    for (const SweepRow &row : result_.rows)
        text += SweepCsvRow(row, result_.physical);
    if (const auto reason = WriteFileAtomically(QFile::encodeName(path).toStdString(), text)) {
        ReportFailure(Q(CsvCannotBeWritten) + "«" + Q(messages::EchoPath(path.toStdString())) +
                      "»: " + Q(*reason));
        return false;
    }
    return true;
}
