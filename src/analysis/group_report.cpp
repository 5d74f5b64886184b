/*
 * Writes the group study's text report and its critical-outage search report. GroupReport gives a
 * heading with the bus data, one row per group, the bus at reclosing, and the verdict lines.
 * Values the run never reached show as a fixed text instead of a number.
 */
#include "group_report.h"

#include "fill_in.h"
#include "group_texts.h"
#include "number_format.h"
#include "sweep.h"

namespace gt = group_texts;

namespace {

// An empty optional means the run never reached the quantity, for example a group that never
// recovered. The text then replaces the number.
ReportCell Number(std::optional<double> value, char sep) {
    if (!value)
        return {std::string(gt::NotReached)};
    return {Format4(*value, sep), *value};
}

} // namespace

AnalysisReport GroupReport(const GroupStudy &study, const GroupOutcome &o, char sep) {
    AnalysisReport r;
    r.Line(FillIn(gt::Heading, {std::to_string(o.members.size()), Format0(study.Un_V, sep),
                                Format1(study.S_sys_kVA, sep), Format4(study.group.source.R, sep),
                                Format4(study.group.source.X, sep)}),
           ReportTone::Headline);
    ReportTable &groups = r.Table({gt::GroupColumns.begin(), gt::GroupColumns.end()});
    std::string failed;
    for (const GroupMemberOutcome &m : o.members) {
        groups.rows.push_back(
            {{m.name},
             {std::to_string(m.count), double(m.count)},
             Number(m.speedBefore, sep),
             Number(m.minSpeed, sep),
             {std::string(m.recovered ? gt::Yes : gt::No)},
             Number(m.recoveryTime, sep),
             m.tripTime ? ReportCell{FillIn(gt::TrippedAt, Format4(*m.tripTime, sep)), *m.tripTime}
                        : ReportCell{std::string(gt::No)}});
        // A group that tripped is not listed as failed. Only groups neither recovered nor tripped
        // are named in the closing Bad line.
        if (!m.recovered && !m.tripTime)
            failed += (failed.empty() ? "" : ", ") + m.name;
    }
    r.Line(std::string(gt::BusHeading));
    ReportTable &bus = r.Table({gt::BusColumns.begin(), gt::BusColumns.end()});
    bus.rows.push_back({{std::string(gt::RowUminAfter)}, Number(o.UminAfterReclosing, sep)});
    bus.rows.push_back({{std::string(gt::RowResidual)}, Number(o.UresidualAtReclosing, sep)});
    bus.rows.push_back({{std::string(gt::RowPhase)}, Number(o.phaseAtReclosingDeg, sep)});
    bus.rows.push_back({{std::string(gt::RowVHz)}, Number(o.vHzResultant, sep)});
    bus.rows.push_back({{std::string(gt::RowDecay)}, Number(o.residualDecayTime, sep)});
    // The warning appears only when a resultant V/Hz was measured and exceeds 1.33.
    if (o.vHzResultant && *o.vHzResultant > 1.33)
        r.Line(FillIn(gt::VHzBeyond, Format4(*o.vHzResultant, sep)), ReportTone::Bad);
    if (o.allRecovered)
        r.Line(std::string(gt::AllRecovered), ReportTone::Good);
    else
        r.Line(FillIn(gt::NotAllRecovered, failed), ReportTone::Bad);
    return r;
}

AnalysisReport GroupSelfStartReport(const SelfStart &s, char sep) {
    AnalysisReport r;
    switch (s.finding) {
    // In this finding both outages must hold values, since they are dereferenced without a check.
    case SelfStartFinding::Bracketed:
        r.Line(FillIn(gt::GroupCriticalOutage,
                      {Format4(*s.critical_outage, sep), Format4(*s.first_failing_outage, sep),
                       Format4(s.h, sep)}),
               ReportTone::Headline);
        break;
    case SelfStartFinding::FailsWithoutOutage:
        r.Line(std::string(gt::GroupFailsWithoutOutage), ReportTone::Headline);
        break;
    case SelfStartFinding::RecoversAtMaximum:
        r.Line(FillIn(gt::GroupRecoversAtMaximum, {SweepText(s.maxOutage, sep)}),
               ReportTone::Headline);
        break;
    }
    r.Line(FillIn(gt::GroupSelfStartQuestion, {SweepText(s.T1, sep), SweepText(s.within, sep)}));
    ReportTable &table = r.Table({gt::GroupProbeColumns.begin(), gt::GroupProbeColumns.end()});
    // Each row gives one probe's outage, whether every group recovered, and its lowest speed and
    // recovery time.
    for (const OutageProbe &p : s.probes)
        table.rows.push_back({Number(p.outage, sep),
                              {std::string(p.recovered ? gt::Yes : gt::No)},
                              Number(p.min_speed, sep),
                              Number(p.recovery_time, sep)});
    return r;
}
