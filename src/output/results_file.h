// Where the results file goes, and its one moment before the integration: the run creates it
// (or empties it) there, so a file that cannot be created stops the run before anything is
// computed. The results writer fills it at the end.
#pragma once

#include "calculation_state.h"

#include <string>
#include <string_view>

// The folder, a '/' unless it already ends with one, then the name exactly as typed.
std::string ResultsFilePath(std::string_view folder, std::string_view name);

// The state's results file: its folder and the name typed in Text1(14).
std::string ResultsFilePath(const CalculationState &s);

// Creates the results file, or empties the one there. Throws RunFailure (ResultsFile) naming
// the path and the system's reason when it cannot be created.
void StartResultsFile(const CalculationState &s);
