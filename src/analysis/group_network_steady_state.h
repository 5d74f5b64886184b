// The steady state of a section on its bus at full EMF: every motor at its operating slip at
// the bus voltage, and the bus voltage what the source leaves of the EMF with their currents.
// Each member's start state is set from it.
#pragma once

#include "group_study.h"

#include <string>
#include <vector>

// `inputs` are the members' own inputs (for their loads and messages), `path` the group file.
// Throws RunFailure (Input) naming the group that has no operating point on the bus.
void SetNetworkSteadyState(GroupStudy &study, const std::vector<InputState> &inputs,
                           const std::string &path);
