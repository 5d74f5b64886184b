// The steps of a run as CSV, for spreadsheets and scripts: '.' and 17 significant digits, so
// the doubles read back exactly. Written as the run goes (a long run's every step would not fit
// in memory), into a temporary that replaces the file only when the run got through.
#pragma once

#include "atomic_file.h"
#include "calculation_state.h"
#include "integration.h"

#include <optional>
#include <string>

class StepCsv : public StepObserver {
public:
    // every = 0: the steps the result series stores, the first 30000 (the results file's rows);
    // every = K: every K-th step of the whole run, however long.
    StepCsv(const CalculationState &s, long every);

    // Opens the temporary and writes the header: t,Uc, then speed (А, В) or slip (U,V), then
    // Me,I,Us,Is. The system's reason when it cannot.
    std::optional<std::string> Open(const std::string &path);
    bool OnStep(const StepView &step) override;
    // Replaces the file with the rows written; the reason when it cannot.
    std::optional<std::string> Commit();

private:
    const CalculationState &s_;
    Coordinates cs_;
    long every_;
    long step_ = 0;
    AtomicFile file_;
    std::string row_;
};
