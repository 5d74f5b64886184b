// The steady state of a section on its bus at full EMF: every motor at its operating slip at
// the bus voltage, and the bus voltage what the source leaves of the EMF with their currents.
// It gives each group its operating speed (the speed its start and recovery are judged
// against) and, for a run that starts there, each member's start state.
#pragma once

#include "group/group_study.h"

#include <string>
#include <vector>

// `inputs` are the members' own inputs (for their loads), `file` the group file (the source and
// the path the messages quote). A run from the steady state needs one: when the section has
// none at this source (a group with no operating point on the bus, or a bus voltage that does
// not settle) it throws RunFailure (Input) naming the source and the group. A run from
// standstill only loses the operating speeds then: its groups count as never started.
void SetNetworkSteadyState(GroupStudy &study, const std::vector<InputState> &inputs,
                           const GroupFile &file);
