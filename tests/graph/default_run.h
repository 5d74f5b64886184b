// The series of a default run, as the graph tests draw them: the parameter set read from the
// shipped inputs and integrated.
#pragma once

#include "calculation_state.h"
#include "integration.h"
#include "parameter_set.h"

#include <memory>

struct DefaultRun {
    std::unique_ptr<CalculationState> s = std::make_unique<CalculationState>();

    DefaultRun() {
        ReadParameterSet(s->input, s->params, s->NextIndex);
        Integrate(*s);
    }
};
