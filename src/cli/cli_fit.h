// motorstart-cli fit: the circuit from the catalogue line, its report and JSON, and the
// parameter file that carries it to a run.
#pragma once

#include "analysis_session.h"
#include "cli_options.h"

// Status 6 when no circuit of the kind holds the catalogue (the report shows the best found).
inline constexpr int ExitCatalogueNotHeld = 6;

int FitCommand(const CliSettings &settings, AnalysisSession &session);
