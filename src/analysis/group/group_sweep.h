// A sweep of a motor group: a bus field (T2, Sk, Ud, …) or a field of one of its groups
// (motor.NAME.FIELD: count, S, trip_below, trip_after or a parameter file's number field) over
// a grid, every row one run of the group study. The grid, its order, its shards and its limits
// are a motor's sweep's.
#pragma once

#include "group/group_study.h"
#include "group_file.h"
#include "studies/sweep.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct GroupSweepRow {
    long index = 0;             // in the grid
    std::vector<double> values; // one per axis
    // "ok", "overflow", or the key of the varied field a failure names ("input" when none).
    std::string status;
    std::optional<GroupOutcome> outcome; // for "ok" only
};

// Whether a sweep's key names a field of the group file (bus or motor.NAME.FIELD).
bool IsGroupSweepKey(const GroupFile &file, const std::string &key);

// Checks the axes' keys against the file and the first row's study, as CheckSweep does for a
// motor: throws RunFailure (Input) naming the key, the file or the limit; std::invalid_argument
// for a bad shard. `options` and `typed`: the run's fields typed on the command line.
void CheckGroupSweep(const GroupFile &file, const InputState &options,
                     const std::vector<std::string> &typed, const SweepSettings &settings);

// One row on its own. Throws AnalysisStopped.
GroupSweepRow RunGroupSweepRow(const GroupFile &file, const InputState &options,
                               const std::vector<std::string> &typed, const SweepSettings &settings,
                               long index, const AnalysisControl &control = {});

// Runs the shard's rows on settings.jobs threads and hands each to `row` in grid order.
void RunGroupSweep(const GroupFile &file, const InputState &options,
                   const std::vector<std::string> &typed, const SweepSettings &settings,
                   const std::function<void(const GroupSweepRow &)> &row,
                   const AnalysisControl &control = {});

// The CSV: the axes' keys, all_recovered, the bus's U_min_after_reclosing,
// U_residual_at_reclosing, phase_at_reclosing_deg, v_hz_resultant, residual_decay_time, then for
// each group k in file order recovered_k, recovery_time_k, min_speed_k, trip_time_k, and status.
std::string GroupSweepCsvHeader(const SweepSettings &settings, std::size_t groups);
std::string GroupSweepCsvRow(const GroupSweepRow &row, std::size_t groups);
