// The program's top-level window: a menu bar, Form1's designed client area in the middle at its
// designed size, and a status bar below it: a line that says where the results files go (and
// what a long run left unstored), and a line with the step verdict of the last run, which a
// click opens in the step-check window. The window takes its caption and icon from Form1, and
// closing it ends the program as closing Form1 does.
//
// The menu: Файл (parameter files, the presets, the last run's CSV, Выход), Модель (the model
// options, the catalogue data and its fit), Анализ (the analyses, AnalysisWindows) and Справка (О
// программе). main_window.cpp builds the window and its menu, main_window_files.cpp does the Файл
// entries.
#pragma once

#include "catalogue/catalogue_dialog.h"
#include "main_window/menu_dialogs.h"
#include "main_window/results_folder.h"

#include <QMainWindow>

#include <memory>
#include <string>

class AnalysisWindows;
class Form1;
class QAction;
class QMenu;
class StatusLine;
class VerdictLine;
class StepCsvRecord;
class MotorChartRecord;
class ObserverPair;
class ResultsChartWindow;
struct InputState;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds Form1 with its results going into results.path, the menu with the presets found
    // in examplesFolder (none when it is empty), and centres the whole window.
    explicit MainWindow(const ResultsFolder &results, const QString &examplesFolder = {});
    ~MainWindow() override;

    Form1 &Form() { return *form1_; }
    // The status line's whole text (the line itself may shorten it to fit), and a new one.
    QString StatusText() const;
    void ShowStatus(const QString &text);
    // The step verdict's line: its whole text, and the line itself (a click opens its window).
    QString VerdictText() const;
    QWidget *VerdictLabel() const;
    // The analyses behind the Анализ menu and the verdict.
    AnalysisWindows &Analyses() { return *analyses_; }
    // The dialogs of the menu; tests answer them.
    void SetMenuDialogs(std::unique_ptr<MenuDialogs> dialogs) { dialogs_ = std::move(dialogs); }

    // The menu's entries.
    QAction *OpenAction() const { return open_; }
    QAction *SaveAction() const { return save_; }
    QMenu *ExamplesMenu() const { return examples_; }
    QAction *ExportCsvAction() const { return exportCsv_; }
    QAction *ExitAction() const { return exit_; }
    QAction *ModelOptionsAction() const { return modelOptions_; }
    QAction *CatalogueAction() const { return catalogue_; }
    QAction *AboutAction() const { return about_; }
    // The analyses' entries.
    QAction *CheckStepAction() const { return checkStep_; }
    QAction *CharacteristicAction() const { return characteristic_; }
    QAction *SelfStartAction() const { return selfStart_; }
    QAction *SweepAction() const { return sweep_; }
    QAction *ResultsChartAction() const { return resultsChart_; }
    // Анализ ▸ Графики расчета: the last completed run's chart; null before it was opened.
    void ShowResultsChart();
    ResultsChartWindow *ResultsChartShown() const { return resultsChartWindow_.get(); }
    QAction *GroupAction() const { return group_; }

    // What the Файл entries do once a file is chosen. Each tells the user of a failure (naming
    // the file and the reason) and then changes nothing; true when it went through.
    //   OpenParameters: every input shown and held as the file says, the caption names it.
    //   SaveParameters: the inputs as they stand, the caption names the file.
    //   ExportCsv: the last completed run's stored samples, as motorstart-cli --csv writes them.
    bool OpenParameters(const QString &path);
    bool SaveParameters(const QString &path);
    bool ExportCsv(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildMenus(const QString &examplesFolder);
    void BuildExamplesMenu(const QString &examplesFolder);
    void FitClientArea(const QSize &client);
    void KeepRunForExport();
    void TellResultsWritten(const QString &path);
    void BuildStatusBar(const ResultsFolder &results);

    // main_window_files.cpp
    void ChooseAndOpen();
    void ChooseAndSave();
    void ChooseAndExport();
    void EditModelOptions();
    void EditCatalogue();
    void ShowAbout();
    void CaptionWithFile(const QString &path);
    void Fail(const QString &text);

    Form1 *form1_;
    StatusLine *status_;
    VerdictLine *verdict_ = nullptr;
    std::unique_ptr<MenuDialogs> dialogs_;
    std::unique_ptr<AnalysisWindows> analyses_;

    QAction *open_ = nullptr;
    QAction *save_ = nullptr;
    QMenu *examples_ = nullptr;
    QAction *exportCsv_ = nullptr;
    QAction *exit_ = nullptr;
    QAction *modelOptions_ = nullptr;
    QAction *catalogue_ = nullptr;
    QAction *checkStep_ = nullptr;
    QAction *characteristic_ = nullptr;
    QAction *selfStart_ = nullptr;
    QAction *sweep_ = nullptr;
    QAction *resultsChart_ = nullptr;
    QAction *group_ = nullptr;
    QAction *about_ = nullptr;

    // The run under way records its CSV rows here; a run that goes through hands them on to
    // lastRunCsv_, the one Экспорт CSV writes.
    std::unique_ptr<StepCsvRecord> runCsv_;
    std::unique_ptr<StepCsvRecord> lastRunCsv_;
    // The same steps for the results chart, every one of them, not only the stored samples.
    std::unique_ptr<MotorChartRecord> runChart_;
    std::unique_ptr<MotorChartRecord> lastRunChart_;
    std::unique_ptr<ObserverPair> runWatchers_;
    std::unique_ptr<ResultsChartWindow> resultsChartWindow_;
    // The parameter file last opened or saved: the folder the dialogs start in, and the name
    // a save keeps while the inputs are still the ones the name was given to (their text as
    // the file writes it): a preset's name never goes onto inputs edited since.
    QString parametersPath_;
    std::string parametersName_;
    std::string namedInputs_;
    bool parametersFromExamples_ = false;
    QString examplesFolder_;
    QString csvPath_;
    // The catalogue fit's settings, as the catalogue dialog last left them.
    FitChoices fitChoices_;
};
