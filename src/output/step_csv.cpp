#include "step_csv.h"

#include "step_quantities.h"

#include <charconv>

namespace {

void AppendPlain17(std::string &row, double value) {
    char text[32];
    const auto [end, ec] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
    row.append(text, ec == std::errc() ? end : text);
}

} // namespace

StepCsv::StepCsv(const CalculationState &s, long every)
    : s_(s), cs_(CoordinateSystem(s.input)), every_(every) {}

std::optional<std::string> StepCsv::Open(const std::string &path) {
    if (auto failure = file_.Open(path))
        return failure;
    const char *third = cs_ == Coordinates::UV ? "slip" : "speed";
    return file_.Write(std::string("t,Uc,") + third + ",Me,I,Us,Is\n");
}

bool StepCsv::OnStep(const StepView &step) {
    ++step_;
    const bool wanted = every_ > 0 ? step_ % every_ == 0 : step_ <= SeriesCapacity;
    if (!wanted)
        return true;
    const ParameterSet &p = s_.params;
    row_.clear();
    for (double value : {step.t, step.Uc, step.Y[5], step.Me, RecordedCurrent(p, cs_, step.Y),
                         StatorVoltageAmplitude(p, cs_, step), StatorCurrentAmplitude(p, step.Y)}) {
        if (!row_.empty())
            row_ += ',';
        AppendPlain17(row_, value);
    }
    row_ += '\n';
    file_.Write(row_); // a failure is kept and told by Commit
    return true;
}

std::optional<std::string> StepCsv::Commit() {
    return file_.Commit();
}
