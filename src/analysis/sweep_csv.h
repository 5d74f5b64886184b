// A sweep's rows as CSV for spreadsheets and scripts: a header naming the varied fields by
// their keys and then the measures, one line per row. The varied values are written as typed
// into their fields ('.' for the separator); the measures with '.' and 17 significant digits,
// an absent one as an empty cell.
#pragma once

#include "sweep.h"

#include <string>

// The header line: the axes' keys, then peak_Me,min_Me,peak_Is,final_speed,final_Me,
// min_speed_after_T1,recovery_time,start_time,status.
std::string SweepCsvHeader(const SweepSettings &settings);

// One row's line.
std::string SweepCsvRow(const SweepRow &row);
