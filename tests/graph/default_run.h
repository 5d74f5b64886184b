// The series of a default run, as the graph tests draw them: the parameter set read from the
// shipped inputs (changed first by edit, when given) and integrated, with the results file in a
// fresh folder.
#pragma once

#include "calculation_state.h"
#include "integration.h"
#include "parameter_set.h"

#include "../support/temp_folder.h"

#include <functional>
#include <memory>

struct DefaultRun {
    TempFolder folder;
    std::unique_ptr<CalculationState> s = std::make_unique<CalculationState>();

    explicit DefaultRun(const std::function<void(InputState &)> &edit = {}) {
        s->resultsFolder = folder.path();
        if (edit)
            edit(s->input);
        ReadParameterSet(s->input, s->params, s->NextIndex);
        Integrate(*s, s->params.h, s->params.NUr, s->NextIndex, s->params.Tmax);
    }
};
