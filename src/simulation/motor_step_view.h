// One motor's step as the analyses judge it, whether the motor runs alone on its supply or as a
// member of a group on a bus: the same view is built for both, so a group member is measured by
// exactly the watches that measure a lone motor. The step loop builds it: StepView::motor for a
// lone motor (integration.h), GroupStepView::Member(k) for member k of a group (motor_group.h).
#pragma once

#include "parameter_set.h"
#include "state_vector.h"
#include "step_quantities.h"

struct MotorStepView {
    double start;           // the time the step started at
    double t;               // the time it ended at
    const ParameterSet &p;  // the motor's own parameter set (per unit on its own base)
    Coordinates cs;
    const StateVector &Y;   // its state at the end of the step
    double Me;              // the torque of the step's last evaluation
    double U;               // the voltage amplitude at its terminals during the step
    bool connected;         // its stator on the supply during the step

    double Speed() const { return StepSpeed(cs, Y); }
};
