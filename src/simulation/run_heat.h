// The heat of a plain run on a calculation state, for the outputs that watch its steps (the
// CSV's cumulative columns, the report's thermal line): a heat watch begun at the run's first
// step from the run's own start, read from the state's inputs and parameter set as the run
// read them.
#pragma once

#include "calculation_state.h"
#include "integration.h"
#include "motor_heat.h"

#include <optional>

class RunHeat {
public:
    explicit RunHeat(const CalculationState &s) : s_(s) {}

    void OnStep(const StepView &step) {
        if (!watch_) // the run has read its parameter set and started by its first step
            watch_.emplace(s_.params, PrepareRun(s_.input, s_.params).Y);
        watch_->OnStep(step.motor);
    }
    MotorHeat Heat() const { return watch_ ? watch_->Heat() : MotorHeat{}; }

private:
    const CalculationState &s_;
    std::optional<HeatWatch> watch_;
};

// The same as an observer of the run, passing each step on to another when there is one.
class RunHeatObserver : public StepObserver {
public:
    RunHeatObserver(const CalculationState &s, StepObserver *also) : heat_(s), also_(also) {}
    bool OnStep(const StepView &step) override {
        heat_.OnStep(step);
        return !also_ || also_->OnStep(step);
    }
    MotorHeat Heat() const { return heat_.Heat(); }

private:
    RunHeat heat_;
    StepObserver *also_;
};
