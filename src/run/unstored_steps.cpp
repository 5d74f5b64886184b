/*
 * Checks whether the latest run computed more steps (NextIndex − 1) than SeriesCapacity and, when
 * it did, formats the last stored time and the step count into the warning with the state's
 * separator.
 */
#include "unstored_steps.h"

#include "numbers/number_format.h"
#include "run/messages.h"

std::optional<UnstoredSteps> FindUnstoredSteps(const CalculationState &s) {
    const double steps = s.NextIndex - 1;
    if (!(steps > SeriesCapacity))
        return std::nullopt;
    return UnstoredSteps{s.Dat.t[SeriesCapacity], steps};
}

std::optional<std::string> UnstoredStepsWarning(const CalculationState &s) {
    const std::optional<UnstoredSteps> unstored = FindUnstoredSteps(s);
    if (!unstored)
        return std::nullopt;
    return messages::OnlyFirstStepsStored(Format4(unstored->lastStoredTime, s.decimalSeparator),
                                          Format0(unstored->stepsRun, s.decimalSeparator));
}
