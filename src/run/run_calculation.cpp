#include "run_calculation.h"

#include "captions.h"
#include "draw_axes.h"
#include "messages.h"
#include "number_format.h"
#include "parameter_set.h"
#include "plot_curves.h"
#include "results_writer.h"
#include "run_failure.h"
#include "run_header.h"

#include <chrono>

namespace {

constexpr double SecondsPerDay = 86400;

// Steps 10 to 25 show the hourglass; a failure in between must not leave it behind.
class HourglassGuard {
public:
    explicit HourglassGuard(RunHooks &hooks) : hooks_(hooks) { hooks_.ShowHourglass(); }
    ~HourglassGuard() {
        if (!released_)
            hooks_.RestorePointer();
    }
    void Restore() {
        released_ = true;
        hooks_.RestorePointer();
    }

private:
    RunHooks &hooks_;
    bool released_ = false;
};

// One line of the timing box: its text, the seconds since `from`, " сек.".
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

bool NameplateFilled(const InputState &in) {
    return !in.Text1[15].empty() && !in.Text1[16].empty() && !in.Text1[17].empty();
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
    // Steps 1-5: a clean report and table, the start time, the nameplate check (a single
    // blank passes: the test is for the empty text only).
    hooks.ClearTimingBox();
    const float t0 = clock.SecondsSinceMidnight();
    float ts = t0;
    TimingReport timing(hooks, clock, s.decimalSeparator);
    hooks.ClearTable();
    if (!NameplateFilled(s.input))
        throw RunFailure(FailureKind::NameplateEmpty, std::string(messages::NameplateEmpty));

    // Steps 6-12: the inputs become numbers and the header; fresh windows, the grid, the wait.
    ReadParameterSet(s.input, s.params, s.NextIndex);
    BuildRunHeader(s, clock.Now());
    hooks.CloseWindows();
    DrawAxes(graph, s.params, s.decimalSeparator);
    HourglassGuard hourglass(hooks);
    hooks.SetCaption(captions::CaptionRunning);
    hooks.ClearTable();

    // Steps 13-15: the integration, then the graph window.
    RunOutcome outcome;
    outcome.integration =
        Integrate(s, s.params.h, s.params.NUr, s.NextIndex, s.params.Tmax, hooks.Progress());
    hooks.ShowGraph();
    timing.Append(messages::TimingCalculation, t0);

    // Steps 16-19: the curves.
    ts = clock.SecondsSinceMidnight();
    PlotCurves(graph, s);
    hooks.SetCaption(outcome.integration == IntegrationOutcome::Completed
                         ? captions::CaptionDone
                         : captions::CaptionStopped);
    timing.Append(messages::TimingGraph, ts);

    // Steps 20-24: the results file and the table; pending events pass at the start of the
    // writer and once more after the table is shown.
    ts = clock.SecondsSinceMidnight();
    const ResultsWritten written = WriteResults(s, [&hooks] { hooks.DispatchPendingEvents(); });
    outcome.resultsPath = written.path;
    hooks.SetTableText(written.tableText);
    hooks.ShowTable();
    hooks.DispatchPendingEvents();
    timing.Append(messages::TimingTable, ts);

    // Steps 25-27: the pointer, the total, the print button.
    hourglass.Restore();
    timing.Append(messages::TimingTotal, t0, false);
    hooks.EnablePrint();

    // The table and the report are complete; only now is the lost file reported.
    if (written.failure)
        throw RunFailure(FailureKind::ResultsFile, *written.failure);
    return outcome;
}
