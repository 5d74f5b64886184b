// The analyses' results as JSON, keys as the command line documents them.
#pragma once

#include "characteristic.h"
#include "cli_json.h"
#include "self_start.h"
#include "step_check.h"

// {"N", "differences": {"speed"|"Me"|"Is": {"max", "t", "range"}}, "verdict": "ok" |
// "too_coarse", "recommended_N": N | null, "interruption_on_grid": [start, end] | null}
Json StepCheckJson(const StepCheck &check);

// {"s_k", "Me_max", "Me_start", "Is_start", "operating_point": {"slip", "Me", "Is"} | null,
// "starts", "stall_speed": speed | null}
Json CharacteristicJson(const Characteristic &c);

// {"T1", "within", "critical_outage", "first_failing_outage", "probes": [{"outage",
// "recovered", "min_speed", "recovery_time", "peak_Me_after_reclosing",
// "peak_Is_after_reclosing"}]}.
Json SelfStartJson(const SelfStart &search);
