// The fixed-step fourth-order Runge-Kutta run from t = 0 until t passes Tmax, recording one
// sample per step into Dat.
#pragma once

#include "calculation_state.h"
#include "motor_equations.h"

#include <functional>
#include <string>
#include <string_view>

// The results file's path: the folder, a '/' unless it already ends with one, then the name
// exactly as typed.
std::string ResultsFilePath(std::string_view folder, std::string_view name);

// Polled every ProgressInterval steps with the time reached; returning false asks the run to
// stop after the current step.
using ProgressCallback = std::function<bool(double t)>;
inline constexpr long ProgressInterval = 4096;

enum class IntegrationOutcome { Completed, Stopped };

// Creates (or empties) the results file, then integrates and records. The arguments are the
// state's own h, NUr, NextIndex and Tmax, of which only NextIndex changes. Throws RunFailure:
// Input when the initial or rated speed does not convert (before the file is touched) or the
// step cannot reach Tmax, ResultsFile when the file cannot be created, MotorEquations on an
// overflow (the file is then left empty).
IntegrationOutcome Integrate(CalculationState &s, double &h, double &NUr, double &NextIndex,
                             double &Tmax, const ProgressCallback &progress = {});

// Stores the sample of the step that ended at time t at index NextIndex (rounded), each of the
// five stores skipped on its own outside 0..30000.
void RecordStep(CalculationState &s, Coordinates cs, double &t);
