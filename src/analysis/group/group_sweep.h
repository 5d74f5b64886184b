// A sweep of a motor group: a bus field (T2, Sk, Ud, …) or a field of one of its groups
// (motor.NAME.FIELD: count, S, trip_below, trip_after or a parameter file's number field) over
// a grid, every row one run of the group study. The grid, its order, its shards and its limits
// are a motor's sweep's.
#pragma once

#include "group/group_study.h"
#include "group_file.h"
#include "studies/sweep.h"

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A row's run under one transfer mode: which mode closed the reserve (fixed, fast, in_phase,
// residual, backup, none), when, after what dead time, the bus's angle to the reserve then, and
// the hardest hit shaft's peak torque against its short circuit's.
struct TransferModeResult {
    std::string closedBy;
    double closeTime = NAN, deadTime = NAN, angleDeg = NAN, U = NAN, peakToShort = NAN;
    bool allRecovered = false;
};

struct GroupSweepRow {
    long index = 0;             // in the grid
    std::vector<double> values; // one per axis
    // "ok", "overflow", or the key of the varied field a failure names ("input" when none).
    std::string status;
    std::optional<GroupOutcome> outcome; // for "ok" only
    // With a transfer in the file: the row run under each mode, fixed, fast, in_phase, residual
    // (the outcome above is the file's own mode's).
    std::vector<TransferModeResult> modes;
};

// The modes a sweep of a file with a transfer runs every row under, as the file names them.
inline constexpr std::array<std::string_view, 4> SweptTransferModes = {"fixed", "fast", "in_phase",
                                                                        "residual"};

// Whether the file has a transfer ([reserve] or a transfer key): its sweep runs every mode.
bool HasTransfer(const GroupFile &file);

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
// each group k in file order recovered_k, recovery_time_k, min_speed_k, trip_time_k; with a
// transfer, for each mode M of SweptTransferModes M_closed_by, M_close_time, M_dead_time,
// M_angle_deg, M_U_at_close, M_Me_peak_to_short, M_all_recovered; and status.
std::string GroupSweepCsvHeader(const SweepSettings &settings, std::size_t groups,
                                bool transferModes = false);
std::string GroupSweepCsvRow(const GroupSweepRow &row, std::size_t groups,
                             bool transferModes = false);
