/*
 * Builds a group run's report as headline, tables and toned lines. GroupReport picks StartReport
 * when the supply never went off. Otherwise it puts the reclosing verdict first, then tables of
 * the groups and the bus, verdict lines, the starts and running groups, the rotor heat, and the
 * transfer section. It also maps device stages and reclosing reasons to their keys and words, and
 * writes the self-start search's report from its probes.
 */
#include "group/group_report.h"

#include "analyses/thermal_texts.h"
#include "group/group_texts.h"
#include "group/transfer_report.h"
#include "numbers/fill_in.h"
#include "numbers/number_format.h"
#include "studies/sweep.h"
#include "studies/thermal_report.h"
#include "studies/transfer_criteria.h"

namespace gt = group_texts;
namespace tt = thermal_texts;

namespace {

// A missing value becomes the NotReached text with no number. A present one keeps its raw value
// beside the text.
ReportCell Number(std::optional<double> value, char sep) {
    if (!value)
        return {std::string(gt::NotReached)};
    return {Format4(*value, sep), *value};
}

// The limits as the texts write them: 0,25 and 1,33.
std::string Limit(double value, char sep) {
    // Two decimals with the given separator: 0.25 with ',' gives "0,25".
    return FormatFixed(value, 2, sep);
}

// Joins with ", ": {"A", "B"} gives "A, B", and an empty list gives "".
std::string Names(const std::vector<std::string> &names) {
    std::string text;
    for (const std::string &name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

void Headline(AnalysisReport &r, const GroupStudy &study, std::size_t groups, char sep) {
    r.Line(FillIn(gt::Heading, {std::to_string(groups), Format0(study.Un_V, sep),
                                Format1(study.S_sys_kVA, sep), Format4(study.group.source.R, sep),
                                Format4(study.group.source.X, sep)}),
           ReportTone::Headline);
}

// Declared ahead because StartReport, defined first, calls it.
void AddStarts(AnalysisReport &r, const GroupOutcome &o, char sep);
// Each group's rotor heat and the capacity its start or re-acceleration took, and the group
// that limits (the most of its capacity from hot); only when some group's data sheet gives its
// stall times.
void ThermalSection(AnalysisReport &r, const GroupOutcome &o, char sep) {
    // Finds the group with the largest share used from hot; on a tie the first stays. Groups
    // without usedHot are skipped, and when none has it the whole section is left out.
    const GroupMemberOutcome *limiting = nullptr;
    for (const GroupMemberOutcome &m : o.members)
        if (m.thermal.usedHot && (!limiting || *m.thermal.usedHot > *limiting->thermal.usedHot))
            limiting = &m;
    if (!limiting)
        return;
    r.Line(std::string(tt::GroupHeading));
    ReportTable &t = r.Table({tt::GroupColumns.begin(), tt::GroupColumns.end()});
    // A used share is a fraction: 0.42 shows as a percentage, and its number is stored as 42.
    const auto share = [sep](const std::optional<double> &used) {
        return used ? ReportCell{CapacityPercent(*used, sep), 100 * *used}
                    : ReportCell{std::string(tt::NoTimes)};
    };
    for (const GroupMemberOutcome &m : o.members) {
        const ThermalVerdict &v = m.thermal;
        // The starts cell is filled only when both the cold and hot counts exist.
        t.rows.push_back({{m.name},
                          {FormatPhysical(v.heat.rotor, sep), v.heat.rotor},
                          share(v.usedCold),
                          share(v.usedHot),
                          {v.startsCold && v.startsHot
                               ? FillIn(tt::StartsPair,
                                        {StartCount(*v.startsCold), StartCount(*v.startsHot)})
                               : std::string()}});
    }
    // The limiting line turns Bad only when that group's hot share is not permitted.
    const bool over = !limiting->thermal.PermittedHot();
    r.Line(FillIn(over ? tt::LimitingOver : tt::Limiting,
                  {limiting->name, CapacityPercent(*limiting->thermal.usedHot, sep)}),
           over ? ReportTone::Bad : ReportTone::Plain);
}

// No interruption within the run: how far each group got and how low the bus went.
AnalysisReport StartReport(const GroupStudy &study, const GroupOutcome &o, char sep) {
    AnalysisReport r;
    Headline(r, study, o.members.size(), sep);
    r.Line(FillIn(gt::NoInterruption,
                  {SweepText(study.group.run.T1, sep), SweepText(study.group.run.Tmax, sep)}));
    // The speed share appears both in the third column's heading and in the not-started verdict.
    const std::string percent = SharePercent(Transfer.speedShare);
    ReportTable &groups = r.Table({std::string(gt::StartColumns[0]),
                                   std::string(gt::StartColumns[1]),
                                   FillIn(gt::StartColumns[2], percent)});
    std::vector<std::string> notStarted;
    for (const GroupMemberOutcome &m : o.members) {
        groups.rows.push_back({{m.name},
                               {std::to_string(m.count), double(m.count)},
                               m.startTime ? Number(m.startTime, sep)
                                           : ReportCell{std::string(gt::StartNotReached)}});
        if (!m.startTime)
            notStarted.push_back(m.name);
    }
    r.Line(std::string(gt::BusHeading));
    ReportTable &bus = r.Table({gt::BusColumns.begin(), gt::BusColumns.end()});
    // With no interruption the bus table has only the lowest voltage over the run.
    bus.rows.push_back({{std::string(gt::RowUminOverRun)}, Number(o.UminOverRun, sep)});
    if (notStarted.empty())
        r.Line(std::string(gt::AllStarted), ReportTone::Good);
    else
        r.Line(FillIn(gt::NotAllStarted, {Names(notStarted), percent}), ReportTone::Bad);
    AddStarts(r, o, sep);
    ThermalSection(r, o, sep);
    return r;
}

// The starts within the run and the groups that ran through them.
void AddStarts(AnalysisReport &r, const GroupOutcome &o, char sep) {
    // Returning here also skips the running-groups table below, since it follows in the same
    // function.
    if (o.starts.empty())
        return;
    r.Line(std::string(gt::StartsHeading));
    std::vector<std::string> headings(gt::StartsColumns.begin(), gt::StartsColumns.end());
    headings[2] = FillIn(gt::StartsColumns[2], SharePercent(Transfer.speedShare));
    ReportTable &starts = r.Table(headings);
    for (const GroupStartOutcome &s : o.starts)
        starts.rows.push_back(
            {{s.name},
             Number(s.startTime, sep),
             s.accelerationTime ? Number(s.accelerationTime, sep)
                                : ReportCell{FillIn(gt::Stalled, Format4(*s.stalledSpeed, sep)),
                                             *s.stalledSpeed},
             Number(s.UterminalMin, sep),
             Number(s.UbusMin, sep),
             {Format1(s.IsPeakA, sep), s.IsPeakA},
             {Format1(s.IsRmsA, sep), s.IsRmsA}});
    // A start with stages gets one line, its stages joined by "; ". A stage with no end shows only
    // where it began.
    for (const GroupStartOutcome &s : o.starts) {
        if (s.stages.empty())
            continue;
        std::string stages;
        for (const StartStage &stage : s.stages)
            stages += (stages.empty() ? "" : "; ") +
                      (stage.to ? FillIn(gt::StageSpan, {std::string(StageWords(stage.kind)),
                                                         Format4(stage.from, sep),
                                                         Format4(*stage.to, sep)})
                                : FillIn(gt::StageFrom, {std::string(StageWords(stage.kind)),
                                                         Format4(stage.from, sep)}));
        r.Line(FillIn(gt::StagesLine, {s.name, stages}));
    }
    if (o.running.empty())
        return;
    r.Line(std::string(gt::RunningHeading));
    ReportTable &running = r.Table({gt::RunningColumns.begin(), gt::RunningColumns.end()});
    std::vector<std::string> fell;
    for (const GroupRunningOutcome &m : o.running) {
        running.rows.push_back({{m.name},
                                Number(m.minSpeed, sep),
                                {std::string(m.held ? gt::Yes : gt::No)},
                                Number(m.UterminalMin, sep)});
        if (!m.held)
            fell.push_back(m.name);
    }
    if (fell.empty())
        r.Line(std::string(gt::AllHeld), ReportTone::Good);
    else
        r.Line(FillIn(gt::NotAllHeld, Names(fell)), ReportTone::Bad);
}

} // namespace

// Stable keys for each stage. The default covers the bypass and any value not listed.
std::string_view StageKey(DeviceStage stage) {
    switch (stage) {
    case DeviceStage::Reactor:
        return "reactor";
    case DeviceStage::Tap:
        return "tap";
    case DeviceStage::Transition:
        return "transition";
    case DeviceStage::Star:
        return "star";
    case DeviceStage::OpenTransition:
        return "open_transition";
    case DeviceStage::Ramp:
        return "ramp";
    default:
        return "bypass";
    }
}

std::string_view StageWords(DeviceStage stage) {
    switch (stage) {
    case DeviceStage::Reactor:
        return gt::StageReactor;
    case DeviceStage::Tap:
        return gt::StageTap;
    case DeviceStage::Transition:
        return gt::StageTransition;
    case DeviceStage::Star:
        return gt::StageStar;
    case DeviceStage::OpenTransition:
        return gt::StageOpenTransition;
    case DeviceStage::Ramp:
        return gt::StageRamp;
    default:
        return gt::StageBypassed;
    }
}

// The checks run in order. No interruption, or no reclosing or residual voltage, gives no verdict.
// A residual at or below the residual level allows it. Otherwise a V/Hz resultant within its limit
// allows it, and anything else, including a missing resultant, forbids it. Example: with a level
// of 0.25, a residual of 0.2 is allowed as ResidualDecayed without looking at V/Hz.
ReclosingJudgement JudgeReclosing(const GroupOutcome &o) {
    if (!o.supplyWentOff)
        return {std::nullopt, ReclosingReason::NoInterruption};
    if (!o.reclosed || !o.UresidualAtReclosing)
        return {std::nullopt, ReclosingReason::NotReached};
    if (*o.UresidualAtReclosing <= Transfer.residualLevel)
        return {true, ReclosingReason::ResidualDecayed};
    if (o.vHzResultant && *o.vHzResultant <= Transfer.vHzLimit)
        return {true, ReclosingReason::VHzWithin};
    return {false, ReclosingReason::VHzBeyond};
}

std::string_view ReclosingReasonKey(ReclosingReason reason) {
    switch (reason) {
    case ReclosingReason::NoInterruption:
        return "no_interruption";
    case ReclosingReason::NotReached:
        return "not_reached";
    case ReclosingReason::ResidualDecayed:
        return "residual_decayed";
    case ReclosingReason::VHzWithin:
        return "v_hz_within_limit";
    case ReclosingReason::VHzBeyond:
        return "v_hz_beyond_limit";
    }
    // Reached only for a value outside the enumerators.
    return "not_reached";
}

ReportItem ReclosingVerdict(const GroupOutcome &o, char sep) {
    const ReclosingJudgement judged = JudgeReclosing(o);
    // Only an empty verdict stops here. A false verdict goes on to the not-allowed line.
    if (!judged.allowed)
        return {std::string(gt::ReclosingNotReached), ReportTone::Plain, {}};
    const auto number = [&](const std::optional<double> &value, int decimals) {
        return value ? FormatFixed(*value, decimals, sep) : std::string(gt::NotReached);
    };
    // The decay part is empty when the residual never decayed.
    const std::string decay =
        o.residualDecayTime ? FillIn(gt::DecayAfter, Format4(*o.residualDecayTime, sep)) : "";
    const auto line = [&](std::string_view pattern) {
        // Every verdict pattern gets the same six values: residual, V/Hz, phase, both limits and
        // decay.
        return FillIn(pattern, {number(o.UresidualAtReclosing, 4), number(o.vHzResultant, 2),
                                number(o.phaseAtReclosingDeg, 1),
                                Limit(Transfer.residualLevel, sep), Limit(Transfer.vHzLimit, sep),
                                decay});
    };
    switch (judged.reason) {
    case ReclosingReason::ResidualDecayed:
        return {line(gt::ReclosingAllowedResidual), ReportTone::Good, {}};
    case ReclosingReason::VHzWithin:
        return {line(gt::ReclosingAllowedVHz), ReportTone::Good, {}};
    default:
        return {line(gt::ReclosingNotAllowed), ReportTone::Bad, {}};
    }
}

AnalysisReport GroupReport(const GroupStudy &study, const GroupOutcome &o, char sep) {
    // With no interruption there is nothing to judge about reclosing, so the start report is used.
    if (!o.supplyWentOff)
        return StartReport(study, o, sep);
    AnalysisReport r;
    Headline(r, study, o.members.size(), sep);
    // What to act on first: right under the headline.
    r.items.push_back(ReclosingVerdict(o, sep));
    ReportTable &groups = r.Table({gt::GroupColumns.begin(), gt::GroupColumns.end()});
    std::vector<std::string> failed, notStarted;
    for (const GroupMemberOutcome &m : o.members) {
        // A group not started before T1 shows NotStarted, whatever its recovered flag.
        const ReportCell recovered{std::string(!m.startedBeforeT1 ? gt::NotStarted
                                               : m.recovered      ? gt::Yes
                                                                  : gt::No)};
        groups.rows.push_back(
            {{m.name},
             {std::to_string(m.count), double(m.count)},
             Number(m.speedBefore, sep),
             Number(m.minSpeed, sep),
             recovered,
             Number(m.recoveryTime, sep),
             m.tripTime ? ReportCell{FillIn(gt::TrippedAt, Format4(*m.tripTime, sep)), *m.tripTime}
                        : ReportCell{std::string(gt::No)}});
        // Groups not started are listed apart. A group counts as failed only if it was judged and
        // did not recover.
        if (!m.startedBeforeT1)
            notStarted.push_back(m.name);
        else if (m.Judged() && !m.recovered)
            failed.push_back(m.name);
    }
    r.Line(std::string(gt::BusHeading));
    ReportTable &bus = r.Table({gt::BusColumns.begin(), gt::BusColumns.end()});
    const std::string residualLevel = Limit(Transfer.residualLevel, sep);
    bus.rows.push_back({{std::string(gt::RowUminAfter)}, Number(o.UminAfterReclosing, sep)});
    bus.rows.push_back({{std::string(gt::RowResidual)}, Number(o.UresidualAtReclosing, sep)});
    bus.rows.push_back({{std::string(gt::RowPhase)}, Number(o.phaseAtReclosingDeg, sep)});
    bus.rows.push_back({{FillIn(gt::RowVHz, Limit(Transfer.vHzLimit, sep))},
                        Number(o.vHzResultant, sep)});
    bus.rows.push_back(
        {{FillIn(gt::RowDecay, residualLevel)}, Number(o.residualDecayTime, sep)});
    if (!notStarted.empty())
        r.Line(FillIn(gt::NotStartedNotJudged,
                      {Names(notStarted), SharePercent(Transfer.speedShare)}),
               ReportTone::Bad);
    // All tripped outranks all recovered, which outranks the failed list. When none of these
    // holds, no verdict line is written.
    if (o.allTripped)
        r.Line(std::string(gt::AllTripped), ReportTone::Bad);
    else if (o.allRecovered)
        r.Line(std::string(gt::AllRecovered), ReportTone::Good);
    else if (!failed.empty())
        r.Line(FillIn(gt::NotAllRecovered, Names(failed)), ReportTone::Bad);
    AddStarts(r, o, sep);
    ThermalSection(r, o, sep);
    // The transfer section appears only in the report with an interruption.
    AddTransferSection(r, study, o, sep);
    return r;
}

AnalysisReport GroupSelfStartReport(const SelfStart &s, char sep) {
    AnalysisReport r;
    switch (s.finding) {
    // A bracketed finding reads both outages, so both must be set.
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
    r.Line(FillIn(gt::GroupSelfStartQuestion, {SweepText(s.T1, sep), SweepText(s.within, sep),
                                               SharePercent(Transfer.speedShare)}));
    ReportTable &table = r.Table({gt::GroupProbeColumns.begin(), gt::GroupProbeColumns.end()});
    // One row per probe. An overheated probe adds the Overheats word to its recovered cell.
    for (const OutageProbe &p : s.probes)
        table.rows.push_back({Number(p.outage, sep),
                              {std::string(p.recovered ? gt::Yes : gt::No) +
                               (p.overheated ? ", " + std::string(tt::Overheats) : "")},
                              Number(p.min_speed, sep),
                              Number(p.recovery_time, sep)});
    return r;
}
