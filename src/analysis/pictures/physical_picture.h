// An analysis' picture in physical units: what the windows show when the user chooses
// "физические" and the motor's bases are known.
#pragma once

#include "bases.h"
#include "pictures/analysis_picture.h"

#include <string>

// The picture on the bases: each axis of a known quantity (PictureAxis::quantity) converted as
// physical_units.h converts it (time in s, speed in rpm, the slip as the speed in rpm, torque in
// N·m, current and voltage as rms line values in A and V), with its symbol, unit, title and
// range; the curves' and marks' points with their axes, a curve's own unit with its axis. An
// axis of another quantity stays as it is.
AnalysisPicture PhysicalPicture(AnalysisPicture picture, const Bases &bases);

// A value of the quantity in its physical unit on the bases; a value of no known quantity as
// it is.
double PhysicalValue(PictureQuantity quantity, const Bases &bases, double value);
// The quantity's physical unit ("с", "об/мин", "Н·м", "А", "В"); none for Other.
std::string PhysicalUnit(PictureQuantity quantity);
