#include "run_calculation.h"

#include "draw_axes.h"
#include "inputs/captions.h"
#include "numbers/number_format.h"
#include "parameter_set.h"
#include "plot_curves.h"
#include "results_file.h"
#include "results_writer.h"
#include "run/messages.h"
#include "run_failure.h"
#include "run_header.h"

#include <chrono>
#include <optional>
#include <utility>

namespace {

constexpr double SecondsPerDay = 86400;

// The wait pointer shows from the grid to the end of the run; a failure in between must not
// leave it behind.
class WaitingGuard {
public:
    explicit WaitingGuard(RunHooks &hooks) : hooks_(hooks) { hooks_.BeginWaiting(); }
    ~WaitingGuard() {
        if (!released_)
            hooks_.EndWaiting();
    }
    void End() {
        released_ = true;
        hooks_.EndWaiting();
    }

private:
    RunHooks &hooks_;
    bool released_ = false;
};

// One line of the timing box: its text, the seconds since `from` and the unit.
class TimingReport {
public:
    TimingReport(RunHooks &hooks, const RunClock &clock, char separator)
        : hooks_(hooks), clock_(clock), separator_(separator) {}

    void Append(std::string_view text, float from, bool lineBreak = true) {
        std::string line(text);
        line += FormatSingle(ElapsedSeconds(from, clock_.SecondsSinceMidnight()), separator_);
        line += messages::TimingSeconds;
        if (lineBreak)
            line += "\r\n";
        hooks_.AppendTiming(line);
    }

private:
    RunHooks &hooks_;
    const RunClock &clock_;
    char separator_;
};

// Tells the hooks of the results file's temporary for as long as the run holds it.
class PendingResults {
public:
    PendingResults(RunHooks &hooks, const AtomicFile &file) : hooks_(hooks) {
        hooks_.ResultsPending(file.temporary());
    }
    ~PendingResults() { hooks_.ResultsPending({}); }
    PendingResults(const PendingResults &) = delete;
    PendingResults &operator=(const PendingResults &) = delete;

private:
    RunHooks &hooks_;
};

bool NameplateFilled(const InputState &in) {
    return !in.Text1[Text1RatedPower].empty() && !in.Text1[Text1RatedVoltage].empty() &&
           !in.Text1[Text1RatedSpeed].empty();
}

} // namespace

float RunClock::SecondsSinceMidnight() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t whole = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    const double fraction = duration<double>(now - system_clock::from_time_t(whole)).count();
    return static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + fraction);
}

std::tm RunClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

float ElapsedSeconds(float from, float to) {
    double elapsed = static_cast<double>(to) - from;
    if (elapsed < 0)
        elapsed += SecondsPerDay;
    return static_cast<float>(elapsed);
}

RunOutcome RunCalculation(CalculationState &s, GraphSurface &graph, RunHooks &hooks,
                          const RunClock &clock) {
    // The nameplate check, after a clean report and table and the start time (a single blank
    // passes: the test is for the empty text only).
    hooks.ClearTimingBox();
    const float t0 = clock.SecondsSinceMidnight();
    float ts = t0;
    TimingReport timing(hooks, clock, s.decimalSeparator);
    hooks.ClearTable();
    if (!NameplateFilled(s.input))
        throw RunFailure(FailureKind::NameplateEmpty, std::string(messages::NameplateEmpty));

    // The inputs become numbers and the header; fresh windows, the grid, the wait.
    ReadParameterSet(s);
    ReadModelOptions(s.input, s.params);
    BuildRunHeader(s, clock.Now());
    hooks.CloseWindows();
    DrawAxes(graph, s.params, s.decimalSeparator);
    WaitingGuard waiting(hooks);
    hooks.SetCaption(captions::CaptionRunning);
    hooks.ClearTable();

    // The integration: its start is read before the results file is started, so a typo in
    // the speeds leaves the previous results as they were. The started file is a temporary
    // until the writer renames it: a run that fails from here on (an overflow) leaves the
    // previous results as they were too. Then the graph window.
    const RunStart start = PrepareRun(s.input, s.params);
    AtomicFile results = StartResultsFile(s);
    std::optional<PendingResults> pending(std::in_place, hooks, results);
    RunOutcome outcome;
    outcome.integration =
        Integrate(s, start, hooks.Progress(s.params.Tmax, s.params.h), hooks.StepWatcher());
    hooks.ShowGraph();
    timing.Append(messages::TimingCalculation, t0);

    // The curves.
    ts = clock.SecondsSinceMidnight();
    PlotCurves(graph, s);
    hooks.SetCaption(outcome.integration == IntegrationOutcome::Completed
                         ? captions::CaptionDone
                         : captions::CaptionStopped);
    timing.Append(messages::TimingGraph, ts);

    // The results file and the table; pending events pass at the start of the writer and once
    // more after the table is shown.
    ts = clock.SecondsSinceMidnight();
    ResultsWritten written = WriteResults(s, results, [&hooks] { hooks.DispatchPendingEvents(); });
    pending.reset();
    outcome.resultsPath = written.path;
    outcome.resultsFailure = std::move(written.failure);
    hooks.SetTableText(written.tableText);
    hooks.ShowTable();
    hooks.DispatchPendingEvents();
    timing.Append(messages::TimingTable, ts);

    // The timing report's total, the pointer, the print button.
    waiting.End();
    timing.Append(messages::TimingTotal, t0, false);
    hooks.AllowPrinting();
    return outcome;
}
