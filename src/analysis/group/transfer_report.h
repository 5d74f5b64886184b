// The group report's section on the transfer onto the reserve, and the names the JSON gives its
// mode and reason.
#pragma once

#include "group/group_study.h"
#include "studies/analysis_reports.h"

#include <string>
#include <string_view>

// The section: which mode closed and why (or that the backup did), the command and closing
// instants, the dead time, the bus at the closing, and each group's shock against its
// references.
void AddTransferSection(AnalysisReport &r, const GroupStudy &study, const GroupOutcome &o,
                        char separator);

// fixed, fast, in_phase, residual, backup; none when nothing closed.
std::string_view TransferClosingKey(TransferClosing by);

// Why, as keys joined by "; ": the modes that gave way first (fast_outside_window,
// in_phase_voltage_low), then the closing's own (at_T2, angle_within_window,
// predicted_coincidence, residual_level_reached, backup_time, not_closed).
std::string TransferReasonKey(const TransferRecord &record);
