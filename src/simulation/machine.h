// The machine a motor's equations describe, chosen once from its parameter set: everything that
// depends on the rotor (its equations, open-circuit equations, stator-flux projection, stator
// current and its sensitivity to the stator flux, the steady state's circuit) is a member of
// the machine's type, and the run, the group and the steady state are written once over it.
// A further machine is one more type in Machine, and one more case in MachineOf.
#pragma once

#include "double_cage_machine.h"
#include "single_cage_machine.h"

#include <cmath>
#include <utility>
#include <variant>

using Machine = std::variant<SingleCageMachine, DoubleCageMachine>;

// The one place the rotor kind is read. The machine refers to p, which must outlive it.
inline Machine MachineOf(const ParameterSet &p) {
    if (p.options.rotor == RotorKind::Double)
        return DoubleCageMachine(p);
    return SingleCageMachine(p);
}

// Calls f with the machine as its own type. A chain of tests of the index rather than
// std::visit: a group calls it for every member at every evaluation, and the chain is inlined
// with the caller's sums kept in registers where the visit's table of calls is not.
template <std::size_t I = 0, class F> decltype(auto) VisitMachine(const Machine &machine, F &&f) {
    if constexpr (I + 1 == std::variant_size_v<Machine>) {
        return f(*std::get_if<I>(&machine));
    } else {
        if (machine.index() == I)
            return f(*std::get_if<I>(&machine));
        return VisitMachine<I + 1>(machine, std::forward<F>(f));
    }
}

// Calls f with the parameter set's machine as its own type: a run dispatches once, here, and
// its step loop is compiled for that machine.
template <class F> decltype(auto) WithMachine(const ParameterSet &p, F &&f) {
    return VisitMachine(MachineOf(p), std::forward<F>(f));
}

// The stator current's amplitude's square, from the machine's own current.
template <class M> double StatorCurrentSquaredOf(const M &machine, const StateVector &Y) {
    const double IsA = machine.StatorCurrent(Y, 1);
    const double IsB = machine.StatorCurrent(Y, 2);
    return IsA * IsA + IsB * IsB;
}

// Whether a motor's state and torque are finite. The current can overflow while the fluxes it
// comes from are still finite (squares near 1e154), and that is the same overflow; a flux that
// is not finite leaves the current's square not finite too (the current's coefficients are
// finite, and inf * 0 is NaN), so the fluxes are checked through it, as cheaply as the state
// alone.
template <class M> bool StateIsFiniteOf(const M &machine, const StateVector &Y, double Me) {
    return std::isfinite(StatorCurrentSquaredOf(machine, Y)) && std::isfinite(Y[5]) &&
           std::isfinite(Y[6]) && std::isfinite(Me);
}
