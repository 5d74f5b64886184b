/*
 * Runs a sweep over one or two input fields: each grid index decodes into one value per axis,
 * those values are written as text into a copy of the inputs, and the resulting run is measured
 * and its heat judged. A shard takes every shardCount-th grid index, starting at shardIndex.
 * CheckSweep refuses bad axes, grids, step totals and first rows before RunSweep hands the shard's
 * rows to RunOrderedRows. A row whose inputs fail yields a status naming the failing field instead
 * of throwing.
 */
#include "studies/sweep.h"

#include "analyses/analysis_messages.h"
#include "input_fields.h"
#include "run_failure.h"
#include "studies/ordered_rows.h"
#include "thermal_rating.h"

#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

const InputField &FieldOf(const SweepAxis &axis) {
    const InputField *field = FindInputField(axis.key);
    // An unknown key is a caller error, thrown as invalid_argument rather than RunFailure.
    if (!field)
        throw std::invalid_argument("sweep: no field " + axis.key);
    return *field;
}

InputState RowInputs(const InputState &base, const SweepSettings &settings,
                     const std::vector<double> &values) {
    InputState in = base;
    for (std::size_t a = 0; a < settings.axes.size(); ++a)
        FieldOf(settings.axes[a]).Text(in) = SweepText(values[a], settings.separator);
    return in;
}

// The status of a row whose inputs failed: the first varied field the failure names, else the
// first field it names at all, else "input".
std::string FailingField(const RunFailure &failure, const SweepSettings &settings) {
    const std::vector<std::string> varied = FieldsNamed(failure, settings);
    // Example: a failure naming Tmax and N, with only N varied, gives "N".
    if (!varied.empty())
        return varied.front();
    return failure.keys().empty() ? "input" : failure.keys().front();
}

// A row's inputs read as its run reads them, the step budget included.
Probe ReadRowProbe(const InputState &in) {
    Probe probe = ReadProbe(in);
    // The budget check makes a row above budget fail here, as its run would.
    CheckStepBudget(probe.p, in);
    return probe;
}

// The steps of one row's run, none when it is above the budget of a run (it fails); nothing
// when its inputs do not read.
std::optional<double> RowSteps(const InputState &in) {
    try {
        const double steps = StepCount(ReadParameters(in));
        // Steps above budget, or none, count as 0: such a row will fail rather than run.
        return steps > 0 && steps <= StepBudget ? steps : 0;
    } catch (const RunFailure &) {
        return std::nullopt;
    }
}

// Whether a varied field changes the rows' steps Tmax / h, h = 2 * Pi / N.
bool VariesTheSteps(const SweepSettings &settings) {
    return std::any_of(settings.axes.begin(), settings.axes.end(), [](const SweepAxis &axis) {
        return axis.key == "Tmax" || axis.key == "N" || axis.key == "Pi";
    });
}

// The steps the shard's rows take together, Tmax / h each. When no varied field changes them,
// every row takes the first readable row's steps, and reading that one row is enough.
double SweepStepCount(const InputState &base, const SweepSettings &settings) {
    const long rows = ShardRowCount(settings);
    const auto stepsOf = [&](long row) {
        return RowSteps(
            RowInputs(base, settings, SweepValuesAt(settings, SweepGridIndex(settings, row))));
    };
    // Example: 12 rows whose first readable row takes 5000 steps give 60000; with no readable row
    // the result is 0.
    if (!VariesTheSteps(settings)) {
        for (long row = 0; row < rows; ++row)
            if (const std::optional<double> steps = stepsOf(row))
                return *steps * double(rows);
        return 0;
    }
    double steps = 0;
    for (long row = 0; row < rows; ++row)
        steps += stepsOf(row).value_or(0);
    return steps;
}

// Refuses an axis whose values do not all interpolate to finite numbers.
void CheckAxisValues(const SweepAxis &axis, std::string_view caption, char separator) {
    for (int i = 0; i < axis.count; ++i)
        if (!std::isfinite(SweepValue(axis, i)))
            throw RunFailure(FailureKind::Input,
                             messages::analysis::SweepValueNotFinite(
                                 caption, SweepText(axis.from, separator),
                                 SweepText(axis.to, separator), axis.count, i + 1));
}

// Refuses a shard beyond the sweep's limits, naming its count and the limit.
void CheckSweepSize(const InputState &base, const SweepSettings &settings) {
    const long rows = ShardRowCount(settings);
    const double steps = SweepStepCount(base, settings);
    // Compares the whole shard's steps against the sweep's limit, not a single run's budget.
    if (steps > SweepStepLimit)
        throw RunFailure(FailureKind::Input,
                         messages::analysis::SweepTooManySteps(rows, StepCountText(steps),
                                                               StepCountText(SweepStepLimit)));
}

} // namespace

std::vector<double> SweepValuesAt(const SweepSettings &settings, long index) {
    std::vector<double> values(settings.axes.size());
    // The last axis varies fastest. Example: counts 3 and 4, index 7: axis 1 takes 7 % 4 = 3, then
    // the index becomes 1 and axis 0 takes 1.
    for (std::size_t a = settings.axes.size(); a-- > 0;) {
        const SweepAxis &axis = settings.axes[a];
        values[a] = SweepValue(axis, int(index % axis.count));
        index /= axis.count;
    }
    return values;
}

long SweepGridIndex(const SweepSettings &settings, long row) {
    // Example: shardIndex 1 of 3 maps rows 0, 1, 2 to grid indices 1, 4, 7.
    return settings.shardIndex + row * long(settings.shardCount);
}

void CheckSweepGrid(const SweepSettings &settings,
                    const std::function<std::string(const SweepAxis &)> &caption) {
    for (const SweepAxis &axis : settings.axes)
        if (axis.count < 1)
            throw std::invalid_argument("sweep: no values for " + axis.key);
    if (settings.shardCount < 1 || settings.shardIndex < 0 ||
        settings.shardIndex >= settings.shardCount)
        throw std::invalid_argument("sweep: bad shard");
    const long rows = ShardRowCount(settings);
    // The limit applies to this shard's rows, not to the whole grid.
    if (rows > SweepRowLimit)
        throw RunFailure(FailureKind::Input,
                         messages::analysis::SweepTooManyRows(rows, SweepRowLimit));
    for (const SweepAxis &axis : settings.axes)
        CheckAxisValues(axis, caption(axis), settings.separator);
}

std::optional<std::string> RepeatedField(const std::vector<SweepAxis> &axes) {
    // Returns the later axis of the first repeated pair.
    for (std::size_t i = 0; i < axes.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (axes[i].key == axes[j].key)
                return axes[i].key;
    return std::nullopt;
}

double SweepValue(const SweepAxis &axis, int i) {
    // The ends are returned exactly, free of rounding; a single value is always `from`.
    if (i <= 0 || axis.count <= 1)
        return axis.from;
    if (i >= axis.count - 1)
        return axis.to;
    const double last = axis.count - 1;
    // Example: from 1 to 2 over 5 values, i = 2: (1 * 2 + 2 * 2) / 4 = 1.5.
    return (axis.from * (last - i) + axis.to * i) / last;
}

std::string SweepText(double value, char separator) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // The shortest text that reads back to the same double; on a conversion error the text is
    // empty.
    std::string text(buffer, ec == std::errc() ? end : buffer);
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

int SweepThreads(const SweepSettings &settings) {
    const int cores = tbb::this_task_arena::max_concurrency();
    // Jobs of 0 or fewer take every core; any other count is capped at the cores.
    return settings.jobs > 0 ? std::min(settings.jobs, cores) : cores;
}

long SweepRowCount(const SweepSettings &settings) {
    // No axes give no rows; otherwise the product of the counts.
    long rows = settings.axes.empty() ? 0 : 1;
    for (const SweepAxis &axis : settings.axes)
        rows *= axis.count;
    return rows;
}

long ShardRowCount(const SweepSettings &settings) {
    const long rows = SweepRowCount(settings);
    // A ceiling division. Example: 10 rows, 3 shards: shard 1 gets (10 - 1 + 2) / 3 = 3 rows (1,
    // 4, 7), and shard 0 gets 4 rows (0, 3, 6, 9).
    return rows > settings.shardIndex
               ? (rows - settings.shardIndex + settings.shardCount - 1) / settings.shardCount
               : 0;
}

std::vector<std::string> FieldsNamed(const RunFailure &failure, const SweepSettings &settings) {
    std::vector<std::string> named;
    // In the failure's key order, each varied field at most once.
    for (const std::string &key : failure.keys())
        for (const SweepAxis &axis : settings.axes)
            if (axis.key == key && std::find(named.begin(), named.end(), key) == named.end())
                named.push_back(key);
    return named;
}

SweepRow RunSweepRow(const InputState &base, const SweepSettings &settings, long index,
                     const AnalysisControl &control) {
    SweepRow row;
    row.index = index;
    row.values = SweepValuesAt(settings, index);
    const InputState in = RowInputs(base, settings, row.values);
    // Set before the run is tried, so a failing row still carries its bases.
    row.bases = KnownBases(in);
    try {
        const Probe probe = ReadRowProbe(in);
        row.metrics = MeasureRun(probe, control);
        const ThermalVerdict heat =
            JudgeHeat(row.metrics->heat, ReadThermalRating(in, probe.p), std::nullopt);
        row.metrics->capacity_used_cold = heat.usedCold;
        row.metrics->capacity_used_hot = heat.usedHot;
        row.status = row.metrics->notStartedBeforeT1 ? StatusNotStarted : StatusOk;
    } catch (const RunFailure &failure) {
        row.metrics.reset();
        // An overflow is reported as such; any other failure names a field.
        row.status = failure.kind() == FailureKind::MotorEquations
                         ? std::string(StatusOverflow)
                         : FailingField(failure, settings);
    }
    return row;
}

bool SweepHasBases(const InputState &base, const SweepSettings &settings) {
    // Unknown fields answer false here rather than throwing as FieldOf would.
    for (const SweepAxis &axis : settings.axes)
        if (!FindInputField(axis.key))
            return false;
    return KnownBases(RowInputs(base, settings, SweepValuesAt(settings, 0))).has_value();
}

void CheckSweep(const InputState &base, const SweepSettings &settings) {
    if (settings.axes.empty() || settings.axes.size() > 2)
        throw std::invalid_argument("sweep: one or two axes");
    if (RepeatedField(settings.axes))
        throw std::invalid_argument("sweep: a field varied twice");
    for (const SweepAxis &axis : settings.axes)
        if (FieldOf(axis).key.empty())
            throw std::invalid_argument("sweep: no values for " + axis.key);
    // The captions come from the fields, so the refusals name what the user sees.
    CheckSweepGrid(settings,
                   [](const SweepAxis &axis) { return std::string(FieldOf(axis).caption); });
    // Runs after the grid checks, since counting steps reads every row of the shard.
    CheckSweepSize(base, settings);
    try {
        ReadRowProbe(RowInputs(base, settings, SweepValuesAt(settings, 0)));
    } catch (const RunFailure &failure) {
        // A first row that overflows or names a varied field is left for its row to report; any
        // other failure refuses the whole sweep.
        if (failure.kind() != FailureKind::MotorEquations && FieldsNamed(failure, settings).empty())
            throw;
    }
}

void RunSweep(const InputState &base, const SweepSettings &settings,
              const std::function<void(const SweepRow &)> &row, const AnalysisControl &control) {
    CheckSweep(base, settings);
    RunOrderedRows<SweepRow>(
        ShardRowCount(settings), SweepThreads(settings),
        [&](long i) { return RunSweepRow(base, settings, SweepGridIndex(settings, i), control); },
        row, control);
}
