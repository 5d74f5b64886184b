// motorstart-cli group FILE: one run of a motor group on its bus, its report, JSON and CSV.
#pragma once

#include "analysis_session.h"
#include "cli_options.h"

int GroupCommand(const CliSettings &settings, AnalysisSession &session);
