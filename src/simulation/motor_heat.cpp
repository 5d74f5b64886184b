/*
 * Accumulates a motor's rotor and stator heat by the trapezoidal rule. HeatWatch keeps the losses
 * of the last state it saw, starting from the given state. Each OnStep adds half the step's length
 * times the sum of the previous and current losses.
 */
#include "motor_heat.h"

#include "machine.h"

double RotorLoss(const ParameterSet &p, const StateVector &Y) {
    return WithMachine(p, [&](const auto &machine) { return machine.RotorLoss(Y); });
}

double StatorLoss(const ParameterSet &p, const StateVector &Y) {
    return WithMachine(
        p, [&](const auto &machine) { return p.r * StatorCurrentSquaredOf(machine, Y); });
}

HeatWatch::HeatWatch(const ParameterSet &p, const StateVector &start, double from)
    : p_(&p), from_(from), rotorLoss_(RotorLoss(p, start)), statorLoss_(StatorLoss(p, start)) {}

void HeatWatch::OnStep(const MotorStepView &step) {
    // Both losses under one choice of the machine: the watch sees every step of a run.
    double rotor = 0, stator = 0;
    WithMachine(*p_, [&](const auto &machine) {
        rotor = machine.RotorLoss(step.Y);
        stator = p_->r * StatorCurrentSquaredOf(machine, step.Y);
    });
    // A step that starts before from_ adds no heat, but its losses still become the previous ones
    // for the next step.
    const double half = step.start >= from_ ? (step.t - step.start) / 2 : 0;
    heat_.rotor += half * (rotorLoss_ + rotor);
    heat_.stator += half * (statorLoss_ + stator);
    rotorLoss_ = rotor;
    statorLoss_ = stator;
}
