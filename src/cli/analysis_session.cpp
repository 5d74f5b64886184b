/*
 * Holds what every analysis subcommand shares: the output paths, the report stream, the progress
 * line and the stop-signal handler. A command builds it, calls Run with its body, and inside the
 * body takes a Control for the engine. It calls EndProgress before writing to the terminal, and
 * writes its files through Write. Progress visibility is mirrored to the signal handler, and write
 * failures are remembered so that Run's final status reflects them.
 */
#include "analysis_session.h"

#include "atomic_file.h"
#include "cli_run.h"
#include "help/cli_messages.h"
#include "output_names.h"
#include "run_failure.h"

#include <algorithm>
#include <new>

AnalysisSession::AnalysisSession(const CliSettings &settings, std::ostream &out, std::ostream &err,
                                 bool errIsTerminal,
                                 std::initializer_list<const std::string *> outputs)
    : settings_(settings), out_(out), err_(err), terminal_(errIsTerminal ? &err : nullptr) {
    // Empty paths are options the user did not give, so they are not checked.
    for (const std::string *path : outputs)
        if (!path->empty())
            outputs_.push_back(*path);
    const std::vector<const std::string *> named = OutputNames(settings);
    const bool outputOnStdout =
        std::any_of(named.begin(), named.end(),
                    [](const std::string *name) { return IsStandardOutput(*name); });
    // When any output goes to standard output, the report moves to standard error so that it does
    // not mix with the data. With --quiet the report pointer stays null and nothing is printed.
    if (!settings.quiet)
        report_ = outputOnStdout ? &err_ : &out_;
}

AnalysisSession::~AnalysisSession() {
    EndProgress();
}

AnalysisControl AnalysisSession::Control(ProgressText text) {
    // Emplacing replaces any earlier progress line. The line's callback ignores its own progress
    // fraction and builds the text from latest_, the full progress record most recently handed
    // over by the engine.
    progress_.emplace(terminal_,
                      [this, text](double, double elapsed) { return text(latest_, elapsed); });
    AnalysisControl control;
    // The engine polls this. Any received SIGINT or SIGTERM asks it to stop.
    control.stopRequested = [this] { return stop_.Received() != 0; };
    control.progress = [this](const AnalysisProgress &p) {
        latest_ = p;
        progress_->Update(p.done);
        if (progress_->Shown() != shownToSignals_) // told only when it changes: it is rare
            stop_.SetProgressShown(shownToSignals_ = progress_->Shown());
    };
    return control;
}

void AnalysisSession::EndProgress() {
    if (progress_)
        progress_->Clear();
    // The signal handler is told the line is gone, and shownToSignals_ is reset so that Control's
    // change test stays in step.
    if (shownToSignals_)
        stop_.SetProgressShown(shownToSignals_ = false);
}

int AnalysisSession::Run(const std::function<int()> &body) {
    // Every target is checked before the body runs, so an analysis never spends its time computing
    // results it could not save.
    for (const std::string &path : outputs_) {
        if (const auto reason = RefusalToReplace(OutputTarget(path))) {
            err_ << messages::cli::OutputCannotBeWritten(path, *reason) << "\n";
            return ExitOutputNotWritten;
        }
    }
    int status = ExitDone;
    try {
        // A stop leaves the body by exception. The stop message is printed, and the code falls
        // through to the signal test below, which turns the stop into a signal status.
        status = body();
    } catch (const RunFailure &failure) {
        EndProgress();
        err_ << failure.what() << "\n";
        return ExitStatusOf(failure.kind());
    } catch (const AnalysisStopped &) {
        EndProgress();
        err_ << messages::cli::AnalysisStopped << "\n";
    }
    EndProgress();
    // A received signal wins over the body's status. For example, SIGINT (2) gives ExitSignalBase
    // + 2.
    if (const int signal = stop_.Received())
        return ExitSignalBase + signal;
    // A failure status from the body takes precedence; only a clean body reports whether any write
    // failed.
    return status != ExitDone ? status : OutputStatus();
}

bool AnalysisSession::Write(const std::string &path, const std::string &bytes) {
    // Standard output is written directly after the progress line is cleared, because the line and
    // the data may share the terminal.
    if (path == "-") {
        EndProgress();
        out_ << bytes << std::flush;
        return true;
    }
    // The watch lets a second stop signal remove the temporary file while it is being written.
    if (const auto reason = WriteFileAtomically(OutputTarget(path), bytes,
                                                stop_.Watch(StopSignals::Pending::WholeFile))) {
        err_ << messages::cli::OutputCannotBeWritten(path, *reason) << "\n";
        // The failure is remembered for OutputStatus, so the callers may ignore this return value.
        writeFailed_ = true;
        return false;
    }
    return true;
}

int AnalysisSession::OutputStatus() const {
    return writeFailed_ ? ExitOutputNotWritten : ExitDone;
}
