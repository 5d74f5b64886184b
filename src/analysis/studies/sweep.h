// A sweep: the inputs run over a grid of one or two fields' values, every combination a
// file-free run measured over every step (RunMetrics). The rows come in the order of the grid,
// the first field the outer loop, whatever the threads did; a row is the same bit for bit on
// one thread or many, and a shard K of M takes the rows whose index is K modulo M.
#pragma once

#include "bases.h"
#include "run_failure.h"
#include "studies/run_metrics.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One field's values: FROM to TO in COUNT evenly spaced values (FROM alone when COUNT is 1).
struct SweepAxis {
    std::string key; // the field's key (input_fields.h)
    double from = 0, to = 0;
    int count = 1;
};

struct SweepSettings {
    std::vector<SweepAxis> axes; // one or two
    char separator = '.';        // the decimal separator the values are typed with
    int jobs = 0;                // threads; 0: every core
    int shardIndex = 0, shardCount = 1;
};

// The field two axes of the grid vary both, if any: a sweep varies each field once. The
// command line refuses it, the sweep dialog says so, CheckSweep throws on it.
std::optional<std::string> RepeatedField(const std::vector<SweepAxis> &axes);

// The value i of an axis: FROM and TO exactly at the ends, in between weighted from both.
double SweepValue(const SweepAxis &axis, int i);

// A value as typed into its field: the shortest text that reads back as the same double, with
// the separator.
std::string SweepText(double value, char separator);

// The values of the grid's row `index`, one per axis (the last axis the inner loop).
std::vector<double> SweepValuesAt(const SweepSettings &settings, long index);
// The grid index of the shard's row.
long SweepGridIndex(const SweepSettings &settings, long row);

// Refuses a grid that is not one: an axis without values, a bad shard (std::invalid_argument),
// a shard of more than SweepRowLimit rows, an axis whose values are not all finite (RunFailure
// (Input), naming the axis by `caption`).
void CheckSweepGrid(const SweepSettings &settings,
                    const std::function<std::string(const SweepAxis &)> &caption);

// The threads the sweep runs on: every core the process may use, or settings.jobs of them when
// fewer (more threads than cores would only take turns; the thread pool would refuse them).
int SweepThreads(const SweepSettings &settings);

// Every row of the grid, shards aside.
long SweepRowCount(const SweepSettings &settings);
// The rows of the settings' shard.
long ShardRowCount(const SweepSettings &settings);

// The most rows one sweep (one shard of it) may run, and the most steps its rows may take
// together (Tmax / h each, a row above the step budget of one run counting none): about a
// quarter of an hour of one core's steps, so a mistyped count is refused instead of running for
// days and filling a disk.
inline constexpr long SweepRowLimit = 100000;
inline constexpr double SweepStepLimit = 1e10;

inline constexpr std::string_view StatusOk = "ok";
inline constexpr std::string_view StatusOverflow = "overflow";
// The supply went off before the motor had started: there is no recovery to measure.
inline constexpr std::string_view StatusNotStarted = "not_started";

struct SweepRow {
    long index = 0;             // in the grid
    std::vector<double> values; // one per axis
    // "ok", "overflow", or the key of the varied field a failure of the inputs names.
    std::string status;
    std::optional<RunMetrics> metrics; // for "ok" only
    // The row's inputs' bases (a sweep may vary the catalogue too), when they are known.
    std::optional<Bases> bases;
};

// Whether the sweep's rows come in physical units too: the bases are known for the inputs of
// the grid's first row. Every shard decides alike, so their parts join into one CSV.
bool SweepHasBases(const InputState &base, const SweepSettings &settings);

// One row on its own, as the sweep computes it. Throws AnalysisStopped, and RunFailure (Input)
// for a failure of the inputs that names no varied field.
SweepRow RunSweepRow(const InputState &base, const SweepSettings &settings, long index,
                     const AnalysisControl &control = {});

// Checks the axes' keys and the first row's inputs: a failure that names no varied field would
// fail every row alike, so it is the sweep's own and is thrown as RunFailure (Input) before
// anything runs. So are a shard of more than SweepRowLimit rows or SweepStepLimit steps, and an
// axis with a value that is not finite (its ends too far apart to interpolate). Throws
// std::invalid_argument for an unknown key or a bad shard.
void CheckSweep(const InputState &base, const SweepSettings &settings);

// Runs the shard's rows, on settings.jobs threads, and hands each to `row` in grid order on the
// calling thread. Throws what CheckSweep throws, and AnalysisStopped (the rows handed over
// so far are the beginning of the shard). Progress: rows done of the shard's rows.
void RunSweep(const InputState &base, const SweepSettings &settings,
              const std::function<void(const SweepRow &)> &row,
              const AnalysisControl &control = {});

// The varied fields that a failure names, the one at fault first.
std::vector<std::string> FieldsNamed(const RunFailure &failure, const SweepSettings &settings);
