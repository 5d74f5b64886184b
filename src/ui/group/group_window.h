// "Группа двигателей": edits, runs and explains the self-start of a group of motors on one bus
// behind a source, with the command line's group study. Above: the bus and its source, the
// outage and the run's fields; the table of groups; then "Расчет" and "Критический перерыв…".
// Below, after a run: the study's report (each group's recovery, the bus at reclosing), what
// reclosing means in words; beside them the run's charts: each group's speed, torque and
// current and the bus voltage, in panels over one time axis. After each run its step is checked
// on a thread of its own, as the main window checks a motor's: the verdict stands under the
// table, with a button that takes the recommended N when the step is too coarse. The group is read from
// and saved to the command line's group files (Файл); a group's motor may be the main window's
// inputs as they stand when the group runs or is saved. Runs and searches go on a thread of
// their own with the progress and "Прервать"; a failure is told in a box naming the group and
// the field, as the command line's message does.
#pragma once

#include "analyses/foreground_analysis.h"
#include "analyses/report_view.h"
#include "group/group_study.h"
#include "group_file.h"
#include "group_keys.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct GroupRun;
class GroupOutageWindow;
class GroupTable;
class MenuDialogs;
class PrinterAccess;
class QAction;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class StackedChart;
class StepVerdict;

class GroupWindow : public QWidget {
    Q_OBJECT
public:
    // What the window asks of the program: the main window's inputs, the dialogs (a test
    // answers them), where a failure is told, the printers the charts print on.
    struct Hooks {
        std::function<InputState()> mainInputs;
        std::function<MenuDialogs &()> dialogs;
        std::function<void(QWidget *parent, const QString &text)> fail;
        std::function<const PrinterAccess &()> printers;
    };

    GroupWindow(Hooks hooks, char separator);
    ~GroupWindow() override;

    // Файл: each tells a failure (naming the file and the reason) and then changes nothing;
    // true when it went through. The caption names the file.
    bool OpenGroup(const QString &path);
    bool SaveGroup(const QString &path);
    // The group as the window holds it; `params` named as a group file at paramsFrom names them
    // (the file the group came from or went to when empty).
    GroupFile Group(const QString &paramsFrom = {}) const;
    void ShowGroup(const GroupFile &file);

    // "Расчет" and "Критический перерыв…": nothing while one is under way.
    void Run();
    void FindCriticalOutage();

    // The fields by their group-file keys: Un, f, S, R, X, Sk, XR, E, T1, T2, Ud, N, Tmax.
    QLineEdit *Field(const std::string &key) const { return fields_.at(key); }
    QComboBox *SourceChoice() const { return source_; }
    QComboBox *KindChoice() const { return kind_; }
    QComboBox *StartChoice() const { return start_; }
    QComboBox *AxesChoice() const { return axes_; }
    // "Время: рад / с" (0: radians, 1: seconds) and "Моменты нагрузки: доли Mн / о.е." (0: shares).
    QComboBox *TimeChoice() const { return timeUnit_; }
    QComboBox *LoadBaseChoice() const { return loadBase_; }
    // What the last paste of rows said: how many, and the rows not read with their reasons.
    QLabel *PasteLine() const { return pasteLine_; }
    // The catalogue row's fit report, in its own window (null before one is opened); false when
    // the row is no catalogue row or its line cannot be fitted (told as a failure).
    bool ShowFitReport(int row);
    QWidget *FitReportShown() const { return fitReport_.get(); }
    QComboBox *TransferChoice() const { return transfer_; }
    GroupTable *Table() const { return table_; }
    QAction *OpenAction() const { return open_; }
    QAction *SaveAction() const { return save_; }
    QAction *SaveAsAction() const { return saveAs_; }
    // The table's buttons, in their order beside it.
    enum TableButtonKind {
        AddRow, RemoveRow, DuplicateRow, FileForRow, MainWindowForRow, FitReportForRow
    };
    QPushButton *TableButton(TableButtonKind kind) const {
        return tableButtons_.at(std::size_t(kind));
    }
    QPushButton *RunButton() const { return run_; }
    QPushButton *OutageButton() const { return outage_; }
    ForegroundAnalysis &Foreground() { return foreground_; }

    // After a run: its study and outcome, the report as shown, the reclosing verdict's line,
    // the charts; after a search, its window. None or null before.
    const std::optional<GroupStudy> &Study() const { return study_; }
    const std::optional<GroupOutcome> &Outcome() const { return outcome_; }
    const ReportWidgets &Report() const { return report_; }
    QLabel *Reclosing() const { return reclosing_; }
    StackedChart *Chart() const { return chart_; }
    // The last run's step check: its verdict's line, and the button that takes the recommended
    // N (shown only when there is one to take).
    StepVerdict &Verdict() const { return *verdict_; }
    QLabel *VerdictLine() const { return verdictLine_; }
    QPushButton *TakeNButton() const { return takeN_; }
    GroupOutageWindow *OutageShown() const { return outageWindow_.get(); }

private:
    void BuildMenu(QVBoxLayout *layout);
    QWidget *BuildBox(std::string_view title, GroupKeyShown shown);
    QWidget *BuildTable();
    QLineEdit *AddField(QFormLayout *form, std::string_view caption, const std::string &key);
    void FollowChoices();
    void ChooseAndOpen();
    void ChooseAndSave(bool askName);
    void ChooseParameters();
    void CaptionWithFile();
    void ShowRun(const GroupRun &run);
    QWidget *BuildVerdict();
    void ShowVerdict();
    QWidget *BuildUnits();
    void ShowTimesIn(bool seconds);
    void ShowChartTimeIn(bool seconds);
    bool Seconds() const;
    template <class Window> void Present(std::unique_ptr<Window> &slot, Window *window);
    void Fail(const QString &text);
    std::string FilePath(const QString &paramsFrom) const;

    Hooks hooks_;
    char separator_;
    QString path_;      // the group file opened or saved last; empty: none yet
    InputState busRun_; // the run's fields the window has no field for (Pi, G0) keep the file's
    std::map<std::string, QLineEdit *> fields_;
    QComboBox *source_ = nullptr;
    QComboBox *kind_ = nullptr;
    QComboBox *start_ = nullptr;
    QComboBox *axes_ = nullptr;
    QComboBox *timeUnit_ = nullptr;
    QComboBox *loadBase_ = nullptr;
    QLabel *pasteLine_ = nullptr;
    std::unique_ptr<QWidget> fitReport_;
    QComboBox *transfer_ = nullptr;
    // The file's reserve source ([reserve]): the window has no fields for it and keeps it.
    GroupFileBus reserve_;
    GroupTable *table_ = nullptr;
    QAction *open_ = nullptr;
    QAction *save_ = nullptr;
    QAction *saveAs_ = nullptr;
    std::vector<QPushButton *> tableButtons_;
    QPushButton *run_ = nullptr;
    QPushButton *outage_ = nullptr;
    QWidget *results_ = nullptr;
    QVBoxLayout *resultsLayout_ = nullptr;
    ForegroundAnalysis foreground_;
    std::optional<GroupStudy> study_;
    std::optional<GroupOutcome> outcome_;
    ReportWidgets report_;
    QLabel *reclosing_ = nullptr;
    StackedChart *chart_ = nullptr;
    StepVerdict *verdict_ = nullptr;
    QLabel *verdictLine_ = nullptr;
    QPushButton *takeN_ = nullptr;
    std::unique_ptr<GroupOutageWindow> outageWindow_;
};
