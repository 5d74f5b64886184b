// The picture of a sweep: a chosen measure of its runs against the first varied field, one
// curve per value of the second; and the words a sweep's table and picture share.
#pragma once

#include "analysis_picture.h"
#include "input_fields.h"
#include "run_metrics.h"

#include <optional>
#include <string>

struct SweepResult;

// The measures of a row, in the order of window_texts::SweepMeasures; none where one does not
// apply.
std::optional<double> SweepMeasure(const RunMetrics &metrics, int measure);

// A varied value as a sweep's table and legend show it: ten significant digits at most, so a
// value between the ends reads as the user would type it (0,35, not 0,35000000000000003).
std::string SweepValueText(double value, char separator);

// A field as a sweep names it: its caption, and its key in brackets when the caption does not
// already say it.
std::string SweepFieldCaption(const InputField &field);

// The measure against the first field, one curve per value of the second, each value of a
// curve marked; a run without the measure leaves its point out.
AnalysisPicture SweepPicture(const SweepResult &result, int measure, char separator);
