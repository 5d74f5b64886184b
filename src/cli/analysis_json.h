// The analyses' results as JSON, keys as the command line documents them.
#pragma once

#include "bases.h"
#include "characteristic.h"
#include "cli_json.h"
#include "studies/self_start.h"
#include "studies/step_check.h"

// {"N", "differences": {"speed"|"Me"|"Is": {"max", "t", "range"}}, "verdict": "ok" |
// "too_coarse", "recommended_N": N | null, "interruption_on_grid": [start, end] | null}
Json StepCheckJson(const StepCheck &check);

// {"s_k", "Me_max", "Me_start", "Is_start", "operating_point": {"slip", "Me", "Is"} | null,
// "starts", "stall_speed": speed | null}; with the bases also "si": {"s_k",
// "breakdown_speed_rpm", "Me_max_Nm", "Me_start_Nm", "Is_start_A", "operating_speed_rpm",
// "operating_Me_Nm", "operating_Is_A" (these three null without an operating point)}, the
// currents rms line currents.
Json CharacteristicJson(const Characteristic &c, const std::optional<Bases> &bases = std::nullopt);

// {"T1", "within", "critical_outage", "first_failing_outage", "probes": [{"outage",
// "recovered", "min_speed", "recovery_time", "peak_Me_after_reclosing",
// "peak_Is_after_reclosing"}]}; with the bases, each time also in seconds ("T1_s",
// "within_s", "critical_outage_s", "first_failing_outage_s", and each probe's "outage_s" and
// "recovery_time_s"), and each probe's "min_speed_rpm", "peak_Me_after_reclosing_Nm" and
// "peak_Is_after_reclosing_A".
Json SelfStartJson(const SelfStart &search, const std::optional<Bases> &bases = std::nullopt);
