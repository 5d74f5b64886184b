/*
 * Builds the chart data that goes with each analysis's result: it runs the analysis, then runs the
 * probes it picked again with a recorder that thins one quantity's curve into buckets of steps.
 * CurveRecorder is fed step by step through RunProbe and keeps each bucket's lowest and highest
 * point in time order. RecordRun flushes the last bucket even when the motor equations overflow.
 * The step check records the coarse run and then its finer run, reporting progress over both as
 * one span of twice Tmax. The self-start search records the speed curves at its critical and first
 * failing outages, and the sweep collects its rows and wall time.
 */
#include "analysis_results.h"

#include "run_failure.h"
#include "step_quantities.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Keeps a run's curve of one quantity within a bounded number of points: every step, or per
// bucket of steps its lowest and highest point in the order they came.
class CurveRecorder : public StepObserver {
public:
    using Quantity = std::function<double(const StepView &)>;
    // A bucket of zero or less is raised to 1, so every step is kept.
    CurveRecorder(long bucket, Quantity quantity, ChartSeries &series)
        : bucket_(std::max(1L, bucket)), quantity_(std::move(quantity)), series_(series) {}

    bool OnStep(const StepView &step) override {
        const ChartPoint point{step.t, quantity_(step)};
        if (bucket_ == 1) {
            series_.push_back(point);
            return true;
        }
        // A bucket's first point sets both low and high; the strict comparisons keep the earliest
        // point when values tie.
        if (inBucket_ == 0 || point.y < low_.y)
            low_ = point;
        if (inBucket_ == 0 || point.y > high_.y)
            high_ = point;
        // For example, with a bucket of 3 and values 5, 2, 8 at t = 1, 2, 3, a full bucket pushes
        // (2, 2) and then (3, 8).
        if (++inBucket_ == bucket_)
            Flush();
        return true;
    }
    // The points of a bucket the run left unfinished.
    void Flush() {
        if (inBucket_ == 0)
            return;
        const bool lowFirst = low_.x <= high_.x;
        series_.push_back(lowFirst ? low_ : high_);
        // When the lowest and highest are the same step, as in a one-step bucket, only one point
        // is pushed.
        if (low_.x != high_.x)
            series_.push_back(lowFirst ? high_ : low_);
        inBucket_ = 0;
    }

private:
    long bucket_;
    Quantity quantity_;
    ChartSeries &series_;
    long inBucket_ = 0;
    ChartPoint low_, high_;
};

// The bucket that keeps a run of this many steps within ChartBuckets buckets.
long BucketFor(double steps) {
    // Up to twice ChartBuckets steps are kept whole. At 2.5 times ChartBuckets the bucket is
    // ceil(2.5) = 3. The negated test also sends NaN to 1.
    if (!(steps > 2.0 * ChartBuckets))
        return 1;
    return static_cast<long>(std::ceil(steps / ChartBuckets));
}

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
    // The returned function holds a reference to probe.p, so the probe must outlive every call
    // made on it.
    return [&p = probe.p](const StepView &step) { return StatorCurrentAmplitude(p, step.Y); };
}

// Runs the probe to its end with the recorder; a run that overflows keeps its curve up to
// there.
void RecordRun(const Probe &probe, CurveRecorder &recorder, const AnalysisControl &control,
               const std::function<void(double)> &polled = {}) {
    try {
        RunProbe(probe, recorder, control, polled);
    } catch (const RunFailure &failure) {
        // Only an overflow of the motor equations ends the run quietly; any other failure
        // propagates.
        if (failure.kind() != FailureKind::MotorEquations)
            throw;
    }
    // Flushing after the catch keeps the points of the bucket the overflow cut short.
    recorder.Flush();
}

ChartSeries SpeedOfProbe(const InputState &in, const OutageProbe &probe, double within,
                         const AnalysisControl &control) {
    ChartSeries speed;
    const Probe run = OutageRun(in, probe.outage, within);
    CurveRecorder recorder(
        BucketFor(StepCount(run.p)),
        [cs = run.cs](const StepView &step) { return StepSpeed(cs, step.Y); }, speed);
    RecordRun(run, recorder, control);
    return speed;
}

std::optional<OutageProbe> ProbeWithOutage(const SelfStart &search,
                                           const std::optional<double> &outage) {
    if (!outage)
        return std::nullopt;
    // The outage must match a probe's outage exactly; if none matches, the result is nullopt.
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
    return c.Is;
}

double ShareOfRange(const QuantityDifference &d) {
    // A zero range with a nonzero difference counts as infinite, so that quantity is shown first.
    // Zero over zero counts as 0.
    if (d.range > 0)
        return d.max / d.range;
    return d.max > 0 ? std::numeric_limits<double>::infinity() : 0;
}

ComparedQuantity LargestShare(const StepComparison &c) {
    ComparedQuantity largest = ComparedQuantity::Speed;
    // Speed is checked first and the comparison is strict, so on ties the earlier of Speed, Me and
    // Is is kept.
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
    // Without comparisons, no run is recorded and shown keeps its default.
    if (check.comparisons.empty())
        return result;
    const StepComparison &first = check.comparisons.front();
    result.shown = LargestShare(first);

    // The first comparison's finer run, as the check ran it: switched off over the checked
    // run's span, shifted back by a quarter of its step.
    const double delta = check.h / (double(first.finerN) / first.N) / 4;
    const Probe fine = FinerProbe(in, first.finerN, check.interruption, delta);
    const long bucket = BucketFor(StepCount(coarse.p));
    CurveRecorder coarseCurve(bucket, QuantityOf(coarse, result.shown), result.coarse);
    RecordRun(coarse, coarseCurve, control, [&](double t) {
        // Progress treats both runs as one span: the coarse run fills 0 to Tmax of 2·Tmax, and the
        // finer run the rest.
        control.Report({t, 2 * coarse.p.Tmax, 0});
    });
    // With a doubled bucket, a finer run of twice the steps gives about as many points as the
    // coarse curve.
    CurveRecorder fineCurve(2 * bucket, QuantityOf(fine, result.shown), result.fine);
    RecordRun(fine, fineCurve, control, [&](double t) {
        control.Report({coarse.p.Tmax + t, 2 * coarse.p.Tmax, 0});
    });
    return result;
}

StepCheckResult CheckStepWithCurves(const InputState &in, const AnalysisControl &control) {
    const StepCheck check = CheckStep(in, control);
    return CurvesOfCheck(in, check, control);
}

CharacteristicResult AnalyseCharacteristicWithCurves(const InputState &in,
                                                     const AnalysisControl &control) {
    CharacteristicResult result;
    const Probe probe = ReadProbe(in);
    result.characteristic = AnalyseCharacteristic(probe.p, in);
    result.curve = CharacteristicCurve(probe.p, in);
    try {
        result.trajectory = StartTrajectory(in, control);
    } catch (const RunFailure &failure) {
        if (failure.kind() != FailureKind::MotorEquations)
            throw;
        // An overflowing trajectory leaves no partial curve; its message is kept, and the
        // characteristic and its curve are still returned.
        result.trajectory.clear();
        result.trajectoryFailure = failure.what();
    }
    return result;
}

SelfStartResult SearchSelfStartWithCurves(const InputState &in, const SelfStartSettings &settings,
                                          const AnalysisControl &control) {
    SelfStartResult result;
    result.search = SearchSelfStart(in, settings, control);
    result.recovering = ProbeWithOutage(result.search, result.search.critical_outage);
    result.failing = ProbeWithOutage(result.search, result.search.first_failing_outage);
    result.bases = KnownBases(in);
    // Speed curves are recorded only for the outages the search found a probe for.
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
    const auto started = std::chrono::steady_clock::now();
    RunSweep(
        in, settings, [&](const SweepRow &row) { result.rows.push_back(row); }, control);
    // The seconds are wall time over all of the sweep's threads.
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}
