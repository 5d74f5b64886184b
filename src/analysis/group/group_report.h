// The motor-group study's report, the one the command line prints and the group window shows:
// the reclosing verdict first, the groups' recovery and the bus; for a run with no interruption
// in it, the section's start.
#pragma once

#include "group/group_study.h"
#include "studies/analysis_reports.h"

#include <optional>
#include <string_view>

// Whether the bus may be reclosed onto the motors' residual voltage, decided here only: at or
// below the residual level at any phase; above it while the resultant V/Hz keeps within its
// limit. Nothing is decided for a run without an interruption or one that ends before T2.
enum class ReclosingReason { NoInterruption, NotReached, ResidualDecayed, VHzWithin, VHzBeyond };

struct ReclosingJudgement {
    std::optional<bool> allowed;
    ReclosingReason reason = ReclosingReason::NotReached;
};

ReclosingJudgement JudgeReclosing(const GroupOutcome &outcome);

// The reason as the JSON names it: no_interruption, not_reached, residual_decayed,
// v_hz_within_limit, v_hz_beyond_limit.
std::string_view ReclosingReasonKey(ReclosingReason reason);

// The verdict's line: which and why, or why not and what to do.
ReportItem ReclosingVerdict(const GroupOutcome &outcome, char separator);

// A device's stage as the reports name it: the JSON's key (reactor, tap, transition, star,
// open_transition, ramp, bypass) and the text's words.
std::string_view StageKey(DeviceStage stage);
std::string_view StageWords(DeviceStage stage);

AnalysisReport GroupReport(const GroupStudy &study, const GroupOutcome &outcome, char separator);

// The group's critical outage search in the group's words: the probes' minimum speed is the
// lowest of the groups still on the bus, the recovery time that of the last group to recover.
AnalysisReport GroupSelfStartReport(const SelfStart &search, char separator);
