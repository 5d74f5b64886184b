// The steps of a run as CSV, for spreadsheets and scripts: '.' and 17 significant digits, so
// the doubles read back exactly. The command line writes it as the run goes (a long run's every
// step would not fit in memory), into a temporary that replaces the file only when the run got
// through. The window keeps the stored samples' rows of its last run and writes them on demand.
// Both go through the same header, values and row format below, so their bytes are the same.
// When the inputs' catalogue gives the bases, each row also carries its values in physical
// units; without them the CSV is the per-unit one alone.
#pragma once

#include "atomic_file.h"
#include "bases.h"
#include "calculation_state.h"
#include "integration.h"
#include "run_heat.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The header line: t,Uc, then speed (А, В) or slip (U,V), then Me,I,Us,Is; with the bases,
// then t_s,n_rpm,M_Nm,I_A,U_V; then the windings' heat so far, E_r,E_s, and with the bases
// E_r_J,E_s_J.
std::string StepCsvHeader(Coordinates cs, bool physical = false);

// One step's per-unit values in the columns' order, the heat from t = 0 to the step's end last.
using StepCsvRow = std::array<double, 9>;
StepCsvRow StepCsvValues(const ParameterSet &p, Coordinates cs, const StepView &step,
                         const MotorHeat &heat = {});

// Appends one row with its line end. With the bases, the per-unit values are followed by the
// time in seconds, the speed in rpm (from the slip in U,V axes), the torque in N·m, the rms
// line current |Is|·I_b in A and the line voltage Us·Uн in V; then the heat in per unit·rad,
// and with the bases in joules.
void AppendStepCsvRow(std::string &text, const StepCsvRow &row, Coordinates cs = Coordinates::AB,
                      const std::optional<Bases> &bases = std::nullopt);

class StepCsv : public StepObserver {
public:
    // every = 0: the steps the result series stores, the first 30000 (the results file's rows);
    // every = K: every K-th step of the whole run, however long.
    StepCsv(const CalculationState &s, long every);

    // Opens the temporary and writes the header. The system's reason when it cannot. `watch`
    // is told of the temporary while it exists.
    std::optional<std::string> Open(const std::string &path, const TemporaryWatch &watch = {});
    bool OnStep(const StepView &step) override;
    // Replaces the file with the rows written; the reason when it cannot.
    std::optional<std::string> Commit();

private:
    const CalculationState &s_;
    Coordinates cs_;
    std::optional<Bases> bases_;
    long every_;
    long step_ = 0;
    RunHeat heat_;
    AtomicFile file_;
    std::string row_;
};

// The rows of the steps the result series stores, kept as numbers while the run goes (the
// state's parameter set is read at every step); Text() gives the CSV that StepCsv with
// every = 0 writes for the same run.
class StepCsvRecord : public StepObserver {
public:
    explicit StepCsvRecord(const CalculationState &s);

    bool OnStep(const StepView &step) override;
    std::string Text() const;

private:
    const CalculationState &s_;
    Coordinates cs_;
    std::optional<Bases> bases_;
    long step_ = 0;
    RunHeat heat_;
    std::vector<StepCsvRow> rows_;
};
