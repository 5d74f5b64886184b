#include "unstored_steps.h"

#include "integration.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<CalculationState> RunOf(const char *N, const char *Tmax, char separator) {
    auto s = std::make_unique<CalculationState>();
    s->input.Text2 = N;
    s->input.Text1[13] = Tmax;
    s->decimalSeparator = separator;
    ReadParameterSet(s->input, s->params, s->NextIndex);
    ReadModelOptions(s->input, s->params);
    Integrate(*s);
    return s;
}

// Catches a warning that is missing for a run beyond the series, shown for one that fits, or
// that names another time or count than the run's: N = 1000 to Tmax = 200 takes 31831 steps
// and stores the first 30000, the last at 30000 h.
TEST(UnstoredSteps, NamedForARunBeyondTheSeriesOnly) {
    const auto longRun = RunOf("1000", "200", ',');
    const auto unstored = FindUnstoredSteps(*longRun);
    ASSERT_TRUE(unstored);
    EXPECT_EQ(unstored->stepsRun, longRun->NextIndex - 1);
    EXPECT_EQ(unstored->stepsRun, 31831);
    EXPECT_EQ(unstored->lastStoredTime, longRun->Dat.t[SeriesCapacity]);
    EXPECT_EQ(UnstoredStepsWarning(*longRun),
              "Внимание: сохранены только первые 30000 шагов (до t = 188,4956 рад) из 31831: "
              "файл результатов, таблица и график показывают начало расчета.");

    const auto defaults = RunOf("6", "400", ',');
    EXPECT_FALSE(FindUnstoredSteps(*defaults));
    EXPECT_FALSE(UnstoredStepsWarning(*defaults));
}

} // namespace
