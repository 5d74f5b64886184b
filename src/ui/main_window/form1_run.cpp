// Form1's calculation and print: Command1_Click runs the shared run sequence with the window
// steps of WindowRunHooks, Command3_Click prints the graph of the last run. One guard covers
// both: a press of РАСЧЕТ or of the print button dispatched at an event point of a run or a
// print is ignored, so two runs never mix their output.
#include "main_window/form1.h"

#include "graph_print.h"
#include "graph_table/graph_window.h"
#include "graph_table/table_window.h"
#include "inputs/window_captions.h"
#include "main_window/window_run_hooks.h"
#include "motor_equations.h"
#include "plot_curves.h"
#include "run/messages.h"
#include "run_failure.h"
#include "shared/qt_text.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

class BusyGuard {
public:
    explicit BusyGuard(bool &busy) : busy_(busy) { busy_ = true; }
    ~BusyGuard() { busy_ = false; }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

private:
    bool &busy_;
};

} // namespace

void Form1::Command1_Click() {
    if (busy_)
        return;
    const BusyGuard guard(busy_);
    WindowRunHooks hooks(*this);
    try {
        curvesDrawn_ = {};
        const RunOutcome outcome = RunCalculation(state_, graph_, hooks);
        curvesDrawn_ = state_.input.Check1;
        emit RunCompleted();
        // Every phase ran: the run keeps its caption, and a results file it could not write
        // is told now.
        if (outcome.resultsFailure)
            Critical(*outcome.resultsFailure);
        else
            emit ResultsFileWritten(Q(outcome.resultsPath));
    } catch (const RunFailure &failure) {
        // A long run's progress must not come up beside the message that says why it stopped.
        // A run that stopped part way, an overflow in the motor equations included, gives its
        // caption back; the inputs and the previous results file stay as they were.
        hooks.CloseProgress();
        setWindowTitle(hooks.CaptionBefore());
        Critical(failure.what());
    } catch (const std::exception &failure) {
        hooks.CloseProgress();
        setWindowTitle(hooks.CaptionBefore());
        Critical(failure.what());
    }
}

void Form1::Command3_Click() {
    if (busy_)
        return;
    const BusyGuard guard(busy_);
    // The drawing belongs to the run, so a graph window closed with its close box comes back
    // with the whole graph.
    Form2 &graph = GraphForm();
    graph.Maximise();
    graph.show();
    QCoreApplication::processEvents();
    PlotCurvesTickedSinceTheRun();
    const PrintOutcome outcome =
        PrintGraph(graph_, graph.size(), *printers_, graph.GraphRenderOptions());
    QCoreApplication::processEvents();
    graph.Restore();
    if (!outcome.printed)
        Critical(outcome.message);
}

// The print draws the ticked curves over the run's drawing. Those the drawing already holds
// would only be drawn again on top of themselves, so a print adds just the curves ticked since,
// and printing again and again never piles the same curves up.
void Form1::PlotCurvesTickedSinceTheRun() {
    CurveTicks added{};
    bool any = false;
    for (int box = 1; box < static_cast<int>(added.size()); ++box) {
        added[box] = state_.input.Check1[box] && !curvesDrawn_[box];
        any = any || added[box];
    }
    if (!any)
        return;
    PlotCurves(graph_, state_, added);
    for (int box = 1; box < static_cast<int>(added.size()); ++box)
        curvesDrawn_[box] = curvesDrawn_[box] || added[box];
}

void Form1::ClearTiming() {
    Text4->clear();
}

void Form1::AppendTiming(std::string_view text) {
    QTextCursor end(Text4->document());
    end.movePosition(QTextCursor::End);
    end.insertText(ForTextBox(text));
}

void Form1::AllowPrinting() {
    Command3->setEnabled(true);
}

void Form1::HoldResultsTemporary(std::string_view temporary) {
    pendingResults_ = temporary;
}

StepObserver *Form1::WatchSteps() {
    return stepWatcher_ ? stepWatcher_() : nullptr;
}

void Form1::SetPrinterAccess(std::unique_ptr<PrinterAccess> printers) {
    printers_ = std::move(printers);
}

Form3 &Form1::TableForm() {
    if (!form3_)
        form3_ = std::make_unique<Form3>();
    return *form3_;
}

// Called as the run's graph window comes up: the integration is complete, the grid drawn and the
// curves next. The run that was on the graph before becomes the one to compare with; a run
// that failed before its graph came up changes nothing here.
void Form1::KeepRunForComparison() {
    previousRun_ = std::move(runOnGraph_);
    if (previousRun_) {
        previousCurves_ = GraphSurface();
        PlotCurves(previousCurves_, *previousRun_);
    }
    runOnGraph_ = std::make_unique<CalculationState>(state_);
    runSlip_ = CoordinateSystem(state_.input) == Coordinates::UV;
    gridLines_ = graph_.Lines().size();
}

Form2 &Form1::GraphForm() {
    if (!form2_) {
        const GraphRun run{&state_, runSlip_, previousRun_ ? &previousCurves_ : nullptr, gridLines_,
                           comparing_};
        form2_ = std::make_unique<Form2>(graph_, run);
        connect(form2_.get(), &Form2::ComparisonToggled, this,
                [this](bool shown) { comparing_ = shown; });
        connect(form2_.get(), &Form2::PrintRequested, this, &Form1::Command3_Click);
        form2_->SetFailureReporter(
            [this](QWidget *, const QString &text) { Critical(text.toStdString()); });
    }
    return *form2_;
}

void Form1::CloseRunWindows() {
    if (form2_)
        form2_->close();
    form2_.reset();
    if (form3_)
        form3_->close();
    form3_.reset();
}

void Form1::Critical(std::string_view text) {
    messageBoxes_->Critical(this, Q(captions::ProgramTitle), Q(text));
}
