// Form1, the main window "Расчет пуска АД": every input of a calculation as text in five
// numbered groups, the coordinate choice, the curve boxes, the timing report and the buttons
// РАСЧЕТ, "Распечатать график" and ВЫХОД. It owns the calculation's state and the run's graph
// drawing, and lends them to the run and to the graph window by reference.
//
// Controls keep their designer names and indices (form1_controls.h) and are Form1's own; the
// windows around it fill in inputs, read the state and follow the run through the few members
// below. Handlers are named control_event. The window is split by purpose: form1_layout.cpp
// builds it, form1_handlers.cpp holds the small handlers, form1_inputs.cpp takes inputs from
// elsewhere, form1_run.cpp the calculation and the print.
#pragma once

#include "calculation_state.h"
#include "graph_print.h"
#include "graph_surface.h"
#include "main_window/form1_controls.h"
#include "plot_curves.h"
#include "shared/message_boxes.h"
#include "shared/program_end.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Form2;
class Form3;
class QAbstractButton;
class QLabel;
class StepObserver;
struct InputField;

// Whether a caption shows whole in its control: a label's words wrapped within its box, a
// button's indicator, spacing and text within its width.
bool CaptionFits(const QLabel *label);
bool CaptionFits(const QAbstractButton *button);

class Form1 : public QWidget, private Form1Controls {
    Q_OBJECT
public:
    // Builds the window with the shipped defaults and centres it; never blocks. The results
    // file goes into resultsFolder (the executable's folder for the program).
    explicit Form1(const std::string &resultsFolder);
    ~Form1() override;

    // The splash window, modal until it is clicked: main() calls it before showing Form1.
    void ShowSplash();
    // Half the screen's size minus half the window's outer size, each in twips. The window is
    // the top-level one: Form1 itself, or the main window that holds it.
    void CenterMainWindow();

    CalculationState &State() { return state_; }
    const GraphSurface &Graph() const { return graph_; }
    // The seams of the two actions a headless test must not perform for real.
    void SetMessageBoxes(std::unique_ptr<MessageBoxes> boxes) { messageBoxes_ = std::move(boxes); }
    void SetProgramEnd(ProgramEnd end) { endProgram_ = std::move(end); }
    void SetPrinterAccess(std::unique_ptr<PrinterAccess> printers);
    // The printers the window and the windows around it print on.
    const PrinterAccess &Printers() const { return *printers_; }
    // Where the window and the windows around it tell the user of a failure.
    MessageBoxes &Boxes() { return *messageBoxes_; }

    // Asked by every run just before its integration: an observer of the run's steps besides
    // the recording, or null. The main window keeps the last run's CSV rows through it.
    using StepWatcherSource = std::function<StepObserver *()>;
    void SetStepWatcher(StepWatcherSource source) { stepWatcher_ = std::move(source); }

    // The graph and table windows of the latest run; null before the first run needs them.
    Form2 *GraphWindow() const { return form2_.get(); }
    Form3 *TableWindow() const { return form3_.get(); }
    // True while a run or a print is under way: a second press is ignored then.
    bool Busy() const { return busy_; }

    // Puts the inputs into the window as a user would: each text into its box as typing it
    // would (the box's edit writes it through to the state), the coordinates by their button,
    // which relabels the speed's captions, the curve boxes ticked; the texts no box shows (Ud,
    // M0) and the model options straight into the state. The scroll bars keep their values,
    // as they do when a field is typed in.
    void ShowInputs(const InputState &input);
    // Types the text into the box of the field with this key (input_fields.h), as ShowInputs
    // does; false, changing nothing, for a key no box shows.
    bool TypeField(std::string_view key, const QString &text);

signals:
    // A run wrote its results file (also a run stopped part way); the path as opened.
    void ResultsFileWritten(const QString &path);
    // A run went through every phase, also one stopped part way with "Прервать"; emitted
    // before a results file it could not write is told.
    void RunCompleted();
    // An input may have changed: a field typed in, an axes button or a curve box clicked, the
    // inputs put in whole.
    void InputsEdited();

public:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void VScroll1_Change();
    void VScroll2_Change();
    void VScroll3_Change();
    void VScroll4_Change();
    void VScroll5_Change();
    void VScroll6_Change();
    void Form_Unload();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The run's window steps (window_run_hooks.h): the run's windows, its timing box, the print
    // button and the results file it holds, through the members of form1_run.cpp below.
    friend class WindowRunHooks;
    // Tests click and type into the real controls through it (tests/ui/form1_controls_access.h).
    friend struct Form1TestAccess;

    // form1_layout.cpp
    void BuildLeftColumn();
    void BuildRightColumn();
    void BuildCurveBoxes();
    void BuildBottomRow();
    void BuildHiddenControls();
    void ConnectHandlers();
    void FitCaptions();
    void ShowFieldHelp();
    void WriteEditsThrough();

    void CentreOnceFramed();

    // form1_inputs.cpp
    QLineEdit *FieldBox(const InputField &field) const;

    // form1_run.cpp
    void ClearTiming();
    void AppendTiming(std::string_view text);
    void AllowPrinting();
    void HoldResultsTemporary(std::string_view temporary);
    StepObserver *WatchSteps();
    Form3 &TableForm();
    Form2 &GraphForm();
    void CloseRunWindows();
    void KeepRunForComparison();
    void EndProgram();
    void Critical(std::string_view text);
    void PlotCurvesTickedSinceTheRun();

    CalculationState state_;
    GraphSurface graph_;
    // The graph window's comparison: copies of the run on the graph and of the one before it,
    // as each was drawn, with the previous run's curves; the coordinates of the run on the
    // graph and where its curves start in the drawing.
    std::unique_ptr<CalculationState> runOnGraph_;
    std::unique_ptr<CalculationState> previousRun_;
    GraphSurface previousCurves_;
    bool runSlip_ = false;
    std::size_t gridLines_ = 0;
    bool comparing_ = false; // the user's choice, kept for the next runs' windows
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<Form3> form3_;
    std::unique_ptr<MessageBoxes> messageBoxes_;
    std::unique_ptr<PrinterAccess> printers_;
    ProgramEnd endProgram_;
    StepWatcherSource stepWatcher_;
    bool busy_ = false;
    // The results file's temporary while a run holds it: an end of the program at an event
    // point of the run removes it, so the run leaves nothing behind.
    std::string pendingResults_;
    // The curves the run's drawing holds, by their boxes Check1(1) ... Check1(4).
    CurveTicks curvesDrawn_{};
    // Whether the window has been centred on its framed outer size (see moveEvent).
    bool centredInFrame_ = false;
    // The top-level window that holds Form1, watched for its moves; null while Form1 is one.
    QPointer<QWidget> holder_;
};
