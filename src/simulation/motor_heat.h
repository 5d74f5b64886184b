// The heat a motor's windings take over a run, from the model's own currents: the rotor's
// E_r = ∫ Σk Rk |irk|² dτ over all its cages and the stator's E_s = ∫ r |is|² dτ, per unit
// power times radians of the supply period. One more watch on the motor's step view: a lone
// motor's run and every member of a group are heated by this one integral.
#pragma once

#include "motor_step_view.h"
#include "parameter_set.h"
#include "state_vector.h"

#include <cmath>

// The rotor's copper loss Σk Rk |irk|² and the stator's r |is|² at a state, per unit power.
double RotorLoss(const ParameterSet &p, const StateVector &Y);
double StatorLoss(const ParameterSet &p, const StateVector &Y);

// Heat in per unit·rad; E_J = E · S_b / ω_b when the bases are known.
struct MotorHeat {
    double rotor = 0, stator = 0;
};

// The trapezoid rule over the run's own steps, on the losses at each step's ends: the run's
// state is known only there, and the rule is exact for a loss that changes linearly within a
// step (a quasi-static start's), second order otherwise like the stepper's own time grid.
class HeatWatch {
public:
    // The motor's parameter set (it must outlive the watch) and its state at t = 0; the heat
    // of the steps that start at `from` or later (a re-acceleration's from T1), all by default.
    HeatWatch(const ParameterSet &p, const StateVector &start, double from = -HUGE_VAL);

    void OnStep(const MotorStepView &step);

    // The heat from t = 0 to the end of the latest step.
    const MotorHeat &Heat() const { return heat_; }

private:
    const ParameterSet *p_;
    double from_;
    MotorHeat heat_;
    double rotorLoss_, statorLoss_; // at the end of the latest step (at t = 0 before any)
};
