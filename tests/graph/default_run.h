// The series of a default run, as the graph tests draw them: the parameter set read from the
// shipped inputs (changed first by edit, when given) and integrated.
#pragma once

#include "calculation_state.h"
#include "integration.h"
#include "parameter_set.h"

#include <functional>
#include <memory>

struct DefaultRun {
    std::unique_ptr<CalculationState> s = std::make_unique<CalculationState>();

    explicit DefaultRun(const std::function<void(InputState &)> &edit = {}) {
        if (edit)
            edit(s->input);
        ReadParameterSet(s->input, s->params, s->NextIndex);
        Integrate(*s);
    }
};
