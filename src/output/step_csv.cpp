/*
 * Turns integration steps into CSV rows of nine per-unit values, with physical-unit columns added
 * when the inputs give bases. StepCsv streams the chosen rows into an AtomicFile during the run:
 * Open writes the header, OnStep appends rows, and Commit replaces the target. StepCsvRecord keeps
 * the stored steps' numbers and formats them only when Text is called. Both use StepCsvHeader and
 * AppendStepCsvRow, so for every = 0 their bytes match.
 */
#include "step_csv.h"

#include "physical_units.h"
#include "step_quantities.h"

#include <charconv>

namespace {

// This uses general format with 17 significant digits, so 0.1 is written as 0.10000000000000001.
// If the conversion reports an error, nothing is appended and the field is left empty between its
// commas.
void AppendPlain17(std::string &row, double value) {
    char text[32];
    const auto [end, ec] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
    row.append(text, ec == std::errc() ? end : text);
}

// The steps whose rows the stored samples hold: the first SeriesCapacity.
bool IsStoredStep(long step) {
    // Steps are counted from 1, because callers increment before checking, so steps 1 through
    // SeriesCapacity are the stored ones.
    return step <= SeriesCapacity;
}

} // namespace

std::string StepCsvHeader(Coordinates cs, bool physical) {
    // The third column is named slip in U,V axes and speed otherwise. The column order here must
    // match the order AppendStepCsvRow writes.
    const char *third = cs == Coordinates::UV ? "slip" : "speed";
    return std::string("t,Uc,") + third + ",Me,I,Us,Is" + (physical ? ",t_s,n_rpm,M_Nm,I_A,U_V" : "") +
           ",E_r,E_s" + (physical ? ",E_r_J,E_s_J\n" : "\n");
}

StepCsvRow StepCsvValues(const ParameterSet &p, Coordinates cs, const StepView &step,
                         const MotorHeat &heat) {
    return {step.t,
            step.Uc,
            step.Y[5],
            step.Me,
            RecordedCurrent(p, cs, step.Y),
            StatorVoltageAmplitude(p, cs, step),
            StatorCurrentAmplitude(p, step.Y),
            heat.rotor,
            heat.stator};
}

void AppendStepCsvRow(std::string &text, const StepCsvRow &row, Coordinates cs,
                      const std::optional<Bases> &bases) {
    const auto [t, Uc, third, Me, I, Us, Is, Er, Es] = row;
    for (double value : {t, Uc, third, Me, I, Us}) {
        AppendPlain17(text, value);
        text += ',';
    }
    // Is is the last per-unit value, so no comma follows it here; every later value is written
    // with its comma in front.
    AppendPlain17(text, Is);
    if (bases) {
        // In U,V axes the third value is slip, so a slip of 0.03 becomes a speed of 0.97 before
        // Rpm converts it.
        const double speed = cs == Coordinates::UV ? 1 - third : third;
        for (double value : {Seconds(*bases, t), Rpm(*bases, speed), NewtonMetres(*bases, Me),
                             Amperes(*bases, Is), Volts(*bases, Us)}) {
            text += ',';
            AppendPlain17(text, value);
        }
    }
    for (double value : {Er, Es}) {
        text += ',';
        AppendPlain17(text, value);
    }
    if (bases)
        for (double value : {Joules(*bases, Er), Joules(*bases, Es)}) {
            text += ',';
            AppendPlain17(text, value);
        }
    text += '\n';
}

StepCsv::StepCsv(const CalculationState &s, long every)
    : s_(s), cs_(CoordinateSystem(s.input)), bases_(KnownBases(s.input)), every_(every),
      heat_(s) {}

std::optional<std::string> StepCsv::Open(const std::string &path, const TemporaryWatch &watch) {
    file_.WatchTemporary(watch);
    if (auto failure = file_.Open(path))
        return failure;
    return file_.Write(StepCsvHeader(cs_, bases_.has_value()));
}

bool StepCsv::OnStep(const StepView &step) {
    ++step_;
    heat_.OnStep(step); // the heat sums every step, written or not
    // With every = 3, steps 3, 6, 9 and so on are written; every = 0 falls back to the stored
    // steps.
    const bool wanted = every_ > 0 ? step_ % every_ == 0 : IsStoredStep(step_);
    if (!wanted)
        return true;
    // Reusing row_ keeps its capacity from one step to the next.
    row_.clear();
    AppendStepCsvRow(row_, StepCsvValues(s_.params, cs_, step, heat_.Heat()), cs_, bases_);
    file_.Write(row_); // a failure is kept and told by Commit
    return true;
}

std::optional<std::string> StepCsv::Commit() {
    return file_.Commit();
}

// The room for every stored step is taken before the run, so its step loop allocates nothing.
StepCsvRecord::StepCsvRecord(const CalculationState &s)
    : s_(s), cs_(CoordinateSystem(s.input)), bases_(KnownBases(s.input)), heat_(s) {
    rows_.reserve(SeriesCapacity);
}

bool StepCsvRecord::OnStep(const StepView &step) {
    ++step_;
    if (!IsStoredStep(step_))
        return true;
    // Heat is summed only up to the last stored step, and the rows end there too, so these values
    // equal StepCsv's with every = 0.
    heat_.OnStep(step);
    rows_.push_back(StepCsvValues(s_.params, cs_, step, heat_.Heat()));
    return true;
}

std::string StepCsvRecord::Text() const {
    // Each call rebuilds the whole text from the kept numbers.
    std::string text = StepCsvHeader(cs_, bases_.has_value());
    for (const StepCsvRow &row : rows_)
        AppendStepCsvRow(text, row, cs_, bases_);
    return text;
}
