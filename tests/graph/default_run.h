// The series of a default run, as the graph tests draw them: the parameter set read from the
// shipped inputs and integrated, with the results file in a fresh folder.
#pragma once

#include "calculation_state.h"
#include "integration.h"
#include "parameter_set.h"

#include "../support/temp_folder.h"

#include <memory>

struct DefaultRun {
    TempFolder folder;
    std::unique_ptr<CalculationState> s = std::make_unique<CalculationState>();

    DefaultRun() {
        s->resultsFolder = folder.path();
        ReadParameterSet(s->input, s->params, s->NextIndex);
        Integrate(*s, s->params.h, s->params.NUr, s->NextIndex, s->params.Tmax);
    }
};
