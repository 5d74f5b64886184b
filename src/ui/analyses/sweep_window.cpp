#include "sweep_window.h"

#include "atomic_file.h"
#include "input_fields.h"
#include "messages.h"
#include "qt_text.h"
#include "report_texts.h"
#include "result_table.h"
#include "sweep_csv.h"
#include "sweep_dialog.h"
#include "window_texts.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QVBoxLayout>

#include <charconv>
#include <map>

namespace {

using namespace window_texts;

QString StatusText(const SweepRow &row) {
    if (row.status == StatusOk)
        return QString::fromStdString(row.status);
    if (row.status == StatusOverflow)
        return Q(report_texts::Overflow);
    return Q(SweepStatusField).arg(QString::fromStdString(row.status));
}

// A varied value as the table and the legend show it: ten significant digits at most, so a
// value between the ends reads as the user would type it (0,35, not 0,35000000000000003).
QString Value(double value, char separator) {
    char buffer[32];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10);
    QString text = QString::fromLatin1(buffer, ec == std::errc() ? end - buffer : 0);
    return text.replace('.', QChar(separator));
}

QString CaptionOf(const std::string &key) {
    const InputField *field = FindInputField(key);
    return field ? SweepFieldName(*field) : QString::fromStdString(key);
}

QString ChooseCsvByDialog(QWidget *parent) {
    QString path =
        QFileDialog::getSaveFileName(parent, Q(SweepCsvTitle), Q(SweepCsvFile), Q(CsvFilter));
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += "." + Q(CsvSuffix);
    return path;
}

} // namespace

std::optional<double> SweepMeasure(const RunMetrics &m, int measure) {
    switch (measure) {
    case 0:
        return m.peak_Me;
    case 1:
        return m.min_Me;
    case 2:
        return m.peak_Is;
    case 3:
        return m.final_speed;
    case 4:
        return m.final_Me;
    case 5:
        return m.min_speed_after_T1;
    case 6:
        return m.recovery_time;
    case 7:
        return m.start_time;
    default:
        return std::nullopt;
    }
}

SweepWindow::SweepWindow(const SweepResult &result, char separator)
    : ChartWindow(Q(SweepTitle), Q(SweepFile), separator), result_(result),
      chooseCsv_(ChooseCsvByDialog) {
    BuildTexts();
    BuildTable();
    const SweepAxis &first = result_.settings.axes.front();
    SetAxes({QString::fromStdString(first.key), {}, CaptionOf(first.key)}, {{}, {}, {}});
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

// The measure against the first field, one curve per value of the second; a run without the
// measure leaves its point out.
void SweepWindow::ShowMeasure(int measure) {
    Chart()->removeAllSeries();
    const SweepSettings &settings = result_.settings;
    const QString heading = Q(SweepMeasures[std::size_t(measure)].heading);
    const bool two = settings.axes.size() == 2;
    std::map<double, ChartSeries> curves; // by the second field's value
    for (const SweepRow &row : result_.rows) {
        const auto value = row.metrics ? SweepMeasure(*row.metrics, measure) : std::nullopt;
        if (value)
            curves[two ? row.values[1] : 0].push_back({row.values[0], *value});
    }
    // Colours far apart for the first curves.
    static const QColor colours[] = {QColor(0, 0, 200),   QColor(210, 0, 0),   QColor(0, 140, 0),
                                     QColor(200, 120, 0), QColor(130, 0, 160), QColor(0, 150, 150),
                                     QColor(90, 90, 90)};
    std::size_t i = 0;
    for (const auto &[second, points] : curves) {
        const QString name =
            two ? QString::fromStdString(settings.axes[1].key) + " = " + Value(second, Separator())
                : heading;
        QLineSeries *curve = AddCurve(name, points, colours[i++ % std::size(colours)], 2);
        curve->setPointsVisible(true);
    }
    SetYAxis({heading, {}, {}});
    FitAxes();
}

bool SweepWindow::SaveCsv(const QString &path) {
    std::string text = SweepCsvHeader(result_.settings);
    for (const SweepRow &row : result_.rows)
        text += SweepCsvRow(row);
    if (const auto reason = WriteFileAtomically(QFile::encodeName(path).toStdString(), text)) {
        ReportFailure(Q(CsvCannotBeWritten) + "«" + Q(messages::EchoPath(path.toStdString())) +
                      "»: " + Q(*reason));
        return false;
    }
    return true;
}
