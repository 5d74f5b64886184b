#include "main_window/main_window.h"

#include "analyses/analysis_windows.h"
#include "chart_panels.h"
#include "files/file_dialog_texts.h"
#include "fit/catalogue_window_texts.h"
#include "group/group_window_texts.h"
#include "inputs/menu_texts.h"
#include "inputs/window_captions.h"
#include "main_window/examples_folder.h"
#include "main_window/form1.h"
#include "numbers/number_format.h"
#include "results_chart/results_chart_window.h"
#include "results_chart/stacked_chart.h"
#include "run/results_chart_texts.h"
#include "run/run_status_texts.h"
#include "shared/qt_text.h"
#include "step_csv.h"
#include "unstored_steps.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QVBoxLayout>

#include <functional>
#include <utility>

// A line that shows its whole text where it fits; a longer one loses its middle (a path keeps
// its start and its file name), and the tooltip holds all of it. A lead the text starts with
// (a warning before the path) is never cut while it fits. It never widens the window.
class StatusLine : public QLabel {
public:
    using QLabel::QLabel;
    void SetWholeText(const QString &text, qsizetype lead = 0, const QString &tooltip = {}) {
        whole_ = text;
        lead_ = lead;
        setToolTip(tooltip.isEmpty() ? text : tooltip);
        Elide();
    }
    const QString &WholeText() const { return whole_; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent *event) override {
        QLabel::resizeEvent(event);
        Elide();
    }

private:
    void Elide() {
        const QFontMetrics metrics = fontMetrics();
        const int width = contentsRect().width();
        const QString lead = whole_.left(lead_);
        const int room = width - metrics.horizontalAdvance(lead);
        if (lead_ > 0 && room > metrics.horizontalAdvance(QStringLiteral("…/…")))
            setText(lead + metrics.elidedText(whole_.mid(lead_), Qt::ElideMiddle, room));
        else
            setText(
                metrics.elidedText(whole_, lead_ > 0 ? Qt::ElideRight : Qt::ElideMiddle, width));
    }
    QString whole_;
    qsizetype lead_ = 0;
};

// The step verdict's line: cut at its end where it does not fit, the tooltip holding all of
// it; drawn as a link, and clickable, while there is a step-check window to open.
class VerdictLine : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> clicked;

    void Show(const QString &text, const QString &tooltip, bool clickable) {
        whole_ = text;
        clickable_ = clickable;
        setToolTip(tooltip);
        setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QFont f = font();
        f.setUnderline(clickable);
        setFont(f);
        setStyleSheet(clickable ? QStringLiteral("color: #0000c0;") : QString());
        Elide();
    }
    const QString &WholeText() const { return whole_; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent *event) override {
        QLabel::resizeEvent(event);
        Elide();
    }
    void mouseReleaseEvent(QMouseEvent *event) override {
        if (clickable_ && event->button() == Qt::LeftButton && rect().contains(event->pos()) &&
            clicked)
            clicked();
        QLabel::mouseReleaseEvent(event);
    }

private:
    void Elide() {
        setText(fontMetrics().elidedText(whole_, Qt::ElideRight, contentsRect().width()));
    }
    QString whole_;
    bool clickable_ = false;
};

MainWindow::MainWindow(const ResultsFolder &results, const QString &examplesFolder)
    : form1_(new Form1(results.path)), status_(new StatusLine(this)),
      dialogs_(std::make_unique<ModalMenuDialogs>()), examplesFolder_(examplesFolder) {
    setObjectName("MainWindow");
    const QSize client = form1_->size();
    setCentralWidget(form1_);
    setWindowTitle(form1_->windowTitle());
    setWindowIcon(form1_->windowIcon());
    // Form1 keeps setting its own caption as the run goes; the window shows it.
    connect(form1_, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);

    analyses_ = std::make_unique<AnalysisWindows>(*form1_, this,
                                                  [this]() -> MenuDialogs & { return *dialogs_; });
    BuildStatusBar(results);
    connect(form1_, &Form1::ResultsFileWritten, this, &MainWindow::TellResultsWritten);
    connect(form1_, &Form1::InputsEdited, analyses_.get(), &AnalysisWindows::InputsChanged);

    // Every run records its stored samples' CSV rows and, through the same steps, the results
    // chart's; one that goes through can be exported and charted. The step check of the run
    // before stops as the run begins its steps.
    form1_->SetStepWatcher([this]() -> StepObserver * {
        analyses_->Verdict().RunStarting();
        runCsv_ = std::make_unique<StepCsvRecord>(form1_->State());
        runChart_ = std::make_unique<MotorChartRecord>(form1_->State());
        runWatchers_ = std::make_unique<ObserverPair>(*runCsv_, *runChart_);
        return runWatchers_.get();
    });
    connect(form1_, &Form1::RunCompleted, this, &MainWindow::KeepRunForExport);
    connect(form1_, &Form1::RunCompleted, this,
            [this] { analyses_->Verdict().RunCompleted(form1_->State()); });

    BuildMenus(examplesFolder);
    FitClientArea(client);
    form1_->CenterMainWindow();
}

MainWindow::~MainWindow() = default;

// Two lines under Form1: where the results go, and the step verdict. The verdict's line keeps
// its height while it is empty, so the window never changes its size after a run.
void MainWindow::BuildStatusBar(const ResultsFolder &results) {
    auto *lines = new QWidget;
    auto *layout = new QVBoxLayout(lines);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->setSpacing(0);
    layout->addWidget(status_);
    verdict_ = new VerdictLine(lines);
    verdict_->setMinimumHeight(verdict_->fontMetrics().height());
    layout->addWidget(verdict_);
    statusBar()->addWidget(lines, 1);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ShowStatus(Q(results.inDocuments ? window_texts::ResultsInDocuments
                                     : window_texts::ResultsBesideProgram) +
               QString::fromStdString(results.path));

    StepVerdict &verdict = analyses_->Verdict();
    connect(&verdict, &StepVerdict::Changed, this, [this, &verdict] {
        verdict_->Show(verdict.Text(), verdict.Tooltip(), verdict.Clickable());
    });
    verdict_->clicked = [this] { analyses_->OpenVerdict(); };
}

// After a run longer than the stored samples, the line starts with what was left out.
void MainWindow::TellResultsWritten(const QString &path) {
    const QString written = Q(window_texts::ResultsFileWritten) + path;
    const CalculationState &run = form1_->State();
    const std::optional<UnstoredSteps> unstored = FindUnstoredSteps(run);
    if (!unstored) {
        ShowStatus(written);
        return;
    }
    const QString note =
        Q(window_texts::OnlyFirstStored) + Q(Format0(unstored->stepsRun, run.decimalSeparator)) +
        Q(window_texts::StoredUpTo) + Q(Format4(unstored->lastStoredTime, run.decimalSeparator)) +
        Q(window_texts::StoredUpToEnd);
    status_->SetWholeText(note + written, note.size(),
                          Q(UnstoredStepsWarning(run).value_or("")) + "\n" + written);
}

void MainWindow::BuildMenus(const QString &examplesFolder) {
    using namespace window_texts;
    const auto entry = [](QMenu *menu, std::string_view text, const QKeySequence &shortcut = {}) {
        QAction *action = menu->addAction(Q(text));
        action->setShortcut(shortcut);
        return action;
    };
    QMenu *file = menuBar()->addMenu(Q(MenuFile));
    open_ = entry(file, EntryOpen, QKeySequence(Qt::CTRL | Qt::Key_O));
    save_ = entry(file, EntrySave, QKeySequence(Qt::CTRL | Qt::Key_S));
    examples_ = file->addMenu(Q(EntryExamples));
    BuildExamplesMenu(examplesFolder);
    file->addSeparator();
    exportCsv_ = entry(file, EntryExportCsv);
    exportCsv_->setEnabled(false); // until a run has gone through
    file->addSeparator();
    exit_ = entry(file, EntryExit, QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(open_, &QAction::triggered, this, &MainWindow::ChooseAndOpen);
    connect(save_, &QAction::triggered, this, &MainWindow::ChooseAndSave);
    connect(exportCsv_, &QAction::triggered, this, &MainWindow::ChooseAndExport);
    connect(exit_, &QAction::triggered, form1_, &Form1::Command2_Click);

    QMenu *model = menuBar()->addMenu(Q(MenuModel));
    modelOptions_ = entry(model, EntryModelOptions);
    catalogue_ = entry(model, catalogue_window_texts::EntryCatalogue);
    connect(modelOptions_, &QAction::triggered, this, &MainWindow::EditModelOptions);
    connect(catalogue_, &QAction::triggered, this, &MainWindow::EditCatalogue);

    QMenu *analysis = menuBar()->addMenu(Q(MenuAnalysis));
    checkStep_ = entry(analysis, EntryCheckStep);
    characteristic_ = entry(analysis, EntryCharacteristic);
    selfStart_ = entry(analysis, EntrySelfStart);
    sweep_ = entry(analysis, EntrySweep);
    analysis->addSeparator();
    group_ = entry(analysis, group_window_texts::EntryGroup);
    connect(checkStep_, &QAction::triggered, analyses_.get(), &AnalysisWindows::CheckStep);
    connect(characteristic_, &QAction::triggered, analyses_.get(),
            &AnalysisWindows::Characteristic);
    connect(selfStart_, &QAction::triggered, analyses_.get(), &AnalysisWindows::SelfStart);
    connect(sweep_, &QAction::triggered, analyses_.get(), &AnalysisWindows::Sweep);
    connect(group_, &QAction::triggered, analyses_.get(), &AnalysisWindows::Group);
    analysis->addSeparator();
    resultsChart_ = entry(analysis, results_chart_texts::MenuEntry);
    resultsChart_->setEnabled(false); // until a run has gone through
    connect(resultsChart_, &QAction::triggered, this, &MainWindow::ShowResultsChart);

    about_ = entry(menuBar()->addMenu(Q(MenuHelp)), EntryAbout);
    connect(about_, &QAction::triggered, this, &MainWindow::ShowAbout);
}

// One entry per preset, by its title (an '&' in it shown as written, not as an accelerator);
// the entry reads the file when it is chosen.
void MainWindow::BuildExamplesMenu(const QString &examplesFolder) {
    for (const Preset &preset : FindPresets(examplesFolder)) {
        QAction *entry = examples_->addAction(QString(preset.title).replace('&', "&&"));
        entry->setData(preset.path);
        connect(entry, &QAction::triggered, this, [this, path = preset.path] {
            if (!form1_->Busy())
                OpenParameters(path);
        });
    }
    examples_->setEnabled(!examples_->isEmpty());
}

void MainWindow::KeepRunForExport() {
    runWatchers_.reset();
    lastRunCsv_ = std::move(runCsv_);
    exportCsv_->setEnabled(lastRunCsv_ != nullptr);
    lastRunChart_ = std::move(runChart_);
    resultsChart_->setEnabled(lastRunChart_ != nullptr);
    // An open chart follows the runs.
    if (resultsChartWindow_ && resultsChartWindow_->isVisible() && lastRunChart_)
        resultsChartWindow_->Show(lastRunChart_->Panels());
}

void MainWindow::ShowResultsChart() {
    if (form1_->Busy() || !lastRunChart_)
        return;
    if (!resultsChartWindow_) {
        resultsChartWindow_ =
            std::make_unique<ResultsChartWindow>(form1_->State().decimalSeparator);
        resultsChartWindow_->Chart().SetFailureReporter(
            [this](QWidget *parent, const QString &text) {
                form1_->Boxes().Critical(parent, Q(captions::ProgramTitle), text);
            });
    }
    resultsChartWindow_->Show(lastRunChart_->Panels());
    resultsChartWindow_->show();
    resultsChartWindow_->raise();
    resultsChartWindow_->activateWindow();
}

QString MainWindow::StatusText() const {
    return status_->WholeText();
}

void MainWindow::ShowStatus(const QString &text) {
    status_->SetWholeText(text);
}

QString MainWindow::VerdictText() const {
    return verdict_->WholeText();
}

QWidget *MainWindow::VerdictLabel() const {
    return verdict_;
}

// The window grows by its bars: Form1 keeps its designed client area. The layout is applied at
// once, so the parts stand in their places before the window is first shown.
void MainWindow::FitClientArea(const QSize &client) {
    layout()->activate();
    resize(client + (size() - form1_->size()));
    // Laid out again for the new size (the layout places the menu bar itself, above the rest).
    layout()->invalidate();
    layout()->activate();
}

void MainWindow::closeEvent(QCloseEvent *event) {
    form1_->Form_Unload();
    event->accept();
}
