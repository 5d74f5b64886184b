#include "main_window.h"

#include "examples_folder.h"
#include "form1.h"
#include "qt_text.h"
#include "step_csv.h"
#include "window_texts.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <utility>

// A line that shows its whole text where it fits; a longer one loses its middle (a path keeps
// its start and its file name), and the tooltip holds all of it. It never widens the window.
class StatusLine : public QLabel {
public:
    using QLabel::QLabel;
    void SetWholeText(const QString &text) {
        whole_ = text;
        setToolTip(text);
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
        setText(fontMetrics().elidedText(whole_, Qt::ElideMiddle, contentsRect().width()));
    }
    QString whole_;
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

    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(status_, 1);
    ShowStatus(Q(results.inDocuments ? window_texts::ResultsInDocuments
                                     : window_texts::ResultsBesideProgram) +
               QString::fromStdString(results.path));
    connect(form1_, &Form1::ResultsFileWritten, this, [this](const QString &path) {
        ShowStatus(Q(window_texts::ResultsFileWritten) + path);
    });

    // Every run records its stored samples' CSV rows; one that goes through can be exported.
    form1_->SetStepWatcher([this] {
        runCsv_ = std::make_unique<StepCsvRecord>(form1_->State());
        return runCsv_.get();
    });
    connect(form1_, &Form1::RunCompleted, this, &MainWindow::KeepRunForExport);

    BuildMenus(examplesFolder);
    FitClientArea(client);
    form1_->CenterMainWindow();
}

MainWindow::~MainWindow() = default;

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

    modelOptions_ = entry(menuBar()->addMenu(Q(MenuModel)), EntryModelOptions);
    connect(modelOptions_, &QAction::triggered, this, &MainWindow::EditModelOptions);

    QMenu *analysis = menuBar()->addMenu(Q(MenuAnalysis));
    for (auto [action, text] : {std::pair{&checkStep_, EntryCheckStep},
                                {&characteristic_, EntryCharacteristic},
                                {&selfStart_, EntrySelfStart},
                                {&sweep_, EntrySweep}}) {
        *action = entry(analysis, text);
        (*action)->setEnabled(false);
    }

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
    lastRunCsv_ = std::move(runCsv_);
    exportCsv_->setEnabled(lastRunCsv_ != nullptr);
}

QString MainWindow::StatusText() const {
    return status_->WholeText();
}

void MainWindow::ShowStatus(const QString &text) {
    status_->SetWholeText(text);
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
