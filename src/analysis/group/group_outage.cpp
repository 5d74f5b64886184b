/*
 * Runs a group's self-start search, then reruns the two probes on either side of the critical
 * outage with sampling to get every member's speed over time. From those reruns it picks the
 * limiting group. The first that fails at the failing outage wins; otherwise it is the one that
 * recovers last at the recovering outage. That group's speed before the outage and its speed curve
 * are copied into each probe of the result.
 */
#include "group/group_outage.h"

#include "pictures/group_picture.h"

namespace {

// The probe is matched by exact equality of outage. When none matches, or no outage is given, the
// result is null and that side is not rerun.
const OutageProbe *ProbeOf(const SelfStart &search, const std::optional<double> &outage) {
    if (!outage)
        return nullptr;
    for (const OutageProbe &probe : search.probes)
        if (probe.outage == *outage)
            return &probe;
    return nullptr;
}

// The probe run again with its samples: every member's outcome and speed over time.
struct ProbeRun {
    GroupOutcome outcome;
    std::vector<ChartSeries> speeds;
};

// The study is copied and only its times change. Example: T1 1, outage 0.3 and within 5 give T2
// 1.3 and Tmax 6.3.
ProbeRun RunProbe(const GroupStudy &study, double outage, double within,
                  const AnalysisControl &control) {
    GroupStudy probed = study;
    probed.group.run.T2 = probed.group.run.T1 + outage;
    probed.group.run.Tmax = probed.group.run.T2 + within;
    GroupPictureSamples samples(probed.group.run.Tmax, probed.group.run.h,
                                probed.group.members.size());
    ProbeRun run;
    run.outcome = RunGroupStudy(
        probed, [&](const GroupSample &s) { samples.Add(s); }, false, control, within);
    run.speeds = samples.Speeds();
    return run;
}

// Only judged members count, and the lowest index among those that did not recover wins.
std::optional<std::size_t> FirstFailing(const GroupOutcome &o) {
    for (std::size_t k = 0; k < o.members.size(); ++k)
        if (o.members[k].Judged() && !o.members[k].recovered)
            return k;
    return std::nullopt;
}

// Members with no recovery time are skipped. On equal times the earlier member stays.
std::optional<std::size_t> LastRecovering(const GroupOutcome &o) {
    std::optional<std::size_t> last;
    for (std::size_t k = 0; k < o.members.size(); ++k)
        if (o.members[k].recoveryTime &&
            (!last || *o.members[k].recoveryTime > *o.members[*last].recoveryTime))
            last = k;
    return last;
}

} // namespace

GroupOutageResult SearchGroupSelfStartWithCurves(const GroupStudy &study,
                                                 const SelfStartSettings &settings,
                                                 const AnalysisControl &control) {
    GroupOutageResult out;
    SelfStartResult &r = out.result;
    r.search = SearchGroupSelfStart(study, settings, control);
    const OutageProbe *recovering = ProbeOf(r.search, r.search.critical_outage);
    const OutageProbe *failing = ProbeOf(r.search, r.search.first_failing_outage);
    std::optional<ProbeRun> recoveringRun, failingRun;
    // The probes' curves are run again after the search: stoppable, but the progress stays the
    // search's count of probes.
    const AnalysisControl stopOnly{control.stopRequested, {}};
    // The failing probe runs first, because a group found there takes precedence over the
    // recovering probe's.
    if (failing) {
        failingRun = RunProbe(study, failing->outage, settings.within, stopOnly);
        out.limiting = FirstFailing(failingRun->outcome);
    }
    if (recovering) {
        recoveringRun = RunProbe(study, recovering->outage, settings.within, stopOnly);
        if (!out.limiting)
            out.limiting = LastRecovering(recoveringRun->outcome);
    }
    // With no limiting group the result carries only the search.
    if (!out.limiting)
        return out;
    // The same index selects the member in both reruns, so both curves belong to one group.
    const std::size_t k = *out.limiting;
    if (recoveringRun) {
        r.recovering = *recovering;
        r.recovering->speedBefore = recoveringRun->outcome.members[k].speedBefore;
        r.recoveringSpeed = recoveringRun->speeds[k];
    }
    if (failingRun) {
        r.failing = *failing;
        r.failing->speedBefore = failingRun->outcome.members[k].speedBefore;
        r.failingSpeed = failingRun->speeds[k];
    }
    return out;
}
