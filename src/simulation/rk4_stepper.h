// The classical fourth-order Runge-Kutta step at a fixed h, with the stages in the order the
// calculation defines them. It knows nothing of the motor: any system with
//   void operator()(double t, const State &Y, State &dY)
// can be stepped, State being a motor's StateVector or a longer vector (a group of motors on
// one bus), numbered from 1. A system that also has BeginStep(t, Y) is told where each step starts
// and may set the state the step starts from (the motor fixes its supply level there for all four
// evaluations); one with EndStep(Y) may set the new state once more (a disconnected stator's
// flux, which follows the rotor's).
//
// The order of the arithmetic is part of the results: the running sum Ksum = k1 + 2 k2 + 2 k3
// is built stage by stage, time advances by h/2 twice (never by h at once, and never as n h),
// and the new state is Y0 + (h dY + Ksum) / 6 in that order. Another order rounds differently.
#pragma once

#include "state_vector.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// The components a step runs over: i = 1, 2, ... while i <= NUr, the bound read once.
inline int ComponentCount(double NUr) {
    if (!(NUr >= 1))
        return 0;
    return static_cast<int>(std::min(std::floor(NUr), double(StepperCapacity)));
}

template <class State> class BasicRk4Stepper {
public:
    explicit BasicRk4Stepper(int components) : n_(components) {
        if constexpr (requires(State s) { s.resize(std::size_t{}); }) {
            Y0_.resize(std::size_t(components) + 1);
            dY_.resize(std::size_t(components) + 1);
            Ksum_.resize(std::size_t(components) + 1);
        }
    }

    // One step from (t, Y): Y becomes the new state and t advances by h.
    template <class System> void DoStep(System &system, State &Y, double &t, double h) {
        if constexpr (requires { system.BeginStep(t, Y); })
            system.BeginStep(t, Y);
        for (int i = 1; i <= n_; ++i)
            Y0_[i] = Y[i];

        // k1 at the start of the step; Y still equals Y0. Ksum starts with k1.
        system(t, Y, dY_);
        for (int i = 1; i <= n_; ++i) {
            const double k = h * dY_[i];
            Ksum_[i] = k;
            Y[i] = Y0_[i] + k / 2;
        }
        t = t + h / 2;

        // k2 at the middle, on Y0 + k1/2; Ksum adds 2 k2.
        system(t, Y, dY_);
        for (int i = 1; i <= n_; ++i) {
            const double k = h * dY_[i];
            Ksum_[i] = Ksum_[i] + 2 * k;
            Y[i] = Y0_[i] + k / 2;
        }

        // k3 again at the middle, on Y0 + k2/2; Ksum adds 2 k3.
        system(t, Y, dY_);
        for (int i = 1; i <= n_; ++i) {
            const double k = h * dY_[i];
            Ksum_[i] = Ksum_[i] + 2 * k;
            Y[i] = Y0_[i] + k;
        }
        t = t + h / 2;

        // k4 at the end, on Y0 + k3; the new state adds (h k4 + Ksum) / 6, in that order.
        system(t, Y, dY_);
        for (int i = 1; i <= n_; ++i)
            Y[i] = Y0_[i] + (h * dY_[i] + Ksum_[i]) / 6;
        if constexpr (requires { system.EndStep(Y); })
            system.EndStep(Y);
    }

private:
    int n_;
    State Y0_{}; // the state at the start of the current step
    State dY_{}; // the latest evaluation's derivatives
    State Ksum_{};
};

// A motor's stepper.
using Rk4Stepper = BasicRk4Stepper<StateVector>;
