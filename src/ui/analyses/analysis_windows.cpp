/*
 * Starts each analysis of the Анализ menu the same way. An entry checks that nothing else runs,
 * copies the main window's inputs and hands ForegroundAnalysis a work function, a progress caption
 * and a show step. The work fills a shared result; when the task ends Done, the show step builds
 * the window and Present puts it in that kind's slot, wiring it back to the same entry for
 * Пересчитать. Self-start and sweep first ask for settings in a dialog.
 */
#include "analyses/analysis_windows.h"

#include "analyses/analysis_chart_texts.h"
#include "analyses/characteristic_window.h"
#include "analyses/self_start_dialog.h"
#include "analyses/self_start_window.h"
#include "analyses/step_check_window.h"
#include "analyses/sweep_dialog.h"
#include "analyses/sweep_window.h"
#include "conversions.h"
#include "group/group_window.h"
#include "inputs/window_captions.h"
#include "main_window/form1.h"
#include "main_window/menu_dialogs.h"
#include "parameter_set.h"
#include "physical_units.h"
#include "run_failure.h"
#include "shared/qt_text.h"
#include "studies/analysis_results.h"

namespace {

using namespace window_texts;

// Captions the two runs a stage compares, N doubled once per stage and then twice that: with N =
// 1000 at stage 2, coarse is 4000 and the caption ends in "4000 и 8000". The stage is capped at 20
// doublings to bound the shift.
QString StepCheckProgress(int N, const AnalysisProgress &p) {
    const long coarse = long(N) << std::min(p.stage, 20);
    return Q(ProgressStepCheck) + QString::number(coarse) + Q(ProgressAnd) +
           QString::number(2 * coarse);
}

// The progress caption with the count done of the total, or without a count until the
// analysis has told how many there are.
QString Counted(std::string_view before, const AnalysisProgress &p) {
    // A total not above zero drops the count and the trailing space, as in "Серия расчетов:
    // выполнено…"; with 3 done of 10 it reads "Серия расчетов: выполнено 3 из 10".
    if (!(p.total > 0))
        return Q(before).trimmed() + "…";
    return Q(before) + QString::number(long(p.done)) + Q(ProgressOf) +
           QString::number(long(p.total));
}

} // namespace

AnalysisWindows::AnalysisWindows(Form1 &form, QWidget *window,
                                 std::function<MenuDialogs &()> dialogs)
    : form_(form), window_(window), dialogs_(std::move(dialogs)), foreground_(window) {}

AnalysisWindows::~AnalysisWindows() = default;

// The guard of every entry: a run of the main window or an analysis under way blocks a new one, so
// these entries never start an analysis over a running one.
bool AnalysisWindows::CanStart() const {
    return !form_.Busy() && !foreground_.Busy();
}

void AnalysisWindows::Start(AnalysisTask::Work work, ForegroundAnalysis::Describe describe,
                            std::function<void()> show) {
    foreground_.Start(std::move(work), std::move(describe),
                      [this, show = std::move(show)](const AnalysisTask &task) {
                          // Only Done shows a window; Stopped and Running leave the previous
                          // window and all else as they were.
                          switch (task.Result()) {
                          case AnalysisTask::Outcome::Done:
                              show();
                              break;
                          case AnalysisTask::Outcome::Failed:
                              // Work that threw something other than a std::exception, or threw
                              // one with an empty message, leaves Failure empty, so the general
                              // text stands in.
                              Fail(task.Failure().isEmpty() ? Q(AnalysisFailed) : task.Failure());
                              break;
                          case AnalysisTask::Outcome::Stopped:
                          case AnalysisTask::Outcome::Running:
                              break;
                          }
                      });
}

// The new window takes the old one's place; it tells its failures where the main window does,
// prints on the main window's printer and watches the main window's inputs, "Пересчитать"
// running the same analysis on them again.
template <class Window>
void AnalysisWindows::Present(std::unique_ptr<Window> &slot, Window *window, const InputState &in,
                              std::function<void()> recompute) {
    // The previous window of this kind is closed before reset destroys it; from then on the slot
    // owns the new window, which callers pass freshly allocated.
    if (slot)
        slot->close();
    slot.reset(window);
    window->SetFailureReporter([this](QWidget *parent, const QString &text) {
        form_.Boxes().Critical(parent, Q(captions::ProgramTitle), text);
    });
    window->SetPrinters([this]() -> const PrinterAccess & { return form_.Printers(); });
    window->SetInputs(in, [this]() -> const InputState & { return form_.State().input; });
    connect(window, &ChartWindow::RecomputeRequested, this, std::move(recompute));
    window->show();
    window->raise();
    window->activateWindow();
}

void AnalysisWindows::InputsChanged() {
    // Only the four analysis windows are told, not the group window; kinds not yet shown are null
    // and skipped.
    for (ChartWindow *window : std::initializer_list<ChartWindow *>{
             stepCheck_.get(), characteristic_.get(), selfStart_.get(), sweep_.get()})
        if (window)
            window->CheckInputs();
}

void AnalysisWindows::Fail(const QString &text) {
    form_.Boxes().Critical(window_, Q(captions::ProgramTitle), text);
}

void AnalysisWindows::CheckStep() {
    if (!CanStart())
        return;
    const InputState in = form_.State().input;
    int N = 0; // for the progress only: a step field that does not read fails the check itself
    try {
        // A step field that does not read leaves N at 0, so the progress caption shows 0 and 0
        // while the check itself reports the failure.
        N = ReadParameters(in).N;
    } catch (const RunFailure &) {
    }
    // Both closures share the result: the work fills it on the task's thread, the show step reads
    // it on the window's thread after the task has ended, and the shared pointer keeps it alive
    // for both.
    auto result = std::make_shared<StepCheckResult>();
    Start([in, result](const AnalysisControl &c) { *result = CheckStepWithCurves(in, c); },
          [N](const AnalysisProgress &p) { return StepCheckProgress(N, p); },
          [this, result, in] { ShowStepCheck(*result, in); });
}

void AnalysisWindows::OpenVerdict() {
    // With no check held by the verdict there is nothing to open. The verdict's own inputs and
    // check are used, not the current fields, so the window shows the run the status bar judged.
    if (!CanStart() || !verdict_.Check())
        return;
    const InputState in = verdict_.Inputs();
    const StepCheck check = *verdict_.Check();
    auto result = std::make_shared<StepCheckResult>();
    Start([in, check, result](const AnalysisControl &c) { *result = CurvesOfCheck(in, check, c); },
          [N = check.N](const AnalysisProgress &p) { return StepCheckProgress(N, p); },
          [this, result, in] { ShowStepCheck(*result, in); });
}

void AnalysisWindows::ShowStepCheck(const StepCheckResult &result, const InputState &in) {
    auto *window = new StepCheckWindow(result, form_.State().decimalSeparator);
    // Typed into the step field as a user would, so the inputs follow.
    connect(window, &StepCheckWindow::AcceptN, this,
            [this](int N) { form_.TypeField("N", QString::number(N)); });
    Present(stepCheck_, window, in, [this] { CheckStep(); });
}

void AnalysisWindows::Characteristic() {
    if (!CanStart())
        return;
    const InputState in = form_.State().input;
    auto result = std::make_shared<CharacteristicResult>();
    Start([in,
           result](const AnalysisControl &c) { *result = AnalyseCharacteristicWithCurves(in, c); },
          [](const AnalysisProgress &) { return Q(ProgressCharacteristic); },
          [this, result, in] {
              Present(characteristic_,
                      new CharacteristicWindow(*result, form_.State().decimalSeparator), in,
                      [this] { Characteristic(); });
          });
}

void AnalysisWindows::SelfStart() {
    if (!CanStart())
        return;
    const char separator = form_.State().decimalSeparator;
    SelfStartDialog dialog(Q(form_.State().input.Text1[7]), SupplyFrequency(form_.State().input),
                           separator, window_);
    // A cancelled dialog, or one whose Settings give nothing, starts no analysis.
    if (!dialogs_().Exec(dialog))
        return;
    if (const std::optional<SelfStartSettings> settings = dialog.Settings())
        StartSelfStart(*settings);
}

void AnalysisWindows::StartSelfStart(const SelfStartSettings &settings) {
    // Checked again because Пересчитать calls this directly, skipping the dialog and reusing the
    // settings it was first given.
    if (!CanStart())
        return;
    const char separator = form_.State().decimalSeparator;
    const InputState in = form_.State().input;
    auto result = std::make_shared<SelfStartResult>();
    Start([in, settings, result](
              const AnalysisControl &c) { *result = SearchSelfStartWithCurves(in, settings, c); },
          [](const AnalysisProgress &p) { return Counted(ProgressSelfStart, p); },
          [this, result, separator, in, settings] {
              Present(selfStart_, new SelfStartWindow(*result, separator), in,
                      [this, settings] { StartSelfStart(settings); });
          });
}

void AnalysisWindows::Sweep() {
    if (!CanStart())
        return;
    const char separator = form_.State().decimalSeparator;
    SweepDialog dialog(form_.State().input, separator, window_);
    if (!dialogs_().Exec(dialog))
        return;
    if (const std::optional<SweepSettings> settings = dialog.Settings())
        StartSweep(*settings);
}

void AnalysisWindows::StartSweep(const SweepSettings &settings) {
    if (!CanStart())
        return;
    const char separator = form_.State().decimalSeparator;
    const InputState in = form_.State().input;
    auto result = std::make_shared<SweepResult>();
    Start([in, settings,
           result](const AnalysisControl &c) { *result = RunSweepRows(in, settings, c); },
          [](const AnalysisProgress &p) { return Counted(ProgressSweep, p); },
          [this, result, separator, in, settings] {
              Present(sweep_, new SweepWindow(*result, separator), in,
                      [this, settings] { StartSweep(settings); });
          });
}

void AnalysisWindows::Group() {
    // The group window bypasses CanStart and is made only once; its hooks read the main inputs and
    // the printers at each call instead of copying them.
    if (!group_) {
        GroupWindow::Hooks hooks;
        hooks.mainInputs = [this] { return form_.State().input; };
        hooks.dialogs = dialogs_;
        hooks.fail = [this](QWidget *parent, const QString &text) {
            form_.Boxes().Critical(parent, Q(captions::ProgramTitle), text);
        };
        hooks.printers = [this]() -> const PrinterAccess & { return form_.Printers(); };
        group_ = std::make_unique<GroupWindow>(std::move(hooks), form_.State().decimalSeparator);
    }
    group_->show();
    group_->raise();
    group_->activateWindow();
}
