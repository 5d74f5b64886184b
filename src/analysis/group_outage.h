// What the motor group window shows of a group: the critical outage search with the speed of
// the group that limits it, and what reclosing onto the bus's residual voltage means.
#pragma once

#include "analysis_reports.h"
#include "analysis_results.h"
#include "group_study.h"

#include <optional>
#include <string>

struct GroupOutageResult {
    // The search, and the probes on either side of the critical outage with the speed of the
    // limiting group over their whole span (its speed before in their speedBefore).
    SelfStartResult result;
    // The limiting group: the first that does not recover at the shortest failing outage, or,
    // when every outage recovers, the one that recovers last at the longest.
    std::optional<std::size_t> limiting;
};

GroupOutageResult SearchGroupSelfStartWithCurves(const GroupStudy &study,
                                                 const SelfStartSettings &settings,
                                                 const AnalysisControl &control = {});

// Reclosing is allowed when the residual voltage has fallen to 0,25 by then, or when the
// resultant V/Hz is no more than 1,33; the line says which and why, or why not and what to do.
ReportItem ReclosingVerdict(const GroupOutcome &outcome, char separator);
