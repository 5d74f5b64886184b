#include "cli_run.h"

#include "cli_messages.h"
#include "cli_options.h"
#include "graph_files.h"
#include "graph_surface.h"
#include "run_calculation.h"
#include "run_failure.h"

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

// No windows: the run's report and table text are kept for the outputs.
class CliHooks : public RunHooks {
public:
    std::string timing;
    std::string table;

    void AppendTiming(std::string_view text) override { timing += text; }
    void SetTableText(std::string_view text) override { table = text; }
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

std::string Plain17(double value) {
    char text[32];
    const auto [end, ec] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
    return std::string(text, ec == std::errc() ? end : text);
}

// Every stored sample, for spreadsheets and scripts: '.' and 17 significant digits, so the
// doubles read back exactly.
std::string Csv(const CalculationState &s) {
    const ResultSeries &Dat = s.Dat;
    std::string csv = "t,Uc,Y5,Me,I\n";
    const int rows = StoredSamples(s.NextIndex);
    for (int i = 1; i <= rows; ++i)
        csv += Plain17(Dat.t[i]) + "," + Plain17(Dat.Uc[i]) + "," + Plain17(Dat.Y5[i]) + "," +
               Plain17(Dat.Me[i]) + "," + Plain17(Dat.I[i]) + "\n";
    return csv;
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
int WriteOutputs(const CliSettings &settings, const CalculationState &s, const CliHooks &hooks,
                 const GraphSurface &graph, std::ostream &err) {
    using Writer = std::function<std::optional<std::string>(const std::string &path)>;
    const std::pair<const std::string &, Writer> outputs[] = {
        {settings.tablePath, [&](const std::string &path) { return WriteFile(path, hooks.table); }},
        {settings.csvPath, [&](const std::string &path) { return WriteFile(path, Csv(s)); }},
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

int Calculate(const CliSettings &settings, std::ostream &out, std::ostream &err) {
    auto s = std::make_unique<CalculationState>();
    s->input = settings.input;
    // An empty --dir= is the current folder, as without the option; joined as it stands it
    // would put the results file into the root folder.
    s->resultsFolder = settings.dir.empty() ? "." : settings.dir;
    s->decimalSeparator = settings.decimalSeparator;
    GraphSurface graph;
    CliHooks hooks;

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

    if (!settings.quiet) {
        out << TerminalLines(hooks.timing);
        if (status == ExitDone)
            out << messages::cli::ResultsFileWritten(
                       std::filesystem::absolute(outcome.resultsPath).lexically_normal().string())
                << "\n";
    }
    const int outputs = WriteOutputs(settings, *s, hooks, graph, err);
    return status != ExitDone ? status : outputs;
}

int RunParsedCommandLine(const std::vector<std::string> &args, std::ostream &out,
                         std::ostream &err) {
    auto parsed = ParseCommandLine(args);
    if (auto *error = std::get_if<std::string>(&parsed)) {
        err << *error << "\n" << messages::cli::SeeHelp << "\n";
        return ExitUsage;
    }
    const CliSettings &settings = std::get<CliSettings>(parsed);
    if (settings.help) {
        out << HelpText();
        return ExitDone;
    }
    if (settings.version) {
        out << "motorstart-cli " << MOTORSTART_VERSION << "\n";
        return ExitDone;
    }
    return Calculate(settings, out, err);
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
