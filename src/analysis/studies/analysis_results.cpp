/*
 * Computes each analysis window's result together with the curves its chart draws. Each entry
 * point first runs the analysis itself, then reruns one or two of its probes through RunProbe with
 * a CurveRecorder. That recorder feeds one quantity per step into a ChartRecorder and, on Flush,
 * writes the kept points into a ChartSeries owned by the result. A run that overflows its motor
 * equations keeps its curve up to the overflow; any other failure, including a stop, passes on to
 * the caller.
 */
#include "studies/analysis_results.h"

#include "chart_panels.h"
#include "run_failure.h"
#include "step_quantities.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Keeps a run's curve of one quantity within a bounded number of points, through the results
// chart's store: every step while they fit, else per time column its lowest and highest point
// in the order they came.
class CurveRecorder : public StepObserver {
public:
    using Quantity = std::function<double(const StepView &)>;
    CurveRecorder(Quantity quantity, ChartSeries &series)
        : quantity_(std::move(quantity)), series_(series),
          recorder_(OneCurve(), 2 * static_cast<std::size_t>(ChartBuckets)) {}

    bool OnStep(const StepView &step) override {
        const double value = quantity_(step);
        // The store takes a row of values per step; this row holds only the watched quantity.
        recorder_.Add(step.t, std::span<const double>(&value, 1));
        // Always true: the recorder never ends a run early.
        return true;
    }
    // The curve of the steps so far.
    void Flush() {
        const ChartPanels kept = recorder_.Panels();
        // Cleared first, so a second Flush replaces the curve rather than appending to it.
        series_.clear();
        // With no step recorded the series stays empty; the call below also needs a nonempty t for
        // front() and back().
        if (kept.t.empty())
            return;
        // Thins the kept points again into ChartBuckets columns spanning the first to the last
        // recorded time.
        for (const PanelPoint &p : ColumnExtremes(kept.t, kept.panels[0].curves[0], kept.t.front(),
                                                  kept.t.back(), int(ChartBuckets)))
            series_.push_back({p.t, p.value});
    }

private:
    static ChartPanels OneCurve() {
        ChartPanels layout;
        // The panel is labelled Speed whatever quantity is recorded; Flush reads only this panel's
        // first curve.
        layout.panels = {{ChartQuantity::Speed, {{{}, std::nullopt, 0, {}, {}, {}}}}};
        return layout;
    }

    Quantity quantity_;
    ChartSeries &series_;
    ChartRecorder recorder_;
};

CurveRecorder::Quantity QuantityOf(const Probe &probe, ComparedQuantity q) {
    switch (q) {
    case ComparedQuantity::Speed:
        // Y5: the speed in А, В axes, the slip in U,V, as the graph shows it.
        return [](const StepView &step) { return step.Y[5]; };
    case ComparedQuantity::Me:
        return [](const StepView &step) { return step.Me; };
    case ComparedQuantity::Is:
        break;
    }
    // The lambda holds a reference to the probe's parameters, so the probe must outlive the
    // returned function; CurvesOfCheck keeps both of its probes alive through their runs.
    return [&p = probe.p](const StepView &step) { return StatorCurrentAmplitude(p, step.Y); };
}

// Runs the probe to its end with the recorder; a run that overflows keeps its curve up to
// there.
void RecordRun(const Probe &probe, CurveRecorder &recorder, const AnalysisControl &control,
               const std::function<void(double)> &polled = {}) {
    try {
        RunProbe(probe, recorder, control, polled);
    } catch (const RunFailure &failure) {
        // Stops and input failures propagate without a flush, so the caller gets no partial curve
        // from them.
        if (failure.kind() != FailureKind::MotorEquations)
            throw;
    }
    recorder.Flush();
}

ChartSeries SpeedOfProbe(const InputState &in, const OutageProbe &probe, double within,
                         const AnalysisControl &control) {
    ChartSeries speed;
    const Probe run = OutageRun(in, probe.outage, within);
    // Captures the axes by value, so the recorder does not depend on `run` outliving it.
    CurveRecorder recorder([cs = run.cs](const StepView &step) { return StepSpeed(cs, step.Y); },
                           speed);
    RecordRun(run, recorder, control);
    return speed;
}

std::optional<OutageProbe> ProbeWithOutage(const SelfStart &search,
                                           const std::optional<double> &outage) {
    if (!outage)
        return std::nullopt;
    // Matches by exact equality against the outage values the search itself stored, so a probe is
    // found only for a value the search reported; otherwise none.
    for (const OutageProbe &probe : search.probes)
        if (probe.outage == *outage)
            return probe;
    return std::nullopt;
}

} // namespace

const QuantityDifference &DifferenceOf(const StepComparison &c, ComparedQuantity q) {
    switch (q) {
    case ComparedQuantity::Speed:
        return c.speed;
    case ComparedQuantity::Me:
        return c.Me;
    case ComparedQuantity::Is:
        break;
    }
    // Is also serves as the fallback after the switch, so every path returns a reference.
    return c.Is;
}

double ShareOfRange(const QuantityDifference &d) {
    // Example: max 0.3 over range 1.5 gives 0.2; range 0 with max 0.01 gives infinity; range 0
    // with max 0 gives 0.
    if (d.range > 0)
        return d.max / d.range;
    return d.max > 0 ? std::numeric_limits<double>::infinity() : 0;
}

ComparedQuantity LargestShare(const StepComparison &c) {
    ComparedQuantity largest = ComparedQuantity::Speed;
    // The comparison is strict, so a tie keeps the earlier quantity in the order Speed, Me, Is:
    // shares 0.1, 0.1 and 0.05 pick Speed.
    for (ComparedQuantity q : {ComparedQuantity::Me, ComparedQuantity::Is})
        if (ShareOfRange(DifferenceOf(c, q)) > ShareOfRange(DifferenceOf(c, largest)))
            largest = q;
    return largest;
}

StepCheckResult CurvesOfCheck(const InputState &in, const StepCheck &check,
                              const AnalysisControl &control) {
    StepCheckResult result;
    result.check = check;
    const Probe coarse = ReadProbe(in);
    result.slip = coarse.cs == Coordinates::UV;
    // With no comparison there is nothing to rerun: the curves stay empty and `shown` keeps its
    // default.
    if (check.comparisons.empty())
        return result;
    const StepComparison &first = check.comparisons.front();
    result.shown = LargestShare(first);

    // The first comparison's finer run, as the check ran it: switched off over the checked
    // run's span, shifted back by a quarter of its step.
    const double delta = check.h / (double(first.finerN) / first.N) / 4;
    const Probe fine = FinerProbe(in, first.finerN, check.interruption, delta);
    CurveRecorder coarseCurve(QuantityOf(coarse, result.shown), result.coarse);
    // Progress is reported on one scale of 2 * Tmax: the coarse run covers the first half, and the
    // fine run's times are shifted up by Tmax.
    RecordRun(coarse, coarseCurve, control, [&](double t) {
        control.Report({t, 2 * coarse.p.Tmax, 0});
    });
    CurveRecorder fineCurve(QuantityOf(fine, result.shown), result.fine);
    RecordRun(fine, fineCurve, control, [&](double t) {
        control.Report({coarse.p.Tmax + t, 2 * coarse.p.Tmax, 0});
    });
    return result;
}

StepCheckResult CheckStepWithCurves(const InputState &in, const AnalysisControl &control) {
    // The same control governs the check and the curve reruns, so a stop during either one ends
    // both.
    const StepCheck check = CheckStep(in, control);
    return CurvesOfCheck(in, check, control);
}

CharacteristicResult AnalyseCharacteristicWithCurves(const InputState &in,
                                                     const AnalysisControl &control) {
    CharacteristicResult result;
    const Probe probe = ReadProbe(in);
    result.characteristic = AnalyseCharacteristic(probe.p, in);
    result.curve = CharacteristicCurve(probe.p, in);
    // On an overflow the start-up is left out but the characteristic is still shown; any other
    // failure propagates.
    try {
        result.trajectory = StartTrajectory(in, control);
    } catch (const RunFailure &failure) {
        if (failure.kind() != FailureKind::MotorEquations)
            throw;
        // Discards whatever StartTrajectory may have filled, so a failure always leaves the
        // trajectory empty alongside its message.
        result.trajectory.clear();
        result.trajectoryFailure = failure.what();
    }
    return result;
}

SelfStartResult SearchSelfStartWithCurves(const InputState &in, const SelfStartSettings &settings,
                                          const AnalysisControl &control) {
    SelfStartResult result;
    result.search = SearchSelfStart(in, settings, control);
    // Either probe may be absent when the search reported no such outage; its speed curve is then
    // left empty.
    result.recovering = ProbeWithOutage(result.search, result.search.critical_outage);
    result.failing = ProbeWithOutage(result.search, result.search.first_failing_outage);
    result.bases = KnownBases(in);
    if (result.recovering)
        result.recoveringSpeed = SpeedOfProbe(in, *result.recovering, settings.within, control);
    if (result.failing)
        result.failingSpeed = SpeedOfProbe(in, *result.failing, settings.within, control);
    return result;
}

SweepResult RunSweepRows(const InputState &in, const SweepSettings &settings,
                         const AnalysisControl &control) {
    SweepResult result;
    result.settings = settings;
    result.rows.reserve(std::size_t(SweepRowCount(settings)));
    result.threads = SweepThreads(settings);
    result.physical = SweepHasBases(in, settings);
    // steady_clock is used because it does not jump when the wall clock is changed; the timing
    // covers only RunSweep.
    const auto started = std::chrono::steady_clock::now();
    RunSweep(
        in, settings, [&](const SweepRow &row) { result.rows.push_back(row); }, control);
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}
