#include "cli_run.h"

#include "atomic_file.h"
#include "cli_analyses.h"
#include "cli_options.h"
#include "conversions.h"
#include "graph_files.h"
#include "graph_surface.h"
#include "help/cli_messages.h"
#include "inputs/captions.h"
#include "output_names.h"
#include "parameter_file.h"
#include "progress_line.h"
#include "run_calculation.h"
#include "run_failure.h"
#include "run_heat.h"
#include "standard_output.h"
#include "step_csv.h"
#include "stop_signals.h"
#include "studies/thermal_report.h"
#include "unstored_steps.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>

#ifndef MOTORSTART_VERSION
#define MOTORSTART_VERSION "unknown"
#endif

namespace {

// No windows: the run's report and table text are kept for the outputs, and the CSV, when
// asked for, watches the steps as they come. The progress poll asks the signals whether to stop
// and shows how far the run is on a terminal.
class CliHooks : public RunHooks {
public:
    CliHooks(StopSignals &stop, std::ostream *terminal) : stop_(stop), terminal_(terminal) {}
    ~CliHooks() override { EndProgress(); }

    std::string timing;
    std::string table;
    StepObserver *watcher = nullptr;

    void AppendTiming(std::string_view text) override { timing += text; }
    void SetTableText(std::string_view text) override { table = text; }
    StepObserver *StepWatcher() override { return watcher; }
    void ShowGraph() override { EndProgress(); } // the integration is over
    void ResultsPending(std::string_view temporary) override {
        stop_.SetPendingFile(StopSignals::Pending::Results, temporary);
    }
    ProgressCallback Progress(double Tmax, double /*h*/) override {
        progress_.emplace(terminal_, Tmax);
        return [this](double t) {
            if (stop_.Received() != 0)
                return false;
            progress_->Update(t);
            if (progress_->Shown() != shownToSignals_) // told only when it changes: it is rare
                stop_.SetProgressShown(shownToSignals_ = progress_->Shown());
            return true;
        };
    }
    // Takes the progress line away, at the end of the integration or when the run fails.
    void EndProgress() {
        if (progress_)
            progress_->Clear();
        stop_.SetProgressShown(shownToSignals_ = false);
    }

private:
    StopSignals &stop_;
    std::ostream *terminal_;
    std::optional<ProgressLine> progress_;
    bool shownToSignals_ = false;
};

// A print step that leaves the table with its header alone: one that does not convert, or is
// not positive (no row count ever reaches it).
bool PrintStepGivesNoRows(const InputState &input) {
    ParameterSet p;
    ReadPrintStep(input, p);
    return p.printStep <= 0;
}

// The timing box's text for a terminal: its CR LF as plain line ends, a final one added.
std::string TerminalLines(const std::string &crlfText) {
    std::string lines;
    for (char c : crlfText)
        if (c != '\r')
            lines += c;
    return lines + "\n";
}

// The outputs besides the results file, written only for a run that went through. Each is
// one row: the path its option set, and how it is written (the system's reason on failure).
int WriteOutputs(const CliSettings &settings, const CliHooks &hooks, StepCsv *csv,
                 const std::optional<std::string> &csvFailure, const GraphSurface &graph,
                 StopSignals &stop, std::ostream &err) {
    using Writer = std::function<std::optional<std::string>(const std::string &path)>;
    const TemporaryWatch watch = stop.Watch(StopSignals::Pending::WholeFile);
    const std::pair<const std::string &, Writer> outputs[] = {
        {settings.tablePath,
         [&](const std::string &path) {
             return WriteFileAtomically(OutputTarget(path), hooks.table, watch);
         }},
        {settings.csvPath, [&](const std::string &) { return csv ? csv->Commit() : csvFailure; }},
    };
    int status = ExitDone;
    for (const auto &[path, write] : outputs) {
        if (path.empty())
            continue;
        if (const auto reason = write(path)) {
            err << messages::cli::OutputCannotBeWritten(path, *reason) << "\n";
            status = ExitOutputNotWritten;
        }
    }
    // The graph's pictures: their failures come as whole messages, naming the file.
    std::unique_ptr<GraphFiles> pictures;
    const std::pair<const std::string *, std::string_view> named[] = {
        {&settings.pngPath, "png"}, {&settings.svgPath, "svg"}, {&settings.pdfPath, "pdf"}};
    for (const auto &[path, format] : named) {
        if (path->empty())
            continue;
        if (!pictures)
            pictures = std::make_unique<GraphFiles>();
        if (const auto failure = pictures->Write(graph, *path, format, watch)) {
            err << *failure << "\n";
            status = ExitOutputNotWritten;
        }
    }
    return status;
}

// A run longer than the series keeps only its beginning: said on stderr, with the last stored
// time and the number of steps computed, in the words the window uses too.
void WarnOfUnstoredSteps(const CalculationState &s, std::ostream &err) {
    if (const auto warning = UnstoredStepsWarning(s))
        err << messages::cli::OnlyFirstSamplesStored(*warning) << "\n";
}

int Calculate(const CliSettings &settings, std::ostream &report, std::ostream &err,
              bool errIsTerminal) {
    auto s = std::make_unique<CalculationState>();
    s->input = settings.input;
    // An empty --dir= is the current folder, as without the option; joined as it stands it
    // would put the results file into the root folder.
    s->resultsFolder = settings.dir.empty() ? "." : settings.dir;
    s->decimalSeparator = settings.decimalSeparator;
    if (!settings.tablePath.empty() && PrintStepGivesNoRows(settings.input))
        err << messages::cli::PrintStepGivesNoRows(settings.input.Text3) << "\n";
    // The data sheet's thermal times are checked before anything runs or is written.
    ThermalRating rating;
    try {
        rating = ReadThermalTimes(settings.input);
    } catch (const RunFailure &failure) {
        err << failure.what() << "\n";
        return ExitStatusOf(failure.kind());
    }
    GraphSurface graph;
    StopSignals stop;
    CliHooks hooks(stop, errIsTerminal ? &err : nullptr);

    // The CSV is written as the run goes and replaces its file only if the run gets through.
    std::unique_ptr<StepCsv> csv;
    std::optional<std::string> csvFailure;
    if (!settings.csvPath.empty()) {
        csv = std::make_unique<StepCsv>(*s, settings.csvEvery);
        csvFailure =
            csv->Open(OutputTarget(settings.csvPath), stop.Watch(StopSignals::Pending::Rows));
        if (csvFailure)
            csv.reset();
    }
    // The windings' heat watches every step, the CSV's rows after it.
    RunHeatObserver heat(*s, csv.get());
    hooks.watcher = &heat;

    RunOutcome outcome;
    try {
        outcome = RunCalculation(*s, graph, hooks);
    } catch (const RunFailure &failure) {
        // The run stopped part way: no other output would describe it.
        hooks.EndProgress();
        err << failure.what() << "\n";
        return ExitStatusOf(failure.kind());
    }
    int status = ExitDone;
    if (outcome.resultsFailure) {
        err << *outcome.resultsFailure << "\n";
        status = ExitOutputNotWritten;
    }
    // A stopped run says so below; one that ran to Tmax says what it could not keep.
    if (outcome.integration == IntegrationOutcome::Completed)
        WarnOfUnstoredSteps(*s, err);

    if (!settings.quiet) {
        report << TerminalLines(hooks.timing);
        if (status == ExitDone)
            report
                << messages::cli::ResultsFileWritten(
                       std::filesystem::absolute(outcome.resultsPath).lexically_normal().string())
                << "\n";
        if (status == ExitDone && outcome.integration == IntegrationOutcome::Completed) {
            RateMotor(rating, s->input, s->params);
            report << ThermalLine(JudgeHeat(heat.Heat(), rating, KnownBases(s->input)), rating,
                                  s->decimalSeparator)
                   << "\n";
        }
    }
    const int outputs = WriteOutputs(settings, hooks, csv.get(), csvFailure, graph, stop, err);
    // A stop signal ends the program with its own status, whatever was written: what the run
    // reached when it stopped, or everything when the signal came after the integration.
    if (const int stopSignal = stop.Received()) {
        if (outcome.integration == IntegrationOutcome::Stopped)
            err << captions::CaptionStopped << "\n";
        return ExitSignalBase + stopSignal;
    }
    return status != ExitDone ? status : outputs;
}

// The inputs of the invocation, saved as a parameter file before anything runs.
int SaveParameters(const CliSettings &settings, std::ostream &err) {
    if (settings.saveParamsPath.empty())
        return ExitDone;
    ParameterFile contents;
    contents.input = settings.input;
    if (const auto failure = SaveParameterFile(OutputTarget(settings.saveParamsPath), contents)) {
        err << *failure << "\n";
        return ExitOutputNotWritten;
    }
    return ExitDone;
}

int RunParsedCommandLine(const std::vector<std::string> &args, std::ostream &out, std::ostream &err,
                         bool errIsTerminal) {
    auto parsed = ParseCommandLine(args);
    if (auto *error = std::get_if<CliError>(&parsed)) {
        err << error->message << "\n";
        if (!error->usage)
            return ExitInput; // the parameter file: nothing runs and nothing is written
        err << messages::cli::SeeHelp << "\n";
        return ExitUsage;
    }
    const CliSettings &settings = std::get<CliSettings>(parsed);
    if (settings.help) {
        out << HelpText(settings.command);
        return ExitDone;
    }
    if (settings.version) {
        out << "motorstart-cli " << MOTORSTART_VERSION << "\n";
        return ExitDone;
    }
    // One output at most on standard output; the report then goes to standard error.
    const std::vector<const std::string *> outputs = OutputNames(settings);
    const auto onStdout =
        std::count_if(outputs.begin(), outputs.end(),
                      [](const std::string *name) { return IsStandardOutput(*name); });
    if (onStdout > 1) {
        err << messages::cli::TwoOutputsOnStdout << "\n" << messages::cli::SeeHelp << "\n";
        return ExitUsage;
    }
    // fit saves the circuit it finds, not the inputs it was given.
    const bool fitSaves = settings.command == Command::Fit && !settings.noRun;
    const int saved = fitSaves ? int(ExitDone) : SaveParameters(settings, err);
    if (settings.noRun)
        return saved;
    const int status = settings.command == Command::Run
                           ? Calculate(settings, onStdout > 0 ? err : out, err, errIsTerminal)
                           : RunAnalysis(settings, out, err, errIsTerminal);
    return status != ExitDone ? status : saved;
}

} // namespace

int ExitStatusOf(FailureKind kind) {
    switch (kind) {
    case FailureKind::NameplateEmpty:
    case FailureKind::Input:
        return ExitInput;
    case FailureKind::MotorEquations:
        return ExitMotorEquations;
    case FailureKind::ResultsFile:
        return ExitOutputNotWritten;
    }
    return ExitInput;
}

int RunCommandLine(const std::vector<std::string> &args, StandardOutput &out, std::ostream &err,
                   bool errIsTerminal) {
    // Whatever fails inside is said in the program's words and ends with a status of its own,
    // never with an abort.
    int status = ExitInternal;
    try {
        status = RunParsedCommandLine(args, out, err, errIsTerminal);
    } catch (const std::exception &failure) {
        err << messages::cli::InternalError(failure.what()) << "\n";
    } catch (...) {
        err << messages::cli::InternalError({}) << "\n";
    }
    // What was written to standard output got there only if its last write, the flush, did.
    if (const std::optional<int> failure = out.Finish()) {
        err << messages::cli::StandardOutputNotWritten(messages::SystemReason(*failure)) << "\n";
        if (status == ExitDone)
            status = ExitOutputNotWritten;
    }
    return status;
}
