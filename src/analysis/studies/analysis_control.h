// How a caller follows and stops an analysis: the analyses run for seconds to hours, on the
// command line's thread or a window's worker thread, and print nothing themselves.
#pragma once

#include <exception>
#include <functional>

// How far an analysis has got: `done` of `total` in the analysis' own units (the time reached
// by the run under way, probes made, runs done), and which stage it is in (the comparison of a
// step check, counted from 0; 0 where there is only one).
struct AnalysisProgress {
    double done = 0, total = 0;
    int stage = 0;
};

struct AnalysisControl {
    // Polled between runs and every few thousand steps within one; true stops the analysis,
    // which then throws AnalysisStopped. May be called from several threads at once.
    std::function<bool()> stopRequested;
    // Told of the progress now and then; from any of the analysis' threads, never two at once.
    std::function<void(const AnalysisProgress &)> progress;

    bool StopRequested() const { return stopRequested && stopRequested(); }
    void Report(const AnalysisProgress &p) const {
        if (progress)
            progress(p);
    }
};

// The analysis was stopped through AnalysisControl::stopRequested before it had its answer.
class AnalysisStopped : public std::exception {
public:
    const char *what() const noexcept override { return "analysis stopped"; }
};
