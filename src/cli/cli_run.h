// One calculation from the command line: the run sequence without windows, then the outputs
// the options ask for, and an exit status a script can act on.
#pragma once

#include "run_failure.h"
#include "standard_output.h"

#include <iosfwd>
#include <string>
#include <vector>

enum ExitStatus : int {
    ExitDone = 0,
    ExitUsage = 1,
    ExitInput = 2,            // the nameplate, a field that does not convert, the arithmetic
    ExitMotorEquations = 3,   // the step is too large; the results file is left as it was
    ExitOutputNotWritten = 4, // the results file or another output cannot be written
    ExitInternal = 5,         // the program itself failed (no memory, no Windows-1251 encoder)
    ExitSignalBase = 128,     // + the stop signal's number: 130 Ctrl-C, 143 SIGTERM, 129 SIGHUP
};

// The status of a run that failed this way.
int ExitStatusOf(FailureKind kind);

// Runs motorstart-cli on its arguments (without the program name). Reports go to `out` (or to
// `err` when an output goes to standard output), messages to `err`; when `err` is a terminal, a
// long run shows its progress there. SIGINT, SIGTERM and SIGHUP stop the run while it
// calculates (stop_signals.h). A write to `out` that failed, its final flush included, is said
// on `err` and ends a run that went through with ExitOutputNotWritten.
int RunCommandLine(const std::vector<std::string> &args, StandardOutput &out, std::ostream &err,
                   bool errIsTerminal = false);
