// The analyses from the command line: each subcommand runs its analysis on the inputs, prints
// a short Russian report and writes the outputs it was asked for.
#pragma once

#include "cli_options.h"

#include <iosfwd>

// Runs the analysis settings.command names; the exit status (cli_run.h). When `err` is a
// terminal, a long analysis shows its progress there; SIGINT and SIGTERM stop it.
int RunAnalysis(const CliSettings &settings, std::ostream &out, std::ostream &err,
                bool errIsTerminal = false);
