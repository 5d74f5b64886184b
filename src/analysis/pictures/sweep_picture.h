// The picture of a sweep: a chosen measure of its runs against the first varied field, one
// curve per value of the second; and the words a sweep's table and picture share.
#pragma once

#include "input_fields.h"
#include "pictures/analysis_picture.h"
#include "studies/run_metrics.h"

#include <optional>
#include <string>

struct SweepAxis;
struct SweepResult;

// The measures of a row, in the order of window_texts::SweepMeasures; none where one does not
// apply.
std::optional<double> SweepMeasure(const RunMetrics &metrics, int measure);

// A measure's heading as its name and its unit: "восстановление" and "рад" for
// "восстановление, рад"; a heading without a unit whole, with none.
struct SweepMeasureWords {
    std::string symbol, unit;
};
SweepMeasureWords SweepMeasureWordsOf(int measure);

// What a measure is, for its physical unit: the torques, the current, the speeds, the times
// from T2 and from the start.
PictureQuantity SweepMeasureQuantity(int measure);

// A varied value as a sweep's table and legend show it: ten significant digits at most, so a
// value between the ends reads as the user would type it (0,35, not 0,35000000000000003).
std::string SweepValueText(double value, char separator);

// A value of the axis as a sweep's table and legend show it: rounded to a hundredth of the
// grid's step and without trailing zeros, so neighbours read apart and a value reads as the
// grid's (0,2727 for the grid 0,1 … 0,4 in 12 values, not 0,2727272727); an axis of one value
// shows it as SweepValueText does.
std::string SweepGridText(double value, const SweepAxis &axis, char separator);

// A field as a sweep names it: its caption, and its key in brackets when the caption does not
// already say it.
std::string SweepFieldCaption(const InputField &field);

// The measure against the first field, one curve per value of the second, each value of a
// curve marked; a run without the measure leaves its point out.
AnalysisPicture SweepPicture(const SweepResult &result, int measure, char separator);
