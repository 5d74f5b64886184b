#include "integration.h"

#include "machine.h"
#include "motor_step_view.h"
#include "motor_system.h"
#include "run/messages.h"
#include "run_failure.h"
#include "steady_start.h"
#include "step_quantities.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <type_traits>

namespace {

std::string Plain(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value); // no separator: only for the message
    return text;
}

// The run of one machine in one coordinate system: the one step loop on the motor's system,
// each step shown to the observer as a StepView and as the motor's own view.
template <Coordinates CS, class M>
IntegrationOutcome RunMachine(const M &machine, Coordinates cs, const RunStart &start,
                              MotorVariables v, StepObserver &observer,
                              const ProgressCallback &progress) {
    const ParameterSet &p = machine.Parameters();
    StateVector &Y = v.Y;
    Y = start.Y;
    MotorSystem<CS, M> system(machine, v.Uc, v.Me);
    const int components = machine.StepComponents(ComponentCount(p.NUr));
    // The motor's view refers to the run's own parameter set and state; only its values
    // change from step to step.
    MotorStepView motor{0, 0, p, cs, Y, 0, 0, true};
    return StepUntilTmax(
        system, Y, components, p.h, p.Tmax,
        [&](double from, double t) {
            motor.start = from;
            motor.t = t;
            motor.Me = v.Me;
            motor.U = system.TerminalVoltage();
            motor.connected = !system.Disconnected();
            return observer.OnStep({t, Y, v.Uc, v.Me, system.Disconnected(), motor});
        },
        progress);
}

// The designed recording: one sample per step at NextIndex, then NextIndex counts on; another
// observer, if any, sees the same step.
class Recorder : public StepObserver {
public:
    Recorder(CalculationState &s, Coordinates cs, StepObserver *also)
        : s_(s), cs_(cs), also_(also) {}
    bool OnStep(const StepView &step) override {
        RecordStep(s_, cs_, step.t);
        s_.NextIndex = s_.NextIndex + 1;
        return !also_ || also_->OnStep(step);
    }

private:
    CalculationState &s_;
    Coordinates cs_;
    StepObserver *also_;
};

} // namespace

bool StepAdvancesTimeUpTo(double h, double Tmax) {
    if (std::isnan(Tmax))
        return false; // t > Tmax never holds
    if (Tmax < 0)
        return true; // no step is taken
    // t grows by h/2 twice a step, so it stops once t + h/2 rounds back to t. The gaps between
    // doubles only widen as t grows, so what holds at Tmax holds below it, with one exception:
    // when h/2 is exactly half a gap, the sum is a tie that rounds to the even neighbour, and
    // t then stops at the first even double of that range. Tmax and the double below it, one
    // of which is even, cover that.
    const double below = std::nextafter(Tmax, 0.0);
    return Tmax + h / 2 > Tmax && below + h / 2 > below;
}

RunStart PrepareRun(const InputState &input, const ParameterSet &p) {
    RunStart start;
    if (input.start == StartKind::Steady)
        SetSteadyState(input, p, start.Y);
    else
        SetInitialState(input, start.Y);
    // A step that is not positive never carries t past Tmax: the run would not end.
    if (!(p.h > 0) && !(0 > p.Tmax))
        throw RunFailure(FailureKind::Input, messages::StepNotPositive(Plain(p.h)), {"N", "Pi"});
    // Nor would one too small for t to grow by it on the way to Tmax.
    if (!StepAdvancesTimeUpTo(p.h, p.Tmax))
        throw RunFailure(
            FailureKind::Input,
            messages::StepDoesNotAdvance(Plain(p.h), Plain(p.Tmax), input.Text2, input.Text1[11]),
            {"N", "Pi", "Tmax"});
    return start;
}

IntegrationOutcome Simulate(const ParameterSet &p, Coordinates cs, const RunStart &start,
                            MotorVariables vars, StepObserver &observer,
                            const ProgressCallback &progress) {
    return WithMachine(p, [&](const auto &machine) {
        using M = std::decay_t<decltype(machine)>;
        return cs == Coordinates::UV
                   ? RunMachine<Coordinates::UV, M>(machine, cs, start, vars, observer, progress)
                   : RunMachine<Coordinates::AB, M>(machine, cs, start, vars, observer, progress);
    });
}

IntegrationOutcome Integrate(CalculationState &s, const RunStart &start,
                             const ProgressCallback &progress, StepObserver *alsoObserving) {
    const Coordinates cs = CoordinateSystem(s.input);
    Recorder recorder(s, cs, alsoObserving);
    return Simulate(s.params, cs, start, {s.Y, s.Uc, s.Me}, recorder, progress);
}

IntegrationOutcome Integrate(CalculationState &s, const ProgressCallback &progress) {
    return Integrate(s, PrepareRun(s.input, s.params), progress);
}

void RecordStep(CalculationState &s, Coordinates cs, double t) {
    const double rounded = std::nearbyint(s.NextIndex);
    if (!(rounded >= 0 && rounded <= SeriesCapacity))
        return;
    const auto i = static_cast<std::size_t>(rounded);
    s.Dat.I[i] = RecordedCurrent(s.params, cs, s.Y);
    s.Dat.t[i] = t;
    s.Dat.Uc[i] = s.Uc;
    s.Dat.Me[i] = s.Me;
    s.Dat.Y5[i] = s.Y[5];
}
