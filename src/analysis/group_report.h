// The motor-group study's report: the groups' recovery and the bus at reclosing.
#pragma once

#include "analysis_reports.h"
#include "group_study.h"

AnalysisReport GroupReport(const GroupStudy &study, const GroupOutcome &outcome, char separator);
