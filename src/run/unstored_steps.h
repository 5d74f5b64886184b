// A run longer than the result series keeps only its first SeriesCapacity samples in the
// results file, the table and the graph. Both front ends tell the user what was left out, in
// the same words: the last stored time and the number of steps the run computed.
#pragma once

#include "calculation_state.h"

#include <optional>
#include <string>

struct UnstoredSteps {
    double lastStoredTime = 0; // Dat.t(SeriesCapacity)
    double stepsRun = 0;       // NextIndex - 1
};

// What the state's latest run computed beyond the series; none when every step was stored.
std::optional<UnstoredSteps> FindUnstoredSteps(const CalculationState &s);

// The warning for such a run, its numbers written with the state's decimal separator:
// "Внимание: сохранены только первые 30000 шагов (до t = … рад) из …: файл результатов,
// таблица и график показывают начало расчета."; none when every step was stored.
std::optional<std::string> UnstoredStepsWarning(const CalculationState &s);
