// One motor's step as the watches see it, built from the run that moved it: a lone motor's run
// or a member of a group on its bus. The only place that knows both runs' step shapes.
#pragma once

#include "integration.h"
#include "motor_group.h"
#include "motor_step_view.h"

// A lone motor's step that started at `start`, on its parameter set and axes.
MotorStepView ViewOfLoneStep(double start, const StepView &step, const ParameterSet &p,
                             Coordinates cs);

// Member k's step of a group's run that started at `start`; `Y` holds its state (MemberState),
// kept by the caller while the view lives. Its terminals are on the bus until it is tripped.
MotorStepView ViewOfMember(double start, const GroupStepView &step, const MotorGroup &group,
                           std::size_t k, const StateVector &Y);
