// The block of lines that opens both the results file and the table: when the run was made
// and with which inputs.
#pragma once

#include "calculation_state.h"

#include <ctime>

// Sets OutText to the 19 header lines, each ending CR LF: the date and time of `now`, the
// nameplate, the motor and disturbance fields exactly as typed, the coordinate system and the
// column titles. Joins texts only, so it cannot fail.
void BuildRunHeader(CalculationState &s, const std::tm &now);
