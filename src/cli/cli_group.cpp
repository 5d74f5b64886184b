#include "cli_group.h"

#include "cli_json.h"
#include "cli_run.h"
#include "graph_files.h"
#include "group/group_report.h"
#include "group/transfer_report.h"
#include "group_chart.h"
#include "help/cli_messages.h"
#include "numbers/number_format.h"
#include "output_names.h"
#include "pictures/panels_picture.h"
#include "run/progress_texts.h"
#include "run_failure.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <ostream>

namespace {

// {"bus": {…, "reclosing_allowed", "reclosing_reason"}, "groups": [{"name", "count",
// "speed_before", "min_speed", "started_before_T1", "recovered", "recovery_time", "tripped",
// "trip_time", "start_time", "thermal"}], "all_recovered", "all_tripped"}, and with a group
// switched on during the run "starts": [{"name", "start_time", "acceleration_time",
// "stalled_speed", "U_terminal_min", "U_bus_min", "Is_peak_A", "Is_rms_A", "stages": [{"kind",
// "from", "to"}]}] and "running": [{"name", "min_speed", "held", "U_terminal_min"}].
// "thermal": one motor's {E_rotor, E_rotor_J, E_stator, E_stator_J, capacity_used_cold,
// capacity_used_hot, permitted_cold, permitted_hot, starts_allowed_cold, starts_allowed_hot},
// the capacities as fractions (1: the whole), null where the data sheet lacks the times.
Json ThermalJson(const ThermalVerdict &v) {
    Json t = Json::object();
    t["E_rotor"] = v.heat.rotor;
    t["E_rotor_J"] = NumberOrNull(v.rotorJ);
    t["E_stator"] = v.heat.stator;
    t["E_stator_J"] = NumberOrNull(v.statorJ);
    t["capacity_used_cold"] = NumberOrNull(v.usedCold);
    t["capacity_used_hot"] = NumberOrNull(v.usedHot);
    t["permitted_cold"] = v.usedCold ? Json(v.PermittedCold()) : Json(nullptr);
    t["permitted_hot"] = v.usedHot ? Json(v.PermittedHot()) : Json(nullptr);
    t["starts_allowed_cold"] = v.startsCold ? Json(v.startsCold->allowed) : Json(nullptr);
    t["starts_allowed_hot"] = v.startsHot ? Json(v.startsHot->allowed) : Json(nullptr);
    return t;
}

// With a transfer onto the reserve also "transfer": {"mode", "reason", "command_time", "close_time", "dead_time",
// "U_at_close", "angle_at_close_deg", "f_at_close", "v_hz_at_close"} (times in radians) and each
// group's "Me_peak_after_close", "Me_peak_short", "Is_peak_after_close" (its own per unit).
Json TransferJson(const TransferRecord &t) {
    const auto number = [](double x) { return std::isnan(x) ? Json(nullptr) : Json(x); };
    Json j = Json::object();
    j["mode"] = std::string(TransferClosingKey(t.by));
    j["reason"] = TransferReasonKey(t);
    j["command_time"] = number(t.commandTime);
    j["close_time"] = number(t.closeTime);
    j["dead_time"] = number(t.closeTime - t.lossTime);
    j["U_at_close"] = number(t.U);
    j["angle_at_close_deg"] = number(t.angle * 180 / std::numbers::pi);
    j["f_at_close"] = number(t.f);
    j["v_hz_at_close"] = number(t.vHz);
    return j;
}

Json GroupJson(const GroupOutcome &o) {
    Json j = Json::object();
    Json bus = Json::object();
    bus["U_min_after_reclosing"] = NumberOrNull(o.UminAfterReclosing);
    bus["U_min"] = NumberOrNull(o.UminOverRun);
    bus["U_residual_at_reclosing"] = NumberOrNull(o.UresidualAtReclosing);
    bus["phase_at_reclosing_deg"] = NumberOrNull(o.phaseAtReclosingDeg);
    bus["v_hz_resultant"] = NumberOrNull(o.vHzResultant);
    bus["residual_decay_time"] = NumberOrNull(o.residualDecayTime);
    bus["interrupted"] = o.supplyWentOff;
    const ReclosingJudgement reclosing = JudgeReclosing(o);
    bus["reclosing_allowed"] = reclosing.allowed ? Json(*reclosing.allowed) : Json(nullptr);
    bus["reclosing_reason"] = std::string(ReclosingReasonKey(reclosing.reason));
    j["bus"] = bus;
    Json groups = Json::array();
    for (const GroupMemberOutcome &m : o.members) {
        Json g = Json::object();
        g["name"] = m.name;
        g["count"] = m.count;
        g["speed_before"] = m.speedBefore;
        g["min_speed"] = m.minSpeed;
        g["started_before_T1"] = m.startedBeforeT1;
        g["recovered"] = m.recovered;
        g["recovery_time"] = NumberOrNull(m.recoveryTime);
        g["tripped"] = m.tripTime.has_value();
        g["trip_time"] = NumberOrNull(m.tripTime);
        g["start_time"] = NumberOrNull(m.startTime);
        g["thermal"] = ThermalJson(m.thermal);
        if (o.transfer) {
            g["Me_peak_after_close"] = m.MePeakAfterClose;
            g["Me_peak_short"] = m.MePeakShort;
            g["Is_peak_after_close"] = m.IsPeakAfterClose;
        }
        groups.push_back(g);
    }
    j["groups"] = groups;
    j["all_recovered"] = o.allRecovered;
    j["all_tripped"] = o.allTripped;
    if (!o.starts.empty()) {
        Json starts = Json::array();
        for (const GroupStartOutcome &s : o.starts) {
            Json stages = Json::array();
            for (const StartStage &stage : s.stages)
                stages.push_back({{"kind", std::string(StageKey(stage.kind))},
                                  {"from", stage.from},
                                  {"to", NumberOrNull(stage.to)}});
            starts.push_back({{"name", s.name},
                              {"start_time", s.startTime},
                              {"acceleration_time", NumberOrNull(s.accelerationTime)},
                              {"stalled_speed", NumberOrNull(s.stalledSpeed)},
                              {"U_terminal_min", s.UterminalMin},
                              {"U_bus_min", s.UbusMin},
                              {"Is_peak_A", s.IsPeakA},
                              {"Is_rms_A", s.IsRmsA},
                              {"stages", stages}});
        }
        Json running = Json::array();
        for (const GroupRunningOutcome &m : o.running)
            running.push_back({{"name", m.name},
                               {"min_speed", m.minSpeed},
                               {"held", m.held},
                               {"U_terminal_min", m.UterminalMin}});
        j["starts"] = starts;
        j["running"] = running;
    }
    if (o.transfer)
        j["transfer"] = TransferJson(*o.transfer);
    return j;
}

std::string CsvHeader(std::size_t members) {
    std::string line = "t,U,f";
    for (std::size_t k = 1; k <= members; ++k) {
        const std::string n = std::to_string(k);
        line += ",speed_" + n + ",Me_" + n + ",Is_" + n;
    }
    // The terminal voltages after the columns the file has always had.
    for (std::size_t k = 1; k <= members; ++k)
        line += ",U_" + std::to_string(k);
    // Each group's rotor heat so far after the groups' own columns.
    for (std::size_t k = 1; k <= members; ++k)
        line += ",E_r_" + std::to_string(k);
    return line + "\n";
}

std::string CsvRow(const GroupSample &s) {
    std::string line =
        FormatRoundTrip(s.t) + "," + FormatRoundTrip(s.U) + "," + FormatRoundTrip(s.f);
    for (std::size_t k = 0; k < s.speed.size(); ++k)
        line += "," + FormatRoundTrip(s.speed[k]) + "," + FormatRoundTrip(s.Me[k]) + "," +
                FormatRoundTrip(s.Is[k]);
    for (double U : s.Uk)
        line += "," + FormatRoundTrip(U);
    for (double heat : s.Er)
        line += "," + FormatRoundTrip(heat);
    return line + "\n";
}

bool PictureAsked(const CliSettings &settings) {
    return !settings.pngPath.empty() || !settings.svgPath.empty() || !settings.pdfPath.empty();
}

// The run's panels, as the group window shows them, in every format asked for.
int WritePictures(const CliSettings &settings, AnalysisSession &session,
                  const ChartPanels &panels) {
    const std::pair<const std::string *, std::string_view> pictures[] = {
        {&settings.pngPath, "png"}, {&settings.svgPath, "svg"}, {&settings.pdfPath, "pdf"}};
    GraphSurface surface;
    bool drawn = false;
    GraphFiles files;
    for (const auto &[path, format] : pictures) {
        if (path->empty())
            continue;
        if (!drawn) {
            DrawPanels(surface, panels, session.Separator());
            drawn = true;
        }
        if (const auto failure =
                files.Write(surface, *path, format, session.Watch(StopSignals::Pending::WholeFile),
                            PanelsPictureSize(panels))) {
            session.Err() << *failure << "\n";
            return ExitOutputNotWritten;
        }
    }
    return session.OutputStatus();
}

} // namespace

std::optional<GroupStudy> ReadGroupStudy(const CliSettings &settings, AnalysisSession &session) {
    auto loaded = LoadGroupFile(settings.groupPath);
    if (auto *failure = std::get_if<std::string>(&loaded)) {
        session.Err() << *failure << "\n";
        return std::nullopt;
    }
    return BuildGroupStudy(std::get<GroupFile>(loaded), settings.input, settings.typedKeys);
}

namespace {

// The run's CSV, written as the steps come (every K-th) into a temporary that replaces the
// file when the run has gone through: a long run's rows never pile up in memory, and a second
// stop signal removes the temporary, leaving the file as it was.
class GroupCsv {
public:
    GroupCsv(const CliSettings &settings, AnalysisSession &session)
        : path_(settings.csvPath), every_(settings.csvEvery > 0 ? settings.csvEvery : 1) {
        file_.WatchTemporary(session.Watch(StopSignals::Pending::Rows));
    }
    std::optional<std::string> Open(std::size_t members) {
        if (const auto reason = file_.Open(OutputTarget(path_)))
            return reason;
        return Write(CsvHeader(members));
    }
    void Add(const GroupSample &s) {
        if (++step_ % every_ == 0 && !failure_)
            failure_ = Write(CsvRow(s));
    }
    std::optional<std::string> Commit() { return failure_ ? failure_ : file_.Commit(); }

private:
    std::optional<std::string> Write(const std::string &bytes) { return file_.Write(bytes); }

    std::string path_;
    long every_;
    long step_ = 0;
    AtomicFile file_;
    std::optional<std::string> failure_;
};

} // namespace

int GroupCommand(const CliSettings &settings, AnalysisSession &session) {
    const std::optional<GroupStudy> read = ReadGroupStudy(settings, session);
    if (!read)
        return ExitInput;
    const GroupStudy &study = *read;
    const std::size_t members = study.group.members.size();
    std::optional<GroupCsv> csv;
    if (!settings.csvPath.empty()) {
        csv.emplace(settings, session);
        if (const auto reason = csv->Open(members)) {
            session.Err() << messages::cli::OutputCannotBeWritten(settings.csvPath, *reason)
                          << "\n";
            return ExitOutputNotWritten;
        }
    }
    // The picture's samples only when a picture is asked for: a long run keeps none otherwise.
    std::optional<GroupChartRecord> picture;
    if (PictureAsked(settings))
        picture.emplace(study, GroupChartUnits{}, session.Separator());
    // A large group runs for a while: it shows how far it has got and stops on Ctrl-C.
    const AnalysisControl control = session.Control([](const AnalysisProgress &p, double elapsed) {
        return CountProgressText(GroupProgressLabel, p.done, p.total, elapsed);
    });
    std::function<void(const GroupSample &)> sample;
    if (csv || picture)
        sample = [&](const GroupSample &s) {
            if (csv)
                csv->Add(s);
            if (picture)
                picture->Add(s);
        };
    const GroupOutcome outcome = RunGroupStudy(study, sample, false, control);
    session.EndProgress();
    if (std::ostream *out = session.Report())
        *out << ReportText(GroupReport(study, outcome, session.Separator())) << std::flush;
    if (!settings.jsonPath.empty())
        session.Write(settings.jsonPath, JsonText(GroupJson(outcome)));
    int status = ExitDone;
    if (csv) {
        if (const auto reason = csv->Commit()) {
            session.Err() << messages::cli::OutputCannotBeWritten(settings.csvPath, *reason)
                          << "\n";
            status = ExitOutputNotWritten;
        }
    }
    const int pictures =
        picture ? WritePictures(settings, session, picture->Panels()) : session.OutputStatus();
    return status != ExitDone ? status : pictures;
}
