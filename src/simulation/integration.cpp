#include "integration.h"

#include "messages.h"
#include "run_failure.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>
#include <system_error>

std::string ResultsFilePath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

namespace {

// Buffers of one run, indexed from 1 like the model; room for 12 equations.
using Buffer = std::array<double, 13>;
constexpr int BufferCapacity = 12;

// The components the loops run over: i = 1, 2, ... while i <= NUr, read once.
int ComponentCount(double NUr) {
    if (!(NUr >= 1))
        return 0;
    return static_cast<int>(std::min(std::floor(NUr), double(BufferCapacity)));
}

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File CreateResultsFile(const std::string &path) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file)
        throw RunFailure(
            FailureKind::ResultsFile,
            messages::ResultsFileCannotBeCreated(path, std::generic_category().message(errno)));
    return file;
}

std::string Plain(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value); // no separator: only for the message
    return text;
}

bool StateIsFinite(const CalculationState &s) {
    for (int i = 1; i <= 6; ++i)
        if (!std::isfinite(s.Y[i]))
            return false;
    return std::isfinite(s.Me);
}

// The step loop for one coordinate system. Returns false when the progress callback asked to
// stop.
template <Coordinates CS>
bool StepUntilTmax(CalculationState &s, double h, int n, double &NextIndex, double Tmax, Buffer &Y0,
                   const ProgressCallback &progress) {
    const ParameterSet &p = s.params;
    double *Y = s.Y.data();
    Buffer dY{}, Ksum{};
    const double halfStep = h / 2;
    double t = 0;
    // The voltage angle at the start of a step is the one at the end of the previous step:
    // the same t, so the same cosine and sine.
    VoltagePhase atStart = PhaseAt(CS, t, p);
    long untilPoll = ProgressInterval;

    while (!(t > Tmax)) {
        // All four evaluations of a step use the level at its start.
        s.Uc = SupplyVoltage(t, p);

        // k1 at the start of the step; Y still equals Y0. Y becomes Y0 + k1/2.
        Derivatives(p, CS, atStart, Y, dY.data(), s.Uc, s.Me);
        for (int i = 1; i <= n; ++i) {
            const double k = h * dY[i];
            Ksum[i] = k;
            Y[i] = Y0[i] + k / 2;
        }
        // Time advances by h/2 twice, never by h at once: the recorded times are these sums.
        t = t + halfStep;
        const VoltagePhase atMiddle = PhaseAt(CS, t, p);

        // k2 at the middle; Ksum collects k1 + 2 k2; Y becomes Y0 + k2/2.
        Derivatives(p, CS, atMiddle, Y, dY.data(), s.Uc, s.Me);
        for (int i = 1; i <= n; ++i) {
            const double k = h * dY[i];
            Ksum[i] = Ksum[i] + 2 * k;
            Y[i] = Y0[i] + k / 2;
        }
        // k3 again at the middle; Ksum becomes k1 + 2 k2 + 2 k3; Y becomes Y0 + k3.
        Derivatives(p, CS, atMiddle, Y, dY.data(), s.Uc, s.Me);
        for (int i = 1; i <= n; ++i) {
            const double k = h * dY[i];
            Ksum[i] = Ksum[i] + 2 * k;
            Y[i] = Y0[i] + k;
        }
        t = t + halfStep;
        atStart = PhaseAt(CS, t, p);

        // k4 at the end; the new state adds (k4 + Ksum) / 6 in that order. Me stays as this
        // evaluation leaves it, taken on Y0 + k3 rather than on the new state.
        Derivatives(p, CS, atStart, Y, dY.data(), s.Uc, s.Me);
        for (int i = 1; i <= n; ++i)
            Y[i] = Y0[i] + (h * dY[i] + Ksum[i]) / 6;

        // Any overflow, division by zero or invalid operation in the step leaves a value that
        // is not finite, and it never turns finite again within the step.
        if (!StateIsFinite(s))
            throw RunFailure(FailureKind::MotorEquations, std::string(messages::StepTooLarge));

        RecordStep(s, CS, t);
        NextIndex = NextIndex + 1;
        for (int i = 1; i <= n; ++i)
            Y0[i] = Y[i];

        if (--untilPoll == 0) {
            untilPoll = ProgressInterval;
            if (progress && !progress(t))
                return false;
        }
    }
    return true;
}

} // namespace

void RecordStep(CalculationState &s, Coordinates cs, double &t) {
    const double rounded = std::nearbyint(s.NextIndex);
    if (!(rounded >= 0 && rounded <= SeriesCapacity))
        return;
    const auto i = static_cast<std::size_t>(rounded);
    const ParameterSet &p = s.params;
    const double current = p.A11 * s.Y[2] - p.A12 * s.Y[4];
    s.Dat.I[i] = cs == Coordinates::UV ? -current : current;
    s.Dat.t[i] = t;
    s.Dat.Uc[i] = s.Uc;
    s.Dat.Me[i] = s.Me;
    s.Dat.Y5[i] = s.Y[5];
}

IntegrationOutcome Integrate(CalculationState &s, double &h, double &NUr, double &NextIndex,
                             double &Tmax, const ProgressCallback &progress) {
    // The initial state is read before the file is opened, so a typo in the speeds leaves the
    // previous results as they were.
    Buffer Y0{};
    SetInitialState(s.input, Y0.data());
    // A step that is not positive never carries t past Tmax: the run would not end.
    if (!(h > 0) && !(0 > Tmax))
        throw RunFailure(FailureKind::Input, messages::StepNotPositive(Plain(h)));

    const File file = CreateResultsFile(ResultsFilePath(s.resultsFolder, s.input.Text1[14]));
    for (int i = 1; i <= 6; ++i)
        s.Y[i] = Y0[i];

    const int n = ComponentCount(NUr);
    const bool completed =
        CoordinateSystem(s.input) == Coordinates::UV
            ? StepUntilTmax<Coordinates::UV>(s, h, n, NextIndex, Tmax, Y0, progress)
            : StepUntilTmax<Coordinates::AB>(s, h, n, NextIndex, Tmax, Y0, progress);
    return completed ? IntegrationOutcome::Completed : IntegrationOutcome::Stopped;
}
