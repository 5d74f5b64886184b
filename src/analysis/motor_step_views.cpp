/*
 * Builds the MotorStepView the watches read from either run's step: a lone run's own state and
 * stator voltage, or a group member's caller-held state and the bus voltage.
 */
#include "motor_step_views.h"

#include "step_quantities.h"

#include <cmath>

MotorStepView ViewOfLoneStep(double start, const StepView &step, const ParameterSet &p,
                             Coordinates cs) {
    return {start, step.t,  p, cs, step.Y, step.Me, StatorVoltageAmplitude(p, cs, step),
            !step.disconnected};
}

MotorStepView ViewOfMember(double start, const GroupStepView &step, const MotorGroup &group,
                           std::size_t k, const StateVector &Y) {
    // A NaN trip time marks a member still on the bus.
    const bool tripped = !std::isnan(step.tripTime[k]);
    // A tripped motor is off the bus: nothing of the bus reaches its terminals.
    const double U = tripped ? 0 : std::hypot(step.vA, step.vB);
    return {start, step.t, group.members[k].p, group.cs, Y, step.Me[k], U, !tripped && !step.open};
}
