// Where the results file goes, and its one moment before the integration: the run starts it
// there, as a temporary beside the target, so a file that cannot be created stops the run
// before anything is computed. The results writer fills the temporary at the end and renames it
// over the target, so a reader only ever sees the previous file or the new one, whole.
#pragma once

#include "atomic_file.h"
#include "calculation_state.h"

#include <string>
#include <string_view>

// The folder, a '/' unless it already ends with one, then the name exactly as typed.
std::string ResultsFilePath(std::string_view folder, std::string_view name);

// The state's results file: its folder and the name typed in Text1(14).
std::string ResultsFilePath(const CalculationState &s);

// Starts the results file: the temporary that the writer fills and renames over it. The
// previous file stays as it is until then. Throws RunFailure (ResultsFile) naming the path and
// the reason when it cannot be created: a missing or read-only folder, an existing file that is
// read-only, or a target that is no regular file (a folder, a device, a FIFO).
AtomicFile StartResultsFile(const CalculationState &s);
