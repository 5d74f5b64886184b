// What the motor group window shows of a group's critical outage search: the probes on either
// side of it with the speed of the group that limits it.
#pragma once

#include "group/group_study.h"
#include "studies/analysis_reports.h"
#include "studies/analysis_results.h"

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
