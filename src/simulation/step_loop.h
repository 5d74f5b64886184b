// The one fixed-step loop every run goes through, a lone motor's and a group's alike: the
// stepper on the system from t = 0 while t has not passed Tmax, each new state checked for
// overflow, then shown to the run's observer, and every ProgressInterval steps the progress
// callback polled (it may stop the run).
//
// A System here is what the stepper steps (rk4_stepper.h) and also answers, after a step,
// bool StepIsFinite(const State &Y): whether every quantity the step reports is finite. A system
// whose connections change during the run (a group's, motor_group.cpp) also has
// Switch(t, Y, first): consulted once before the first step and after every step the observer
// has seen, it decides the next step's connections and may move the state at the switching
// (a flux impulse balancing a cut current). Nothing switches within a step.
#pragma once

#include "rk4_stepper.h"
#include "run/messages.h"
#include "run_failure.h"

#include <functional>
#include <string>

// Polled every ProgressInterval steps with the time reached; returning false asks the run to
// stop after the current step.
using ProgressCallback = std::function<bool(double t)>;
inline constexpr long ProgressInterval = 4096;

enum class IntegrationOutcome { Completed, Stopped };

// observe(start, t) is told of every step by the times it started and ended at, the state and
// the system as the step left them; it returns false to end the run after this step. Throws
// RunFailure (MotorEquations) at a step that is not finite, before the observer sees it.
template <class State, class System, class Observe>
IntegrationOutcome StepUntilTmax(System &system, State &Y, int components, double h, double Tmax,
                                 Observe &&observe, const ProgressCallback &progress) {
    BasicRk4Stepper<State> stepper(components);
    double t = 0;
    long untilPoll = ProgressInterval;
    constexpr bool switches = requires { system.Switch(t, Y, true); };
    if constexpr (switches)
        system.Switch(t, Y, true);
    while (!(t > Tmax)) {
        const double start = t;
        stepper.DoStep(system, Y, t, h);
        // Any overflow, division by zero or invalid operation in the step leaves a value that
        // is not finite, and it never turns finite again within the step.
        if (!system.StepIsFinite(Y))
            throw RunFailure(FailureKind::MotorEquations, std::string(messages::StepTooLarge));
        if (!observe(start, t))
            return IntegrationOutcome::Stopped;
        if constexpr (switches)
            system.Switch(t, Y, false);
        if (--untilPoll == 0) {
            untilPoll = ProgressInterval;
            if (progress && !progress(t))
                return IntegrationOutcome::Stopped;
        }
    }
    return IntegrationOutcome::Completed;
}
