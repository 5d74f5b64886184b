#include "cli_group.h"

#include "cli_json.h"
#include "cli_run.h"
#include "graph_files.h"
#include "group_chart.h"
#include "group_report.h"
#include "number_format.h"
#include "panels_picture.h"
#include "progress_texts.h"
#include "run_failure.h"

#include <ostream>

namespace {

// {"bus": {…}, "groups": [{"name", "count", "speed_before", "min_speed", "recovered",
// "recovery_time", "tripped", "trip_time"}], "all_recovered"}
Json GroupJson(const GroupOutcome &o) {
    Json j = Json::object();
    Json bus = Json::object();
    bus["U_min_after_reclosing"] = NumberOrNull(o.UminAfterReclosing);
    bus["U_residual_at_reclosing"] = NumberOrNull(o.UresidualAtReclosing);
    bus["phase_at_reclosing_deg"] = NumberOrNull(o.phaseAtReclosingDeg);
    bus["v_hz_resultant"] = NumberOrNull(o.vHzResultant);
    bus["residual_decay_time"] = NumberOrNull(o.residualDecayTime);
    j["bus"] = bus;
    Json groups = Json::array();
    for (const GroupMemberOutcome &m : o.members) {
        Json g = Json::object();
        g["name"] = m.name;
        g["count"] = m.count;
        g["speed_before"] = m.speedBefore;
        g["min_speed"] = m.minSpeed;
        g["recovered"] = m.recovered;
        g["recovery_time"] = NumberOrNull(m.recoveryTime);
        g["tripped"] = m.tripTime.has_value();
        g["trip_time"] = NumberOrNull(m.tripTime);
        groups.push_back(g);
    }
    j["groups"] = groups;
    j["all_recovered"] = o.allRecovered;
    return j;
}

std::string CsvHeader(std::size_t members) {
    std::string line = "t,U,f";
    for (std::size_t k = 1; k <= members; ++k) {
        const std::string n = std::to_string(k);
        line += ",speed_" + n + ",Me_" + n + ",Is_" + n;
    }
    return line + "\n";
}

std::string CsvRow(const GroupSample &s) {
    std::string line =
        FormatRoundTrip(s.t) + "," + FormatRoundTrip(s.U) + "," + FormatRoundTrip(s.f);
    for (std::size_t k = 0; k < s.speed.size(); ++k)
        line += "," + FormatRoundTrip(s.speed[k]) + "," + FormatRoundTrip(s.Me[k]) + "," +
                FormatRoundTrip(s.Is[k]);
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

int GroupCommand(const CliSettings &settings, AnalysisSession &session) {
    const std::optional<GroupStudy> read = ReadGroupStudy(settings, session);
    if (!read)
        return ExitInput;
    const GroupStudy &study = *read;
    std::string csv;
    long step = 0;
    const bool wantCsv = !settings.csvPath.empty();
    const long every = settings.csvEvery > 0 ? settings.csvEvery : 1; // every step by default
    if (wantCsv)
        csv = CsvHeader(study.group.members.size());
    std::optional<GroupChartRecord> picture;
    if (PictureAsked(settings))
        picture.emplace(study, GroupChartUnits{}, session.Separator());
    // A large group runs for a while: it shows how far it has got and stops on Ctrl-C.
    const AnalysisControl control = session.Control([](const AnalysisProgress &p, double elapsed) {
        return CountProgressText(GroupProgressLabel, p.done, p.total, elapsed);
    });
    const GroupOutcome outcome = RunGroupStudy(
        study,
        [&](const GroupSample &s) {
            if (wantCsv && ++step % every == 0)
                csv += CsvRow(s);
            if (picture)
                picture->Add(s);
        },
        false, control);
    session.EndProgress();
    if (std::ostream *out = session.Report())
        *out << ReportText(GroupReport(study, outcome, session.Separator())) << std::flush;
    if (!settings.jsonPath.empty())
        session.Write(settings.jsonPath, JsonText(GroupJson(outcome)));
    if (wantCsv)
        session.Write(settings.csvPath, csv);
    if (!picture)
        return session.OutputStatus();
    return WritePictures(settings, session, picture->Panels());
}
