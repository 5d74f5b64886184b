#include "integration.h"

#include "messages.h"
#include "motor_system.h"
#include "rk4_stepper.h"
#include "run_failure.h"
#include "steady_start.h"
#include "step_quantities.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::string Plain(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value); // no separator: only for the message
    return text;
}

// Whether every quantity the step reports is finite: the state, the torque, the stator current
// and the stator voltage. A connected stator's voltage is the supply level, finite by its
// reading.
bool StepIsFinite(const ParameterSet &p, Coordinates cs, const StepView &step) {
    return MotorStateIsFinite(p, step.Y, step.Me) &&
           (!step.disconnected || std::isfinite(StatorVoltageAmplitude(p, cs, step)));
}

// The components a step runs over: 1 .. NUr as the designed run reads it, and the double
// cage's eight whatever NUr says.
int StepComponents(const ParameterSet &p) {
    const int designed = ComponentCount(p.NUr);
    return p.options.rotor == RotorKind::Double ? std::max(designed, DoubleCageComponents)
                                                : designed;
}

// The step loop for one coordinate system: the stop test before every step, then the step,
// the overflow check, the observer and now and then the progress poll.
template <Coordinates CS, class System>
IntegrationOutcome StepUntilTmax(const ParameterSet &p, const RunStart &start, MotorVariables v,
                                 StepObserver &observer, const ProgressCallback &progress) {
    StateVector &Y = v.Y;
    Y = start.Y;
    System system(p, v.Uc, v.Me);
    Rk4Stepper stepper(StepComponents(p));
    const double h = p.h;
    double t = 0;
    long untilPoll = ProgressInterval;

    while (!(t > p.Tmax)) {
        stepper.DoStep(system, Y, t, h);
        const StepView step{t, Y, v.Uc, v.Me, system.Disconnected()};
        // Any overflow, division by zero or invalid operation in the step leaves a value that
        // is not finite, and it never turns finite again within the step.
        if (!StepIsFinite(p, CS, step))
            throw RunFailure(FailureKind::MotorEquations, std::string(messages::StepTooLarge));
        if (!observer.OnStep(step))
            return IntegrationOutcome::Stopped;
        if (--untilPoll == 0) {
            untilPoll = ProgressInterval;
            if (progress && !progress(t))
                return IntegrationOutcome::Stopped;
        }
    }
    return IntegrationOutcome::Completed;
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
    constexpr Coordinates UV = Coordinates::UV, AB = Coordinates::AB;
    if (p.options.rotor == RotorKind::Double)
        return cs == UV
                   ? StepUntilTmax<UV, DoubleCageSystem<UV>>(p, start, vars, observer, progress)
                   : StepUntilTmax<AB, DoubleCageSystem<AB>>(p, start, vars, observer, progress);
    return cs == UV ? StepUntilTmax<UV, MotorSystem<UV>>(p, start, vars, observer, progress)
                    : StepUntilTmax<AB, MotorSystem<AB>>(p, start, vars, observer, progress);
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
