// The motor-group study's report: the groups' recovery and the bus at reclosing.
#pragma once

#include "analysis_reports.h"
#include "group_study.h"

AnalysisReport GroupReport(const GroupStudy &study, const GroupOutcome &outcome, char separator);

// The group's critical outage search in the group's words: the probes' minimum speed is the
// lowest of the groups still on the bus, the recovery time that of the last group to recover.
AnalysisReport GroupSelfStartReport(const SelfStart &search, char separator);
