/*
 * Builds a probe from the inputs and runs it on the stepper, turning the control's stop request
 * into the stepper's progress callback.
 */
#include "studies/probe.h"

#include "analyses/analysis_messages.h"
#include "characteristic.h"
#include "run_failure.h"

#include <cstdio>

Probe ReadProbe(const InputState &in) {
    Probe probe;
    probe.p = ReadParameters(in);
    probe.cs = CoordinateSystem(in);
    probe.start = PrepareRun(in, probe.p);
    try {
        // A failure here leaves operatingSpeed empty; the probe stays usable, and the run reports
        // what went wrong.
        probe.operatingSpeed = OperatingSpeed(probe.p, in);
    } catch (const RunFailure &) {
        // A closed form that fails leaves the start unknown; the run says what fails in it.
    }
    return probe;
}

double StepCount(const ParameterSet &p) {
    return p.Tmax / p.h;
}

std::string StepCountText(double steps) {
    char text[64];
    // %.0f prints whole digits with no exponent: 2.5e7 steps print as 25000000.
    std::snprintf(text, sizeof text, "%.0f", steps);
    return text;
}

void CheckStepBudget(const ParameterSet &p, const InputState &in) {
    const double steps = StepCount(p);
    // Example: Tmax 10 with h 1e-7 gives 1e8 steps, above 2e7, so this throws.
    if (steps > StepBudget)
        throw RunFailure(
            FailureKind::Input,
            messages::analysis::StepBudgetExceeded(StepCountText(steps), in.Text1[13], in.Text2),
            {"Tmax", "N"});
}

IntegrationOutcome RunProbe(const Probe &probe, StepObserver &observer,
                            const AnalysisControl &control,
                            const std::function<void(double t)> &polled) {
    bool stopped = false;
    // Returning false ends Simulate; the `stopped` flag tells a stop asked by the control apart
    // from a run ended by the observer.
    const ProgressCallback poll = [&](double t) {
        if (control.StopRequested()) {
            stopped = true;
            return false;
        }
        if (polled)
            polled(t);
        return true;
    };
    MotorState motor;
    const IntegrationOutcome outcome =
        Simulate(probe.p, probe.cs, probe.start, motor.Variables(), observer, poll);
    // Thrown only after Simulate returns, so by then the observer has seen every step up to the
    // stop.
    if (stopped)
        throw AnalysisStopped();
    return outcome;
}
