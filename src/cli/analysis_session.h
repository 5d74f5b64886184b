// What every analysis subcommand shares: SIGINT and SIGTERM stop it, a progress line shows on
// a terminal, its output files are checked before it starts and written whole, its report goes
// to standard output unless an output does (then to standard error), and its failures end in
// the statuses of a plain run.
#pragma once

#include "cli_options.h"
#include "progress_line.h"
#include "stop_signals.h"
#include "studies/analysis_control.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>

class AnalysisSession {
public:
    // The progress line's text for the analysis' latest progress.
    using ProgressText =
        std::function<std::string(const AnalysisProgress &progress, double elapsedSeconds)>;

    // `outputs` are the paths the analysis will write; "-" is standard output, and so is a path
    // that leads to it (output_names.h).
    AnalysisSession(const CliSettings &settings, std::ostream &out, std::ostream &err,
                    bool errIsTerminal, std::initializer_list<const std::string *> outputs);
    ~AnalysisSession();
    AnalysisSession(const AnalysisSession &) = delete;
    AnalysisSession &operator=(const AnalysisSession &) = delete;

    // Runs the analysis: checks the outputs first (a target that would be refused stops it
    // before anything is computed), then the body; a failure, a stop signal or an internal
    // fault becomes its message on standard error and its status.
    int Run(const std::function<int()> &body);

    // The control for the engine: stop signals, and the progress line with this text.
    AnalysisControl Control(ProgressText text);
    // Takes the progress line away (before writing to the terminal, and at the end).
    void EndProgress();

    // Where the report goes; none with --quiet.
    std::ostream *Report() { return report_; }
    std::ostream &Out() { return out_; }
    std::ostream &Err() { return err_; }
    char Separator() const { return settings_.decimalSeparator; }

    // Writes the bytes to the path ("-": standard output) whole; false, said on standard error,
    // when it cannot.
    bool Write(const std::string &path, const std::string &bytes);
    // The watch that lets a second stop signal remove an output's temporary.
    TemporaryWatch Watch(StopSignals::Pending which) { return stop_.Watch(which); }

    // The status of the writes so far: done, or an output not written.
    int OutputStatus() const;

private:
    const CliSettings &settings_;
    std::ostream &out_;
    std::ostream &err_;
    std::ostream *terminal_;
    std::ostream *report_ = nullptr;
    std::vector<std::string> outputs_;
    StopSignals stop_;
    std::optional<ProgressLine> progress_;
    AnalysisProgress latest_;
    bool shownToSignals_ = false;
    bool writeFailed_ = false;
};
