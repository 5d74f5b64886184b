// A sweep's rows as CSV for spreadsheets and scripts: a header naming the varied fields by
// their keys and then the measures, one line per row. The varied values are written as typed
// into their fields ('.' for the separator); the measures with '.' and 17 significant digits,
// an absent one as an empty cell.
#pragma once

#include "studies/sweep.h"

#include <string>

// The header line: the axes' keys, then peak_Me,min_Me,peak_Is,final_speed,final_Me,
// min_speed_after_T1,recovery_time,start_time,status; in physical units (SweepHasBases) then
// the same measures on the bases: peak_Me_Nm,min_Me_Nm,peak_Is_A,final_speed_rpm,final_Me_Nm,
// min_speed_after_T1_rpm,recovery_time_s,start_time_s (the current an rms line current).
std::string SweepCsvHeader(const SweepSettings &settings, bool physical = false);

// One row's line; in physical units, a row without bases or measures has those cells empty.
std::string SweepCsvRow(const SweepRow &row, bool physical = false);
