// motorstart-cli group FILE: one run of a motor group on its bus, its report, JSON and CSV.
#pragma once

#include "analysis_session.h"
#include "cli_options.h"

#include "group/group_study.h"

#include <optional>

// The study of the settings' group file, with the run's fields typed on the command line; none
// when the file cannot be read (said on standard error). Throws RunFailure like BuildGroupStudy.
std::optional<GroupStudy> ReadGroupStudy(const CliSettings &settings, AnalysisSession &session);

int GroupCommand(const CliSettings &settings, AnalysisSession &session);
