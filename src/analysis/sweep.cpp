/*
 * Runs the sweep grid. Each grid index is decoded into one value per axis, and those values are
 * typed into a copy of the base inputs. Each copy is then read and measured as one run. A run
 * failure becomes that row's status; only CheckSweep, checking the first row, rethrows a failure
 * that names no varied field. RunSweep computes the shard's rows in blocks on a TBB arena and
 * hands each block over in grid order, so the output does not depend on the thread count.
 */
#include "sweep.h"

#include "input_fields.h"
#include "run_failure.h"

#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <mutex>
#include <stdexcept>

namespace {

// An unknown key throws invalid_argument. CheckSweep lets that through, so a bad axis is refused
// before any row runs.
const InputField &FieldOf(const SweepAxis &axis) {
    const InputField *field = FindInputField(axis.key);
    if (!field)
        throw std::invalid_argument("sweep: no field " + axis.key);
    return *field;
}

std::vector<double> ValuesAt(const SweepSettings &settings, long index) {
    std::vector<double> values(settings.axes.size());
    // Decodes the index as mixed-radix digits, with the last axis least significant. With counts 3
    // and 4, index 7 gives axis 1 the value 7 % 4 = 3 and axis 0 the value 7 / 4 = 1.
    for (std::size_t a = settings.axes.size(); a-- > 0;) {
        const SweepAxis &axis = settings.axes[a];
        values[a] = SweepValue(axis, int(index % axis.count));
        index /= axis.count;
    }
    return values;
}

InputState RowInputs(const InputState &base, const SweepSettings &settings,
                     const std::vector<double> &values) {
    InputState in = base;
    for (std::size_t a = 0; a < settings.axes.size(); ++a)
        FieldOf(settings.axes[a]).Text(in) = SweepText(values[a], settings.separator);
    return in;
}

// Whether `piece` occurs in the message where it is not the tail of a longer name.
bool Names(const std::string &message, const std::string &piece) {
    for (std::size_t at = message.find(piece); at != std::string::npos;
         at = message.find(piece, at + 1)) {
        // A match at the very start counts as preceded by a space. A letter, digit, '_' or '-'
        // before the match means it is the tail of a longer name, and the search continues one
        // character further on.
        const unsigned char before = at == 0 ? ' ' : static_cast<unsigned char>(message[at - 1]);
        if (!std::isalnum(before) && before != '_' && before != '-')
            return true;
    }
    return false;
}

bool NamesField(const std::string &message, const InputField &field) {
    const std::string caption(field.caption), key(field.key);
    // A field is named when its caption appears in guillemets, or when its caption or key is
    // followed by " = «".
    return message.find("«" + caption + "»") != std::string::npos ||
           Names(message, caption + " = «") || Names(message, key + " = «");
}

// The status of a row whose inputs failed: the first varied field the message names, else the
// first field it names at all, else "input".
std::string FailingField(const std::string &message, const SweepSettings &settings) {
    const std::vector<std::string> varied = FieldsNamed(message, settings);
    if (!varied.empty())
        return varied.front();
    // Falls back to every input field, so a failure of a field that is not varied still gets that
    // field's key as its status.
    for (const InputField &field : InputFields())
        if (NamesField(message, field))
            return std::string(field.key);
    return "input";
}

// A row's inputs read as its run reads them, the step budget included.
Probe ReadRowProbe(const InputState &in) {
    Probe probe = ReadProbe(in);
    // CheckSweep and RunSweepRow both read through this function, so the first-row check meets the
    // same failures, the step budget included, that a row would meet.
    CheckStepBudget(probe.p, in);
    return probe;
}

} // namespace

double SweepValue(const SweepAxis &axis, int i) {
    // A count of 1, or an index at or below zero, gives FROM. An index at or above the last gives
    // TO exactly, with no rounding at the ends.
    if (i <= 0 || axis.count <= 1)
        return axis.from;
    if (i >= axis.count - 1)
        return axis.to;
    const double last = axis.count - 1;
    // Going from 0 to 1 over 5 values, i = 2 gives (0*2 + 1*2) / 4 = 0.5.
    return (axis.from * (last - i) + axis.to * i) / last;
}

std::string SweepText(double value, char separator) {
    char buffer[64];
    // to_chars without a precision writes the shortest text that reads back as the same double. If
    // it fails, the text is empty.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

int SweepThreads(const SweepSettings &settings) {
    const int cores = tbb::this_task_arena::max_concurrency();
    // jobs above the core count are clamped, so 16 jobs on 8 cores gives 8. A jobs value of 0 or
    // below means every core.
    return settings.jobs > 0 ? std::min(settings.jobs, cores) : cores;
}

long SweepRowCount(const SweepSettings &settings) {
    // With no axes there are zero rows, not the empty product 1.
    long rows = settings.axes.empty() ? 0 : 1;
    for (const SweepAxis &axis : settings.axes)
        rows *= axis.count;
    return rows;
}

long ShardRowCount(const SweepSettings &settings) {
    const long rows = SweepRowCount(settings);
    // Shard K of M takes rows K, K+M, and so on, which is ceil((rows − K) / M) rows. With 10 rows,
    // shard 3 of 4 gets (10 − 3 + 3) / 4 = 2 rows: rows 3 and 7.
    return rows > settings.shardIndex
               ? (rows - settings.shardIndex + settings.shardCount - 1) / settings.shardCount
               : 0;
}

std::vector<std::string> FieldsNamed(const std::string &message, const SweepSettings &settings) {
    std::vector<std::string> named;
    for (const SweepAxis &axis : settings.axes)
        if (NamesField(message, FieldOf(axis)) &&
            std::find(named.begin(), named.end(), axis.key) == named.end())
            named.push_back(axis.key);
    return named;
}

SweepRow RunSweepRow(const InputState &base, const SweepSettings &settings, long index,
                     const AnalysisControl &control) {
    SweepRow row;
    row.index = index;
    row.values = ValuesAt(settings, index);
    const InputState in = RowInputs(base, settings, row.values);
    try {
        const Probe probe = ReadRowProbe(in);
        row.metrics = MeasureRun(probe, control);
        row.status = StatusOk;
    } catch (const RunFailure &failure) {
        row.metrics.reset();
        // A MotorEquations failure gives the overflow status. Any other failure gives the key of
        // the field its message names.
        row.status = failure.kind() == FailureKind::MotorEquations
                         ? std::string(StatusOverflow)
                         : FailingField(failure.what(), settings);
    }
    return row;
}

void CheckSweep(const InputState &base, const SweepSettings &settings) {
    if (settings.axes.empty() || settings.axes.size() > 2)
        throw std::invalid_argument("sweep: one or two axes");
    for (const SweepAxis &axis : settings.axes)
        if (FieldOf(axis).key.empty() || axis.count < 1)
            throw std::invalid_argument("sweep: no values for " + axis.key);
    if (settings.shardCount < 1 || settings.shardIndex < 0 ||
        settings.shardIndex >= settings.shardCount)
        throw std::invalid_argument("sweep: bad shard");
    // Only the first row is read. An overflow, or a failure that names a varied field, may belong
    // to that row alone and is left for its status. Any other failure would repeat on every row,
    // so it is rethrown.
    try {
        ReadRowProbe(RowInputs(base, settings, ValuesAt(settings, 0)));
    } catch (const RunFailure &failure) {
        if (failure.kind() != FailureKind::MotorEquations &&
            FieldsNamed(failure.what(), settings).empty())
            throw;
    }
}

void RunSweep(const InputState &base, const SweepSettings &settings,
              const std::function<void(const SweepRow &)> &row, const AnalysisControl &control) {
    CheckSweep(base, settings);
    const long rows = ShardRowCount(settings);
    tbb::task_arena arena(SweepThreads(settings));
    // The rows are computed a block at a time and handed over in order, so the memory stays
    // small however long the sweep; a block is long enough that the threads seldom wait for
    // its slowest row.
    const long block = std::max<long>(256, 32L * arena.max_concurrency());
    std::atomic<long> done{0};
    std::mutex reporting;
    std::vector<SweepRow> results;
    std::vector<char> finished; // per row of the block: computed
    for (long first = 0; first < rows; first += block) {
        // Stopping is checked between blocks. The rows handed over before that point stay a prefix
        // of the shard.
        if (control.StopRequested())
            throw AnalysisStopped();
        const long count = std::min(block, rows - first);
        results.assign(std::size_t(count), SweepRow{});
        finished.assign(std::size_t(count), 0);
        try {
            arena.execute([&] {
                // A grain of one with simple_partitioner splits the work down to single rows, so
                // one slow row does not hold back a chunk of other rows queued behind it.
                tbb::parallel_for(
                    tbb::blocked_range<long>(0, count, 1),
                    [&](const tbb::blocked_range<long> &range) {
                        for (long i = range.begin(); i != range.end(); ++i) {
                            // Row i of the block is shard row first + i, which is grid index K +
                            // (first + i) × M.
                            const long index =
                                settings.shardIndex + (first + i) * long(settings.shardCount);
                            results[std::size_t(i)] = RunSweepRow(base, settings, index, control);
                            finished[std::size_t(i)] = 1;
                            ++done;
                            // Calls to Report happen one at a time, and done is read inside the
                            // lock, so the reported count never goes down.
                            const std::lock_guard lock(reporting);
                            control.Report({double(done.load()), double(rows), 0});
                        }
                    },
                    tbb::simple_partitioner());
            });
        } catch (const AnalysisStopped &) {
            // The rows finished before the first one that was not are handed over still.
            for (std::size_t i = 0; i < results.size() && finished[i]; ++i)
                row(results[i]);
            throw;
        }
        for (const SweepRow &r : results)
            row(r);
    }
}
