/*
 * Dispatches the analysis subcommands: the step check, the characteristic, self-start for one
 * motor or a group, the sweep, the catalogue fit and the group study. Each one runs inside an
 * AnalysisSession, which first checks the outputs and then turns failures, stops and signals into
 * exit statuses. A command reads its settings, takes a progress control for the long part, ends
 * the progress line, prints its report if one is wanted, and writes its JSON, CSV or picture files
 * through the session. The sweep streams its rows as they come, through SweepOutput, into standard
 * output or an atomically committed file.
 */
#include "cli_analyses.h"

#include "analysis_json.h"
#include "analysis_session.h"
#include "atomic_file.h"
#include "bases.h"
#include "cli_fit.h"
#include "cli_group.h"
#include "cli_run.h"
#include "conversions.h"
#include "graph_files.h"
#include "group/group_report.h"
#include "group/group_step_check.h"
#include "group/group_study.h"
#include "group/group_sweep.h"
#include "help/cli_messages.h"
#include "input_fields.h"
#include "output_names.h"
#include "pictures/characteristic_picture.h"
#include "pictures/picture_surface.h"
#include "run_failure.h"
#include "studies/analysis_reports.h"
#include "studies/analysis_results.h"
#include "studies/characteristic_csv.h"
#include "studies/probe.h"
#include "studies/sweep_csv.h"

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>

namespace {

// Prints nothing when the session has no report stream, as with --quiet.
void Print(AnalysisSession &session, const AnalysisReport &report) {
    if (std::ostream *out = session.Report())
        *out << ReportText(report) << std::flush;
}

// A failed write is recorded by the session and shows up in the final status, so no value is
// returned here.
void WriteJson(AnalysisSession &session, const CliSettings &settings, const Json &json) {
    if (!settings.jsonPath.empty())
        session.Write(settings.jsonPath, JsonText(json));
}

int CheckStepCommand(const CliSettings &settings, AnalysisSession &session) {
    const AnalysisControl control = session.Control([](const AnalysisProgress &p, double elapsed) {
        // The engine counts stages from 0, and the label shows them from 1.
        return CountProgressText(StepCheckProgressLabel(p.stage + 1), p.done, p.total, elapsed);
    });
    bool slip = CoordinateSystem(settings.input) == Coordinates::UV;
    StepCheck check;
    if (settings.groupPath.empty()) {
        check = CheckStep(settings.input, control);
    } else {
        const std::optional<GroupStudy> study = ReadGroupStudy(settings, session);
        if (!study)
            return ExitInput;
        // A group file sets the coordinate system, replacing the one in the main inputs.
        slip = study->group.cs == Coordinates::UV;
        check = CheckGroupStep(*study, control);
    }
    session.EndProgress();
    Print(session, StepCheckReport(check, slip, session.Separator()));
    WriteJson(session, settings, StepCheckJson(check));
    return ExitDone;
}

// The bases --si needs. Throws RunFailure (Input) naming every catalogue field they need that
// is empty, or else the first whose number they cannot take.
Bases SiBases(const InputState &in) {
    std::vector<std::string> missing, keys;
    // All six fields are checked before failing, so one message names every empty field at once
    // instead of making the user fix them one at a time.
    for (const std::string_view key : {"Pn", "Un", "n", "f", "eta", "cosphi"}) {
        const InputField &field = *FindInputField(key);
        if (ParseDecimal(field.Text(in)).error == ParseError::Empty) {
            missing.push_back(messages::cli::CatalogueFieldNamed(field.caption, key));
            keys.emplace_back(key);
        }
    }
    if (!missing.empty())
        throw RunFailure(FailureKind::Input, messages::cli::SiWithoutCatalogue(missing), keys);
    return BasesOf(ReadCatalogue(in, false));
}

int CharacteristicCommand(const CliSettings &settings, AnalysisSession &session) {
    const std::optional<Bases> bases =
        settings.si ? SiBases(settings.input) : KnownBases(settings.input);
    const std::optional<Bases> si = settings.si ? bases : std::nullopt;
    const ParameterSet p = ReadParameters(settings.input);
    const Characteristic c = AnalyseCharacteristic(p, settings.input);
    const std::vector<CurvePoint> curve = CharacteristicCurve(p, settings.input);
    Print(session, CharacteristicReport(c, session.Separator(), si));
    WriteJson(session, settings, CharacteristicJson(c, bases));
    if (!settings.csvPath.empty())
        session.Write(settings.csvPath, CharacteristicCsv(curve));

    const std::pair<const std::string *, std::string_view> pictures[] = {
        {&settings.pngPath, "png"}, {&settings.svgPath, "svg"}, {&settings.pdfPath, "pdf"}};
    // Without any picture path, the command stops here and never runs the starting trajectory, the
    // only slow part of this command.
    if (std::all_of(std::begin(pictures), std::end(pictures),
                    [](const auto &picture) { return picture.first->empty(); }))
        return ExitDone;
    const AnalysisControl control = session.Control([](const AnalysisProgress &p, double elapsed) {
        return CountProgressText(TrajectoryProgressLabel, p.done, p.total, elapsed);
    });
    // The trajectory runs under a progress control, because it is the one part of this command
    // that can take time.
    const CharacteristicResult result{c, curve, StartTrajectory(settings.input, control), {}};
    session.EndProgress();
    GraphSurface picture;
    DrawPicture(picture, CharacteristicPicture(result, session.Separator(), si),
                session.Separator());
    GraphFiles files;
    int status = ExitDone;
    // Each picture is tried even after an earlier one fails. Each failure is printed, and the
    // status becomes ExitOutputNotWritten.
    for (const auto &[path, format] : pictures) {
        if (path->empty())
            continue;
        if (const auto failure = files.Write(picture, *path, format,
                                             session.Watch(StopSignals::Pending::WholeFile))) {
            session.Err() << *failure << "\n";
            status = ExitOutputNotWritten;
        }
    }
    return status;
}

// A number of radians typed after an option, ',' or '.'; its default when not given.
std::optional<double> Radians(const std::string &typed, double byDefault) {
    if (typed.empty())
        return byDefault;
    const ParsedNumber n = ParseDecimal(typed);
    // Rejects zero, negative, infinite and unparsable values. A NaN fails the `> 0` test too.
    if (n.error || !std::isfinite(n.value) || !(n.value > 0))
        return std::nullopt;
    return n.value;
}

// --within and --max-outage, or nothing when one is no number of radians (said on stderr).
std::optional<SelfStartSettings> SearchSettings(const CliSettings &settings,
                                                AnalysisSession &session) {
    SelfStartSettings search;
    const auto within = Radians(settings.within, search.within);
    const auto maxOutage = Radians(settings.maxOutage, search.maxOutage);
    // When both values are bad, only --within is named, because the test looks at within first.
    if (!within || !maxOutage) {
        session.Err() << (within ? messages::cli::BadRadians("--max-outage", settings.maxOutage)
                                 : messages::cli::BadRadians("--within", settings.within))
                      << "\n";
        return std::nullopt;
    }
    search.within = *within;
    search.maxOutage = *maxOutage;
    // The thermal setting is passed through as it was typed; it needs no parsing.
    search.thermal = settings.thermal;
    return search;
}

// The report and the JSON of a search, a single motor's (in physical units too when its bases
// are known) or a group's (per unit and radians: its motors stand on bases of their own).
int ReportSelfStart(const CliSettings &settings, AnalysisSession &session, const SelfStart &result,
                    const std::optional<Bases> &bases) {
    // The bases passed in decide whether physical units appear alongside per-unit values.
    Print(session, SelfStartReport(result, session.Separator(), bases));
    WriteJson(session, settings, SelfStartJson(result, bases));
    return ExitDone;
}

int SelfStartCommand(const CliSettings &settings, AnalysisSession &session) {
    const std::optional<SelfStartSettings> search = SearchSettings(settings, session);
    if (!search)
        return ExitInput;
    const AnalysisControl control = session.Control([](const AnalysisProgress &p, double elapsed) {
        return CountProgressText(SelfStartProgressLabel, p.done, p.total, elapsed);
    });
    const SelfStart result = SearchSelfStart(settings.input, *search, control);
    session.EndProgress();
    // Physical units appear only when the inputs allow the bases to be known.
    return ReportSelfStart(settings, session, result, KnownBases(settings.input));
}

int GroupSelfStartCommand(const CliSettings &settings, AnalysisSession &session) {
    // The search settings are checked before the group file is read, so a bad radians option fails
    // without loading the group.
    const std::optional<SelfStartSettings> search = SearchSettings(settings, session);
    if (!search)
        return ExitInput;
    const std::optional<GroupStudy> study = ReadGroupStudy(settings, session);
    if (!study)
        return ExitInput;
    const AnalysisControl control = session.Control([](const AnalysisProgress &p, double elapsed) {
        return CountProgressText(SelfStartProgressLabel, p.done, p.total, elapsed);
    });
    const SelfStart result = SearchGroupSelfStart(*study, *search, control);
    session.EndProgress();
    Print(session, GroupSelfStartReport(result, session.Separator()));
    // A group has no single set of bases, so the JSON is per unit only.
    WriteJson(session, settings, SelfStartJson(result, std::nullopt));
    return ExitDone;
}

// The sweep's lines: to standard output as they come, or into a file that replaces its target
// when the sweep ends (also when it is stopped: with the rows done by then).
class SweepOutput {
public:
    // The watch lets a second stop signal remove the temporary file of the rows.
    SweepOutput(AnalysisSession &session, std::string path)
        : session_(session), path_(std::move(path)), onStdout_(IsStandardOutput(path_)) {
        file_.WatchTemporary(session_.Watch(StopSignals::Pending::Rows));
    }
    // Standard output needs no opening. A file opens here, before any row is computed, so an
    // unwritable target fails at once.
    std::optional<std::string> Open() { return onStdout_ ? std::nullopt : file_.Open(path_); }
    void Write(const std::string &line) {
        if (onStdout_) {
            session_.EndProgress(); // the rows share the terminal with the progress line
            session_.Out() << line << std::flush;
        } else if (!failure_) {
            // After the first failed write, later lines are dropped, and that failure is what
            // Commit reports.
            failure_ = file_.Write(line);
        }
    }
    // The reason the file could not be written, if it could not.
    std::optional<std::string> Commit() {
        if (onStdout_)
            return std::nullopt;
        // A file that already failed is not committed, so its target keeps its earlier contents.
        return failure_ ? failure_ : file_.Commit();
    }

private:
    AnalysisSession &session_;
    std::string path_;
    bool onStdout_; // the rows go out as they come, through the report's standard output
    AtomicFile file_;
    std::optional<std::string> failure_;
};

// A sweep's rows, however computed: the header, then each row's line as `rows` hands it over
// (the lines of `rows(write)`), the summary at the end; a stopped sweep keeps its rows.
int WriteSweep(
    const CliSettings &settings, AnalysisSession &session, const SweepSettings &sweep,
    const std::string &header,
    const std::function<void(const std::function<void(const std::string &, std::string_view)> &,
                             const AnalysisControl &)> &rows) {
    const std::string &path = settings.csvPath;
    SweepOutput output(session, path);
    if (const auto reason = output.Open()) {
        session.Err() << messages::cli::OutputCannotBeWritten(path, *reason) << "\n";
        return ExitOutputNotWritten;
    }
    SweepSummary summary;
    summary.csvPath = path;
    summary.threads = SweepThreads(sweep);
    summary.jobs = sweep.jobs;
    // The total is this shard's row count, known before the run. The progress text uses it instead
    // of the engine's own total.
    const long total = ShardRowCount(sweep);
    const AnalysisControl control =
        session.Control([total](const AnalysisProgress &p, double elapsed) {
            return CountProgressText(SweepProgressLabel, p.done, double(total), elapsed);
        });
    const auto started = std::chrono::steady_clock::now();
    // The header goes out first, so a stopped sweep's file is still a valid CSV with its column
    // names.
    output.Write(header);
    const auto commit = [&]() -> int {
        if (const auto reason = output.Commit()) {
            session.Err() << messages::cli::OutputCannotBeWritten(path, *reason) << "\n";
            return ExitOutputNotWritten;
        }
        return int(ExitDone);
    };
    try {
        rows(
            [&](const std::string &line, std::string_view status) {
                output.Write(line);
                // The status word of each row feeds the summary's ok, overflow and input-failure
                // counts.
                summary.Count(status);
            },
            control);
    } catch (const AnalysisStopped &) {
        // The commit's result is ignored here. The rethrown stop reaches AnalysisSession::Run,
        // which prints the stop message and returns the signal status.
        commit(); // what was reached is kept, as a stopped run keeps its samples
        throw;
    }
    session.EndProgress();
    // The time covers the rows only, from just before the header to the last row; opening the
    // output is not counted.
    summary.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The commit comes before the report, so the report goes out only once the file's fate is
    // known. The commit's status becomes the command's status.
    const int written = commit();
    Print(session, SweepReport(summary, session.Separator()));
    return written;
}

// sweep --group=FILE: the rows vary the group file's fields.
int GroupSweepCommand(const CliSettings &settings, AnalysisSession &session,
                      const SweepSettings &sweep) {
    auto loaded = LoadGroupFile(settings.groupPath);
    if (auto *failure = std::get_if<std::string>(&loaded)) {
        session.Err() << *failure << "\n";
        return ExitInput;
    }
    const GroupFile &file = std::get<GroupFile>(loaded);
    // Checks the group file and the fixed inputs against the sweep before any row runs.
    CheckGroupSweep(file, settings.input, settings.typedKeys, sweep);
    const std::size_t groups = file.motors.size();
    // A file with a transfer has every row run under each mode: the table a scheme is set from.
    const bool modes = HasTransfer(file);
    return WriteSweep(
        settings, session, sweep, GroupSweepCsvHeader(sweep, groups, modes),
        [&](const auto &write, const AnalysisControl &control) {
            RunGroupSweep(
                file, settings.input, settings.typedKeys, sweep,
                [&](const GroupSweepRow &row) {
                    // The header and each row are built with the same motor count and modes flag,
                    // so their columns match.
                    write(GroupSweepCsvRow(row, groups, modes), row.status);
                },
                control);
        });
}

int SweepCommand(const CliSettings &settings, AnalysisSession &session) {
    SweepSettings sweep;
    for (const SweepRange &range : settings.ranges)
        sweep.axes.push_back({range.key, range.from, range.to, range.count});
    // A field swept twice is a usage error, reported before anything runs.
    if (const auto repeated = RepeatedField(sweep.axes)) {
        session.Err() << messages::cli::RepeatedRange(*repeated) << "\n"
                      << messages::cli::SeeHelp << "\n";
        return ExitUsage;
    }
    sweep.separator = settings.decimalSeparator;
    sweep.jobs = settings.jobs;
    sweep.shardIndex = settings.shardIndex;
    sweep.shardCount = settings.shardCount;
    if (!settings.groupPath.empty())
        return GroupSweepCommand(settings, session, sweep);
    CheckSweep(settings.input, sweep); // a failure of the fixed inputs fails every row alike
    // Physical units when the bases are known; the rows decide alike.
    const bool physical = SweepHasBases(settings.input, sweep);
    return WriteSweep(
        settings, session, sweep, SweepCsvHeader(sweep, physical),
        [&](const auto &write, const AnalysisControl &control) {
            RunSweep(
                settings.input, sweep,
                [&](const SweepRow &row) { write(SweepCsvRow(row, physical), row.status); },
                control);
        });
}

} // namespace

// Every output option is listed, so the session checks them all before the command runs.
int RunAnalysis(const CliSettings &settings, std::ostream &out, std::ostream &err,
                bool errIsTerminal) {
    // The sweep's CSV is written as it goes and checked when it is opened.
    AnalysisSession session(settings, out, err, errIsTerminal,
                            {&settings.jsonPath, &settings.csvPath, &settings.pngPath,
                             &settings.svgPath, &settings.pdfPath});
    return session.Run([&] {
        switch (settings.command) {
        case Command::CheckStep:
            return CheckStepCommand(settings, session);
        case Command::Characteristic:
            return CharacteristicCommand(settings, session);
        case Command::SelfStart:
            return SelfStartCommand(settings, session);
        case Command::Sweep:
            return SweepCommand(settings, session);
        case Command::Fit:
            return FitCommand(settings, session);
        case Command::Group:
            return settings.groupSelfStart ? GroupSelfStartCommand(settings, session)
                                           : GroupCommand(settings, session);
        // A plain run does not belong here; it falls through to the usage status.
        case Command::Run:
            break;
        }
        return int(ExitUsage);
    });
}
