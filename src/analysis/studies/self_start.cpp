/*
 * Finds how long the supply may be off from T1 before the motor stops recovering in time, by
 * running outage probes and bisecting between outages that recover and outages that fail.
 * OutageObserver feeds each step to a MotorWatch and a HeatWatch and copies the watch's findings
 * into the caller's OutageProbe, ending the run once recovery is seen. Run builds a probe from the
 * base through OutageProbeOf, runs it, then judges its heat. SearchSelfStart checks the step
 * budget and the rating before any probe, then lets BracketOutage probe 0, then maxOutage, then
 * halve.
 */
#include "studies/self_start.h"

#include "analyses/analysis_messages.h"
#include "motor_heat.h"
#include "motor_step_view.h"
#include "run_failure.h"
#include "step_quantities.h"
#include "studies/motor_watch.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A probe's steps as the motor's watch sees them, until the speed has recovered within the
// time allowed, which ends the probe.
class OutageObserver : public StepObserver {
public:
    OutageObserver(const Probe &probe, double within, OutageProbe &result)
        : probe_(probe), within_(within), result_(result),
          watch_(probe.p.T1, probe.p.T2, probe.operatingSpeed,
                 StepSpeed(probe.cs, probe.start.Y)),
          heat_(probe.p, probe.start.Y, probe.p.T1) {
        // Fills the result once before the first step, so it holds the watch's starting values
        // from the outset.
        Take();
    }
    bool OnStep(const StepView &step) override {
        watch_.OnStep(step.motor);
        heat_.OnStep(step.motor);
        Take();
        // Returning false once recovered ends the run early, so a probe that recovers never runs
        // on to T2 + W.
        return !result_.recovered; // the verdict is known
    }
    // The re-acceleration's heat, from T1 to the probe's end.
    const MotorHeat &Heat() const { return heat_.Heat(); }

private:
    void Take() {
        result_.speedBefore = watch_.SpeedBefore();
        result_.startedBeforeT1 = watch_.StartedBeforeT1();
        // With no step yet at or after T1, the minimum falls back to the speed before, so it never
        // reads as 0.
        result_.min_speed = watch_.MinSpeedAfterT1().value_or(watch_.SpeedBefore());
        result_.peak_Me_after_reclosing = watch_.PeakMeAfterReclosing();
        result_.peak_Is_after_reclosing = watch_.PeakIsAfterReclosing();
        // The run's last step ends past T2 + W: a recovery first reached there came too late.
        result_.recovery_time = watch_.RecoveredWithin(within_);
        // Recovered follows only from the recovery time; JudgeProbeHeat may later clear both
        // together.
        result_.recovered = result_.recovery_time.has_value();
    }

    // Held by reference: the Probe must outlive the observer, as the local probe in Run does.
    const Probe &probe_;
    double within_;
    OutageProbe &result_;
    MotorWatch watch_;
    HeatWatch heat_;
};

// The base probe with the supply off from T1 for `outage`, watched until `within` after.
Probe OutageProbeOf(const InputState &in, const Probe &base, double outage, double within) {
    Probe probe = base;
    // Example: T1 = 100, outage 314, within 6283 give T2 = 414 and Tmax = 6697.
    probe.p.T2 = probe.p.T1 + outage;
    probe.p.Tmax = probe.p.T2 + within;
    probe.p.Xmax = probe.p.Tmax;
    // The start is prepared only after T2 and Tmax change, so it matches this probe's own times.
    probe.start = PrepareRun(in, probe.p);
    return probe;
}

OutageProbe Run(const InputState &in, const Probe &base, double outage, double within,
                const ThermalRating &rating, bool thermal, const AnalysisControl &control) {
    const Probe probe = OutageProbeOf(in, base, outage, within);
    OutageProbe result;
    result.outage = outage;
    OutageObserver observer(probe, within, result);
    RunProbe(probe, observer, control);
    // The capacity must be set before JudgeProbeHeat, which reads it to decide overheating.
    result.capacity_used_hot = JudgeHeat(observer.Heat(), rating, std::nullopt).usedHot;
    JudgeProbeHeat(result, thermal);
    return result;
}

// The motor's rating; with `thermal` it must give the stall times (nothing else is judged).
ThermalRating RatingFor(const InputState &in, const ParameterSet &p, bool thermal) {
    ThermalRating rating = ReadThermalRating(in, p);
    // Without `thermal` an unknown rating passes through, and the probes' capacity stays unjudged.
    if (thermal && !rating.Known())
        throw RunFailure(FailureKind::Input, std::string(messages::analysis::ThermalNeedsStallTimes),
                         {"tLR_cold"});
    return rating;
}

// The longest probe, to T1 + maxOutage + W, must keep to the step budget.
void CheckLongestProbe(const InputState &in, const Probe &base, const SelfStartSettings &s) {
    ParameterSet longest = base.p;
    // Every probe's outage lies in [0, maxOutage], so checking this longest one covers them all.
    longest.Tmax = longest.T1 + s.maxOutage + s.within;
    const double steps = StepCount(longest);
    if (steps > StepBudget)
        throw RunFailure(FailureKind::Input,
                         messages::analysis::SelfStartBudgetExceeded(StepCountText(steps),
                                                                     in.Text1[7], in.Text2),
                         {"T1", "N"});
}

} // namespace

void JudgeProbeHeat(OutageProbe &probe, bool thermal) {
    // Only a known share above 1 overheats: 1.2 does, exactly 1 does not, and no share never does.
    probe.overheated = probe.capacity_used_hot && *probe.capacity_used_hot > 1;
    if (thermal && probe.overheated) {
        probe.recovered = false;
        probe.recovery_time.reset();
    }
}

OutageProbe RunOutageProbe(const InputState &in, double outage, double within,
                           const AnalysisControl &control, bool thermal) {
    const Probe base = ReadProbe(in);
    return Run(in, base, outage, within, RatingFor(in, base.p, thermal), thermal, control);
}

Probe OutageRun(const InputState &in, double outage, double within) {
    return OutageProbeOf(in, ReadProbe(in), outage, within);
}

SelfStart BracketOutage(SelfStart search, const SelfStartSettings &settings,
                        const std::function<OutageProbe(double outage)> &run,
                        const std::function<void(const OutageProbe &)> &checkFirst,
                        const AnalysisControl &control) {
    // Two probes for the ends, then one per halving of the bracket down to h.
    const double halvings =
        settings.maxOutage > search.h ? std::ceil(std::log2(settings.maxOutage / search.h)) : 0;
    const double total = 2 + halvings;
    // Checks for a stop before each probe, records it, and reports progress as probes made out of
    // the most the search can need.
    const auto probe = [&](double outage) {
        if (control.StopRequested())
            throw AnalysisStopped();
        search.probes.push_back(run(outage));
        control.Report({double(search.probes.size()), total, 0});
        return search.probes.back().recovered;
    };

    const bool recoversWithoutOutage = probe(0);
    // Runs even when the first probe failed, so a refusal by checkFirst takes precedence over the
    // FailsWithoutOutage finding.
    if (checkFirst)
        checkFirst(search.probes.front());
    if (!recoversWithoutOutage) {
        search.finding = SelfStartFinding::FailsWithoutOutage;
        search.first_failing_outage = 0;
        return search;
    }
    if (probe(settings.maxOutage)) {
        search.finding = SelfStartFinding::RecoversAtMaximum;
        search.critical_outage = settings.maxOutage;
        return search;
    }
    // Invariant: `recovers` is always an outage known to recover and `fails` one known to fail.
    double recovers = 0, fails = settings.maxOutage;
    while (fails - recovers > search.h) {
        const double middle = recovers + (fails - recovers) / 2;
        (probe(middle) ? recovers : fails) = middle;
    }
    search.finding = SelfStartFinding::Bracketed;
    // May stay 0 when every middle tried failed.
    search.critical_outage = recovers;
    search.first_failing_outage = fails;
    return search;
}

SelfStart SearchSelfStart(const InputState &in, const SelfStartSettings &settings,
                          const AnalysisControl &control) {
    const Probe base = ReadProbe(in);
    // Both checks come before any probe, so input faults surface without running anything.
    CheckLongestProbe(in, base, settings);
    const ThermalRating rating = RatingFor(in, base.p, settings.thermal);
    SelfStart search;
    search.T1 = base.p.T1;
    search.within = settings.within;
    search.maxOutage = settings.maxOutage;
    // The bracket's target width is the base run's own step.
    search.h = base.p.h;
    return BracketOutage(
        search, settings,
        [&](double outage) {
            // Every probe shares the one rating read above.
            return Run(in, base, outage, settings.within, rating, settings.thermal, control);
        },
        [&](const OutageProbe &first) {
            // A motor that had not started before T1 has nothing to recover, so the search is
            // refused.
            if (!first.startedBeforeT1)
                throw RunFailure(FailureKind::Input,
                                 messages::analysis::NotStartedBeforeT1(in.Text1[7]), {"T1"});
        },
        control);
}
