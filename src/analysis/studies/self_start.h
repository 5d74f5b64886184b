// The self-start search: how long may the supply be off, from T1 on, before the motor no
// longer recovers in time? A probe with outage D switches the supply off from T1 to
// T2 = T1 + D and runs to T2 + W; it recovers when the speed comes back to RecoveryShare of the
// speed before the supply went off (RecoveryWatch) at the end of a step after T2, no later than
// T2 + W. The critical outage is found by bisection between 0 and the largest outage tried,
// until the bracket is no wider than one step h. The search trusts that recovery gets no easier
// as the outage grows. A probe that overflows has no answer (its speed says nothing of the
// motor), so the search fails with it.
#pragma once

#include "studies/probe.h"
#include "thermal_rating.h"

#include <functional>
#include <optional>
#include <vector>

struct SelfStartSettings {
    double within = 6283;    // W, rad: 20 s at 50 Hz
    double maxOutage = 3142; // rad: 10 s
    // Whether a probe must also keep within the rotor's capacity from hot to count as
    // recovered: the critical outage is then the longest after which the motor recovers in
    // time and without overheating.
    bool thermal = false;
};

struct OutageProbe {
    double outage = 0;
    bool recovered = false;
    double speedBefore = 0;
    // Whether the motor had started before T1 (its speed at StartShare of the operating speed):
    // a motor that had not has nothing to recover.
    bool startedBeforeT1 = false;
    // Over the steps that start at T1 or later, up to the probe's end (its recovery, or T2 + W);
    // the speed before when no step does.
    double min_speed = 0;
    // From T2, when the probe recovered: never more than the time allowed, W.
    std::optional<double> recovery_time;
    // Over the steps that start after T2, up to the probe's end; 0 when none did.
    double peak_Me_after_reclosing = 0, peak_Is_after_reclosing = 0;
    // The share of the rotor's capacity from hot its re-acceleration took (the heat from T1
    // to the probe's end); none without the stall times. Overheated: more than the whole.
    std::optional<double> capacity_used_hot;
    bool overheated = false;
};

// The probe's thermal verdict: over the capacity it overheated, and with `thermal` it then
// counts as not recovered.
void JudgeProbeHeat(OutageProbe &probe, bool thermal);

// What the search found: the outage bracketed; no recovery even without an outage; or recovery
// still at the largest outage tried.
enum class SelfStartFinding { Bracketed, FailsWithoutOutage, RecoversAtMaximum };

struct SelfStart {
    double T1 = 0, within = 0, maxOutage = 0, h = 0;
    SelfStartFinding finding = SelfStartFinding::Bracketed;
    // The longest outage known to recover (maxOutage when every outage does; none when not
    // even 0 does), and the shortest known not to (none when every outage recovers).
    std::optional<double> critical_outage, first_failing_outage;
    std::vector<OutageProbe> probes; // in the order they were made
};

// One probe. Throws RunFailure for the inputs themselves (a field, the step budget), RunFailure
// (MotorEquations) when the probe overflows, and AnalysisStopped.
OutageProbe RunOutageProbe(const InputState &in, double outage, double within,
                           const AnalysisControl &control = {}, bool thermal = false);

// The run of a probe: the inputs with the supply off from T1 for `outage`, run to T2 + within,
// for a caller that watches its steps itself (a window drawing the probe's speed). Throws
// RunFailure for the inputs.
Probe OutageRun(const InputState &in, double outage, double within);

// The search on the inputs (T1 as typed; T2 and Tmax are the probes' own). Throws RunFailure
// (Input) for the inputs, or when the longest probe would take more than StepBudget steps,
// RunFailure (MotorEquations) when a probe overflows, and AnalysisStopped. Progress: probes made
// of the most the search can need.
SelfStart SearchSelfStart(const InputState &in, const SelfStartSettings &settings,
                          const AnalysisControl &control = {});

// The bisection itself, for any study that can run a probe of an outage: `search` holds T1,
// within, maxOutage and h; `checkFirst` may refuse the search after the probe without outage.
SelfStart BracketOutage(SelfStart search, const SelfStartSettings &settings,
                        const std::function<OutageProbe(double outage)> &run,
                        const std::function<void(const OutageProbe &)> &checkFirst,
                        const AnalysisControl &control);
