// The sequence of one calculation, from the nameplate check to the timing report. Both front
// ends call this one function; the windowed program fills the window steps through RunHooks,
// the command line leaves them doing nothing.
#pragma once

#include "calculation_state.h"
#include "integration.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

class GraphSurface; // the graph's recorded drawing (src/output/graph_surface.h)

// Every step of a run that touches a window. Each does nothing by default.
class RunHooks {
public:
    virtual ~RunHooks() = default;

    virtual void ClearTimingBox() {}                         // Text4 emptied
    virtual void ClearTable() {}                             // the table's Text1 emptied
    virtual void CloseWindows() {}                           // graph window, then table window
    virtual void BeginWaiting() {}                           // the application-wide wait pointer
    virtual void SetCaption(std::string_view /*caption*/) {} // Form1's caption
    virtual void ShowGraph() {}                              // Form2 shown, modeless
    virtual void AppendTiming(std::string_view /*text*/) {}  // appended to Text4
    virtual void DispatchPendingEvents() {}                  // one pass over pending events
    virtual void SetTableText(std::string_view /*text*/) {}  // the table's Text1, already cut
    virtual void ShowTable() {}                              // Form3 shown, modeless
    virtual void EndWaiting() {}                             // the default pointer again
    virtual void AllowPrinting() {}                          // Command3 enabled

    // The results file's temporary from the moment the run starts the file until the writer
    // has renamed it (or the run has failed and removed it), then "". A front end that ends
    // the process at once in between removes it first, so nothing of the run is left behind.
    virtual void ResultsPending(std::string_view /*temporary*/) {}

    // Asked once, just before the integration, with the run's end time and step; polled
    // during the integration, returning false stops the run after the current step.
    virtual ProgressCallback Progress(double /*Tmax*/, double /*h*/) { return {}; }

    // Asked once, just before the integration: an observer that sees every step besides the
    // recording (none by default).
    virtual StepObserver *StepWatcher() { return nullptr; }
};

// The clock a run reads: seconds since midnight for the timing lines, the local date and time
// for the run header. Tests replace it.
class RunClock {
public:
    virtual ~RunClock() = default;
    virtual float SecondsSinceMidnight() const;
    virtual std::tm Now() const;
};

struct RunOutcome {
    IntegrationOutcome integration = IntegrationOutcome::Completed;
    std::string resultsPath; // the results file the run wrote
    // Why the results file could not be written at the end, naming the path; every other
    // output of the run (graph, table, timing report) is complete all the same.
    std::optional<std::string> resultsFailure;
};

// The elapsed seconds of a timing line: the difference of two clock readings in single
// precision; a run that crosses midnight counts the day that started again.
float ElapsedSeconds(float from, float to);

// Runs the calculation on the state's inputs, from the nameplate check to the timing report.
// Throws RunFailure where the run cannot go on: NameplateEmpty, Input or ResultsFile (the file
// cannot be created) before the integration, MotorEquations from the integration; each leaves
// the results file as it was. A run that returns went through every phase; a results file that
// could not be written at the end is in the outcome (the previous file then stays too). A run
// stopped through Progress() goes on with the samples it has and says so in Form1's caption.
// A failure while the wait pointer shows puts the default pointer back before it leaves.
RunOutcome RunCalculation(CalculationState &s, GraphSurface &graph, RunHooks &hooks,
                          const RunClock &clock = RunClock());
