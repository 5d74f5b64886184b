// The fixed-step run from t = 0 until t passes Tmax: the one step loop (step_loop.h) on the
// motor's equations (motor_system.h), with an observer told of every step. Recording into Dat is
// one observer (Integrate); the analyses bring their own to the same run (Simulate). Nothing here
// touches a file.
#pragma once

#include "calculation_state.h"
#include "motor_equations.h"
#include "step_loop.h"

#include <array>
#include <functional>
#include <utility>

// Where a run starts: Y(1..6) from the speeds. Read, with the step checked, before anything
// else of the run is touched.
struct RunStart {
    StateVector Y{};
};

// Reads the initial state (SetInitialState) and checks that the step can carry t past Tmax:
// it is positive, and t + h/2 differs from t all the way up to Tmax (so the run ends). Throws
// RunFailure (Input) naming the field at fault.
RunStart PrepareRun(const InputState &input, const ParameterSet &p);

// Whether every time t of a run from 0 up to Tmax still grows when h/2 is added to it.
bool StepAdvancesTimeUpTo(double h, double Tmax);

// What the run moves: the state vector and the supply level and torque of the latest
// evaluation. They stay as the last step left them.
struct MotorVariables {
    StateVector &Y;
    double &Uc;
    double &Me;
};

// A run's own variables, for runs kept apart from a calculation state.
struct MotorState {
    StateVector Y{};
    double Uc = 0, Me = 0;
    MotorVariables Variables() { return {Y, Uc, Me}; }
};

struct MotorStepView; // motor_step_view.h

// One step as an observer sees it, after the step: its end time and the new state; Uc is the
// level the step ran at, Me the torque of its last evaluation, and disconnected says the
// stator was off the supply during the step (an open-circuit interruption). motor is the same
// step in the terms a group member's step is seen in (include motor_step_view.h to read it).
struct StepView {
    double t;
    const StateVector &Y;
    double Uc;
    double Me;
    bool disconnected;
    const MotorStepView &motor;
};

class StepObserver {
public:
    virtual ~StepObserver() = default;
    // Returns false to end the run after this step (an analysis that has its answer).
    virtual bool OnStep(const StepView &step) = 0;
};

// An observer made of a function of the step returning whether the run goes on.
template <class F> class ObserverFunction : public StepObserver {
public:
    explicit ObserverFunction(F f) : f_(std::move(f)) {}
    bool OnStep(const StepView &step) override { return f_(step); }

private:
    F f_;
};

// Two observers of the same steps, each told of every step; the run goes on while both want it.
class ObserverPair : public StepObserver {
public:
    ObserverPair(StepObserver &first, StepObserver &second) : first_(first), second_(second) {}
    bool OnStep(const StepView &step) override {
        const bool first = first_.OnStep(step);
        return second_.OnStep(step) && first;
    }

private:
    StepObserver &first_;
    StepObserver &second_;
};

// The run on the given parameter set from its start: every step is checked for overflow and
// shown to the observer. Throws RunFailure (MotorEquations) at a step whose new state, torque,
// stator current or stator voltage (step_quantities.h) is not finite, before the observer sees
// it. Stopped when the observer or the progress callback ended it early.
IntegrationOutcome Simulate(const ParameterSet &p, Coordinates cs, const RunStart &start,
                            MotorVariables vars, StepObserver &observer,
                            const ProgressCallback &progress = {});

// The designed run on the state: from the start read from its inputs, recording every step
// into Dat at NextIndex and counting NextIndex on. Throws like PrepareRun and Simulate.
// Another observer may watch the same steps (the command line's CSV); it can end the run too.
IntegrationOutcome Integrate(CalculationState &s, const RunStart &start,
                             const ProgressCallback &progress = {},
                             StepObserver *alsoObserving = nullptr);
IntegrationOutcome Integrate(CalculationState &s, const ProgressCallback &progress = {});

// Stores the sample of the step that ended at time t at index NextIndex (rounded), each of the
// five stores skipped on its own outside 0..30000.
void RecordStep(CalculationState &s, Coordinates cs, double t);
