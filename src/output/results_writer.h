// The results file and the table text of one run, written from the header in OutText and the
// samples in Dat.
#pragma once

#include "atomic_file.h"
#include "calculation_state.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The table window's text box holds at most this many characters (CR LF counts as two).
inline constexpr std::size_t TableTextLimit = 64550;

struct ResultsWritten {
    std::string path;      // the results file, as opened
    std::string tableText; // the header and every N-th row, UTF-8, cut to TableTextLimit
    // Why the file could not be opened or written, naming the path; empty when it was.
    std::optional<std::string> failure;
};

// Row i of the results: the five series at index i in "#0.0000" with their fixed blanks,
// ending CR LF.
std::string ResultsRow(const ResultSeries &Dat, int i, char decimalSeparator);

// Lets pending events through first (edits made during the run take effect there), then reads
// the print step Text3 and the file name Text1(14) as they stand. Writes the file in
// Windows-1251: the header record and every stored sample's row, each followed by one more
// CR LF, into the file the run started (StartResultsFile) and renames it over the target; a
// name changed meanwhile is started here instead. Builds the table from the header and rows
// N, 2N, ... and leaves the last row in OutText. A file that cannot be written does not stop
// the table, and leaves the previous file as it was: the failure is returned, not thrown.
ResultsWritten WriteResults(CalculationState &s, AtomicFile &started,
                            const std::function<void()> &dispatchPendingEvents = {});
// The same for a run that started no file: the file is started here.
ResultsWritten WriteResults(CalculationState &s,
                            const std::function<void()> &dispatchPendingEvents = {});
