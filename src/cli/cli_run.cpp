#include "cli_run.h"

#include "cli_analyses.h"
#include "cli_messages.h"
#include "cli_options.h"
#include "graph_files.h"
#include "graph_surface.h"
#include "parameter_file.h"
#include "run_calculation.h"
#include "run_failure.h"
#include "step_csv.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <system_error>
#include <utility>

#ifndef MOTORSTART_VERSION
#define MOTORSTART_VERSION "unknown"
#endif

namespace {

// No windows: the run's report and table text are kept for the outputs, and the CSV, when
// asked for, watches the steps as they come.
class CliHooks : public RunHooks {
public:
    std::string timing;
    std::string table;
    StepObserver *watcher = nullptr;

    void AppendTiming(std::string_view text) override { timing += text; }
    void SetTableText(std::string_view text) override { table = text; }
    StepObserver *StepWatcher() override { return watcher; }
};

// Writes the bytes and closes the file; the system's reason when either fails.
std::optional<std::string> WriteFile(const std::string &path, const std::string &bytes) {
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return std::generic_category().message(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeErrno = errno;
    if (std::fclose(file) != 0 || !written)
        return std::generic_category().message(written ? errno : writeErrno);
    return std::nullopt;
}

// The timing box's text for a terminal: its CR LF as plain line ends, a final one added.
std::string TerminalLines(const std::string &crlfText) {
    std::string lines;
    for (char c : crlfText)
        if (c != '\r')
            lines += c;
    return lines + "\n";
}

int StatusOf(FailureKind kind) {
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

// The outputs besides the results file, written only for a run that went through. Each is
// one row: the path its option set, and how it is written (the system's reason on failure).
int WriteOutputs(const CliSettings &settings, const CliHooks &hooks, StepCsv *csv,
                 const std::optional<std::string> &csvFailure, const GraphSurface &graph,
                 std::ostream &err) {
    using Writer = std::function<std::optional<std::string>(const std::string &path)>;
    const std::pair<const std::string &, Writer> outputs[] = {
        {settings.tablePath, [&](const std::string &path) { return WriteFile(path, hooks.table); }},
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
    for (const std::string *path : {&settings.pngPath, &settings.svgPath, &settings.pdfPath}) {
        if (path->empty())
            continue;
        if (!pictures)
            pictures = std::make_unique<GraphFiles>();
        if (const auto failure = pictures->Write(graph, *path)) {
            err << *failure << "\n";
            status = ExitOutputNotWritten;
        }
    }
    return status;
}

// A run longer than the series keeps only its beginning: said on stderr, with the last stored
// time and the number of steps computed.
void WarnOfUnstoredSteps(const CalculationState &s, std::ostream &err) {
    const double steps = s.NextIndex - 1;
    if (!(steps > SeriesCapacity))
        return;
    char time[32], count[32];
    std::snprintf(time, sizeof time, "%.4f", s.Dat.t[SeriesCapacity]);
    std::snprintf(count, sizeof count, "%.0f", steps);
    std::string last = time;
    std::replace(last.begin(), last.end(), '.', s.decimalSeparator);
    err << messages::cli::OnlyFirstSamplesStored(last, count) << "\n";
}

int Calculate(const CliSettings &settings, std::ostream &out, std::ostream &err) {
    auto s = std::make_unique<CalculationState>();
    s->input = settings.input;
    // An empty --dir= is the current folder, as without the option; joined as it stands it
    // would put the results file into the root folder.
    s->resultsFolder = settings.dir.empty() ? "." : settings.dir;
    s->decimalSeparator = settings.decimalSeparator;
    GraphSurface graph;
    CliHooks hooks;

    // The CSV is written as the run goes and replaces its file only if the run gets through.
    std::unique_ptr<StepCsv> csv;
    std::optional<std::string> csvFailure;
    if (!settings.csvPath.empty()) {
        csv = std::make_unique<StepCsv>(*s, settings.csvEvery);
        csvFailure = csv->Open(settings.csvPath);
        if (csvFailure)
            csv.reset();
        hooks.watcher = csv.get();
    }

    RunOutcome outcome;
    try {
        outcome = RunCalculation(*s, graph, hooks);
    } catch (const RunFailure &failure) {
        // The run stopped part way: no other output would describe it.
        err << failure.what() << "\n";
        return StatusOf(failure.kind());
    }
    int status = ExitDone;
    if (outcome.resultsFailure) {
        err << *outcome.resultsFailure << "\n";
        status = ExitOutputNotWritten;
    }
    WarnOfUnstoredSteps(*s, err);

    if (!settings.quiet) {
        out << TerminalLines(hooks.timing);
        if (status == ExitDone)
            out << messages::cli::ResultsFileWritten(
                       std::filesystem::absolute(outcome.resultsPath).lexically_normal().string())
                << "\n";
    }
    const int outputs = WriteOutputs(settings, hooks, csv.get(), csvFailure, graph, err);
    return status != ExitDone ? status : outputs;
}

// The inputs of the invocation, saved as a parameter file before anything runs.
int SaveParameters(const CliSettings &settings, std::ostream &err) {
    if (settings.saveParamsPath.empty())
        return ExitDone;
    ParameterFile contents;
    contents.input = settings.input;
    if (const auto failure = SaveParameterFile(settings.saveParamsPath, contents)) {
        err << *failure << "\n";
        return ExitOutputNotWritten;
    }
    return ExitDone;
}

int RunParsedCommandLine(const std::vector<std::string> &args, std::ostream &out,
                         std::ostream &err) {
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
    const int saved = SaveParameters(settings, err);
    if (settings.noRun)
        return saved;
    const int status = settings.command == Command::Run ? Calculate(settings, out, err)
                                                        : RunAnalysis(settings, out, err);
    return status != ExitDone ? status : saved;
}

} // namespace

int RunCommandLine(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
    // Whatever fails inside is said in the program's words and ends with a status of its own,
    // never with an abort.
    try {
        return RunParsedCommandLine(args, out, err);
    } catch (const std::exception &failure) {
        err << messages::cli::InternalError(failure.what()) << "\n";
    } catch (...) {
        err << messages::cli::InternalError({}) << "\n";
    }
    return ExitInternal;
}
