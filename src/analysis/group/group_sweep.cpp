#include "group/group_sweep.h"

#include "analyses/analysis_messages.h"
#include "group/group_texts.h"
#include "numbers/fill_in.h"
#include "numbers/number_format.h"
#include "run/messages.h"
#include "run_failure.h"
#include "studies/ordered_rows.h"
#include "studies/probe.h"

#include "group/transfer_report.h"

#include <algorithm>
#include <numbers>

namespace gt = group_texts;

namespace {

// The file of a row: the axes' values typed into their fields.
GroupFile RowFile(const GroupFile &file, const SweepSettings &settings,
                  const std::vector<double> &values) {
    GroupFile row = file;
    for (std::size_t a = 0; a < settings.axes.size(); ++a)
        *GroupFieldText(row, settings.axes[a].key) = SweepText(values[a], settings.separator);
    return row;
}

// The run's fields typed on the command line, less those the grid varies: a row's value wins.
std::vector<std::string> TypedBesidesAxes(const std::vector<std::string> &typed,
                                          const SweepSettings &settings) {
    std::vector<std::string> kept;
    for (const std::string &key : typed)
        if (std::none_of(settings.axes.begin(), settings.axes.end(),
                         [&](const SweepAxis &axis) { return axis.key == key; }))
            kept.push_back(key);
    return kept;
}

// The field a key names within its table: T2 for T2, Mc for motor.mill.Mc.
std::string_view FieldPart(std::string_view key) {
    const std::size_t dot = key.rfind('.');
    return dot == std::string_view::npos ? key : key.substr(dot + 1);
}

// The first varied field a failure names, else "input".
std::string FailingAxis(const RunFailure &failure, const SweepSettings &settings) {
    for (const std::string &named : failure.keys())
        for (const SweepAxis &axis : settings.axes)
            if (FieldPart(axis.key) == named)
                return axis.key;
    return "input";
}

bool NamesAnAxis(const RunFailure &failure, const SweepSettings &settings) {
    return FailingAxis(failure, settings) != "input";
}

GroupStudy RowStudy(const GroupFile &file, const InputState &options,
                    const std::vector<std::string> &typed, const SweepSettings &settings,
                    long index, std::string_view mode = {}) {
    GroupFile row = RowFile(file, settings, SweepValuesAt(settings, index));
    if (!mode.empty())
        row.bus.transfer = std::string(mode);
    return BuildGroupStudy(row, options, TypedBesidesAxes(typed, settings));
}

// The work of one row, its steps times its groups; none when the row's file does not build (the
// row fails on its own then), the budget's excess when it is beyond one run's budget (the row
// fails on its own then too).
std::optional<double> RowWork(const GroupFile &file, const InputState &options,
                              const std::vector<std::string> &typed,
                              const SweepSettings &settings, long index) {
    try {
        const GroupStudy study = RowStudy(file, options, typed, settings, index);
        const double work = GroupWork(study, study.group.run);
        return work <= StepBudget ? work : 0;
    } catch (const RunFailure &failure) {
        // A failure of the fixed fields fails every row alike: it is the sweep's own.
        if (!NamesAnAxis(failure, settings))
            throw;
        return std::nullopt;
    }
}

// Whether a varied field changes the rows' work: their steps (Tmax, N, Pi) or their groups'
// number does not change, so only the steps do.
bool VariesTheSteps(const SweepSettings &settings) {
    return std::any_of(settings.axes.begin(), settings.axes.end(), [](const SweepAxis &axis) {
        return axis.key == "Tmax" || axis.key == "N" || axis.key == "Pi";
    });
}

// The work the shard's rows take together. When no varied field changes it, every row takes
// the first row that builds's work, and building that one is enough.
double GroupSweepWork(const GroupFile &file, const InputState &options,
                      const std::vector<std::string> &typed, const SweepSettings &settings) {
    const long rows = ShardRowCount(settings);
    double work = 0;
    for (long row = 0; row < rows; ++row) {
        const std::optional<double> one =
            RowWork(file, options, typed, settings, SweepGridIndex(settings, row));
        if (!VariesTheSteps(settings) && one)
            return *one * double(rows);
        work += one.value_or(0);
    }
    return work;
}

// The row's status when its run went through: a group that had not started before T1 has no
// recovery to judge, as a lone motor's row says.
std::string_view OutcomeStatus(const GroupOutcome &o) {
    if (o.supplyWentOff)
        for (const GroupMemberOutcome &m : o.members)
            if (!m.startedBeforeT1)
                return StatusNotStarted;
    return StatusOk;
}

std::string Cell(const std::optional<double> &value) {
    return value ? FormatRoundTrip(*value) : std::string();
}

std::string Cell(double value) {
    return std::isnan(value) ? std::string() : FormatRoundTrip(value);
}

// The row's outcome under one mode, in the sweep's terms.
TransferModeResult ModeResult(const GroupOutcome &o) {
    TransferModeResult r;
    r.allRecovered = o.allRecovered;
    if (!o.transfer)
        return r;
    const TransferRecord &t = *o.transfer;
    r.closedBy = TransferClosingKey(t.by);
    r.closeTime = t.closeTime;
    r.deadTime = t.closeTime - t.lossTime;
    r.angleDeg = t.angle * 180 / std::numbers::pi;
    r.U = t.U;
    double worst = 0;
    for (const GroupMemberOutcome &m : o.members)
        if (m.MePeakShort > 0)
            worst = std::max(worst, m.MePeakAfterClose / m.MePeakShort);
    r.peakToShort = worst;
    return r;
}

} // namespace

bool HasTransfer(const GroupFile &file) {
    const GroupFileBus &b = file.bus;
    return b.reserve || !b.transfer.empty() || !b.breakerTime.empty() || !b.fastAngle.empty() ||
           !b.residualLevel.empty() || !b.backupAt.empty();
}

bool IsGroupSweepKey(const GroupFile &file, const std::string &key) {
    GroupFile copy = file;
    return GroupFieldText(copy, key) != nullptr;
}

void CheckGroupSweep(const GroupFile &file, const InputState &options,
                     const std::vector<std::string> &typed, const SweepSettings &settings) {
    if (settings.axes.empty() || settings.axes.size() > 2)
        throw std::invalid_argument("sweep: one or two axes");
    if (RepeatedField(settings.axes))
        throw std::invalid_argument("sweep: a field varied twice");
    for (const SweepAxis &axis : settings.axes)
        if (!IsGroupSweepKey(file, axis.key))
            throw RunFailure(FailureKind::Input,
                             FillIn(gt::UnknownSweepKey,
                                    {messages::EchoPath(file.path), messages::Echo(axis.key)}));
    CheckSweepGrid(settings, [](const SweepAxis &axis) { return axis.key; });
    // A row's steps times its groups: a group step costs about a motor step per group.
    const double steps = GroupSweepWork(file, options, typed, settings) *
                         (HasTransfer(file) ? double(SweptTransferModes.size()) : 1.0);
    if (steps > SweepStepLimit)
        throw RunFailure(FailureKind::Input,
                         messages::analysis::SweepTooManySteps(ShardRowCount(settings),
                                                               StepCountText(steps),
                                                               StepCountText(SweepStepLimit)));
}

GroupSweepRow RunGroupSweepRow(const GroupFile &file, const InputState &options,
                               const std::vector<std::string> &typed, const SweepSettings &settings,
                               long index, const AnalysisControl &control) {
    GroupSweepRow row;
    row.index = index;
    row.values = SweepValuesAt(settings, index);
    AnalysisControl stopOnly; // the sweep reports rows, not a row's time
    stopOnly.stopRequested = control.stopRequested;
    try {
        if (HasTransfer(file)) {
            // Every mode in turn; the file's own mode's run is the row's outcome.
            const std::string own = file.bus.transfer.empty() ? "fixed" : file.bus.transfer;
            for (std::string_view mode : SweptTransferModes) {
                GroupOutcome o = RunGroupStudy(
                    RowStudy(file, options, typed, settings, index, mode), {}, false, stopOnly);
                row.modes.push_back(ModeResult(o));
                if (mode == own)
                    row.outcome = std::move(o);
            }
            if (!row.outcome)
                row.outcome = RunGroupStudy(RowStudy(file, options, typed, settings, index), {},
                                            false, stopOnly);
        } else {
            row.outcome =
                RunGroupStudy(RowStudy(file, options, typed, settings, index), {}, false, stopOnly);
        }
        row.status = OutcomeStatus(*row.outcome);
    } catch (const RunFailure &failure) {
        row.outcome.reset();
        row.modes.clear();
        row.status = failure.kind() == FailureKind::MotorEquations ? std::string(StatusOverflow)
                                                                   : FailingAxis(failure, settings);
    }
    return row;
}

void RunGroupSweep(const GroupFile &file, const InputState &options,
                   const std::vector<std::string> &typed, const SweepSettings &settings,
                   const std::function<void(const GroupSweepRow &)> &row,
                   const AnalysisControl &control) {
    CheckGroupSweep(file, options, typed, settings);
    RunOrderedRows<GroupSweepRow>(
        ShardRowCount(settings), SweepThreads(settings),
        [&](long i) {
            return RunGroupSweepRow(file, options, typed, settings, SweepGridIndex(settings, i),
                                    control);
        },
        row, control);
}

std::string GroupSweepCsvHeader(const SweepSettings &settings, std::size_t groups,
                                bool transferModes) {
    std::string header;
    for (const SweepAxis &axis : settings.axes)
        header += axis.key + ",";
    header += "all_recovered,U_min_after_reclosing,U_residual_at_reclosing,"
              "phase_at_reclosing_deg,v_hz_resultant,residual_decay_time";
    for (std::size_t k = 1; k <= groups; ++k) {
        const std::string n = std::to_string(k);
        header += ",recovered_" + n + ",recovery_time_" + n + ",min_speed_" + n + ",trip_time_" + n;
    }
    if (transferModes)
        for (std::string_view mode : SweptTransferModes)
            for (const char *column : {"closed_by", "close_time", "dead_time", "angle_deg",
                                       "U_at_close", "Me_peak_to_short", "all_recovered"})
                header += "," + std::string(mode) + "_" + column;
    return header + ",status\n";
}

std::string GroupSweepCsvRow(const GroupSweepRow &row, std::size_t groups, bool transferModes) {
    std::string line;
    for (double value : row.values)
        line += SweepText(value, '.') + ",";
    if (const auto &o = row.outcome) {
        line += std::string(o->allRecovered ? "1" : "0") + "," + Cell(o->UminAfterReclosing) + "," +
                Cell(o->UresidualAtReclosing) + "," + Cell(o->phaseAtReclosingDeg) + "," +
                Cell(o->vHzResultant) + "," + Cell(o->residualDecayTime);
        // A group that had not started before T1 says so where its recovery would stand.
        for (const GroupMemberOutcome &m : o->members)
            line += std::string(",") +
                    (!m.startedBeforeT1 && o->supplyWentOff ? std::string(StatusNotStarted)
                     : m.recovered                          ? "1"
                                                            : "0") +
                    "," + Cell(m.recoveryTime) + "," + FormatRoundTrip(m.minSpeed) + "," +
                    Cell(m.tripTime);
    } else {
        line += std::string(5, ',') + std::string(4 * groups, ',');
    }
    if (transferModes) {
        for (std::size_t i = 0; i < SweptTransferModes.size(); ++i) {
            if (i >= row.modes.size()) {
                line += std::string(7, ',');
                continue;
            }
            const TransferModeResult &m = row.modes[i];
            line += "," + m.closedBy + "," + Cell(m.closeTime) + "," + Cell(m.deadTime) + "," +
                    Cell(m.angleDeg) + "," + Cell(m.U) + "," + Cell(m.peakToShort) + "," +
                    (m.allRecovered ? "1" : "0");
        }
    }
    return line + "," + row.status + "\n";
}
