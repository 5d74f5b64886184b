#include "group/group_step_check.h"

#include "pictures/sample_channel.h"
#include "studies/probe.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <thread>

namespace {

// A step's samples, flat: t, then speed, Me and |Is| of each member in turn.
using Channel = SampleChannel<double>;

// The run ends early: its partner has ended or gone.
struct RunLeft {};

std::size_t Stride(const GroupStudy &study) {
    return 1 + 3 * study.group.members.size();
}

// The study at N, switching off over [start - delta, end - delta] when the checked run's
// interruption lands at all, else never.
GroupStudy AtStep(GroupStudy study, int N, const std::optional<InterruptionOnGrid> &interruption,
                  double delta) {
    ParameterSet &run = study.group.run;
    SetStepDivisor(run, N);
    if (interruption) {
        run.T1 = interruption->start - delta;
        run.T2 = interruption->end - delta;
    } else {
        run.T1 = std::numeric_limits<double>::infinity(); // T1 > T2: never interrupted
        run.T2 = -std::numeric_limits<double>::infinity();
    }
    return study;
}

// Per member and quantity (speed, Me, |Is|, in the samples' order): the largest difference and
// the coarser run's range.
struct MemberDifferences {
    explicit MemberDifferences(std::size_t members) : difference(3 * members), extent(3 * members) {}
    std::vector<QuantityDifference> difference;
    std::vector<Extent> extent;
};

void Flatten(const GroupSample &s, std::vector<double> &out) {
    out.push_back(s.t);
    for (std::size_t k = 0; k < s.speed.size(); ++k) {
        out.push_back(s.speed[k]);
        out.push_back(s.Me[k]);
        out.push_back(s.Is[k]);
    }
}

// The coarser run on its thread: every step into the channel, and the ranges.
void SendCoarse(const GroupStudy &coarse, Channel &channel, MemberDifferences &d,
                const AnalysisControl &stopOnly) {
    const std::size_t stride = Stride(coarse);
    std::vector<double> batch;
    const auto flush = [&] {
        if (!batch.empty() && !channel.Send(std::move(batch)))
            throw RunLeft{};
        batch.clear();
    };
    try {
        RunGroupStudy(
            coarse,
            [&](const GroupSample &s) {
                const std::size_t at = batch.size();
                Flatten(s, batch);
                for (std::size_t j = 1; j < stride; ++j)
                    d.extent[j - 1].Add(batch[at + j]);
                if (batch.size() >= Channel::BatchSize * stride)
                    flush();
            },
            false, stopOnly);
        flush();
        channel.Finish();
    } catch (const RunLeft &) {
        channel.Finish();
    } catch (...) {
        channel.Finish(std::current_exception());
    }
}

// The largest share of its range over the members, for quantity q (0 speed, 1 Me, 2 |Is|).
QuantityDifference Worst(const MemberDifferences &d, std::size_t q) {
    QuantityDifference worst;
    double worstShare = -1;
    for (std::size_t i = q; i < d.difference.size(); i += 3) {
        QuantityDifference c = d.difference[i];
        c.range = d.extent[i].Range();
        const double share = c.range > 0 ? c.max / c.range
                                         : (c.max > 0 ? std::numeric_limits<double>::infinity() : 0);
        if (share > worstShare) {
            worst = c;
            worstShare = share;
        }
    }
    return worst;
}

// A member's undervoltage trip cuts its torque and current at once, and with them the bus's
// load, at a step the run itself finds: the two grids may trip it a step apart, a difference in
// every member's torque and current that says nothing of the integration. Where one run has a
// member off and the other on, the torques and currents are held back for up to TripSteps
// steps; they count only if the runs still disagree after that (a trip in one run alone, or far
// apart), and are dropped once the runs agree.
constexpr int TripSteps = 2;
// A member cut off carries no current but rounding's.
constexpr double OffCurrent = 1e-9;

void Note(QuantityDifference &d, double difference, double t) {
    if (difference > d.max) {
        d.max = difference;
        d.t = t;
    }
}

class TripWatch {
public:
    explicit TripWatch(std::size_t members) : held_(3 * members) {}

    // One compared step: the coarse values (speed, Me, |Is| of each member) against the fine.
    void Step(const double *coarse, const GroupSample &fine, double t,
              std::vector<QuantityDifference> &d) {
        const std::size_t members = fine.speed.size();
        bool disagree = false;
        for (std::size_t k = 0; k < members; ++k)
            disagree = disagree || (coarse[3 * k + 2] < OffCurrent) != (fine.Is[k] < OffCurrent);
        if (!disagree)
            disagreeing_ = 0;
        else if (++disagreeing_ > TripSteps)
            Commit(d);
        const bool hold = disagreeing_ > 0 && disagreeing_ <= TripSteps;
        if (!disagree)
            Drop();
        for (std::size_t k = 0; k < members; ++k) {
            Note(d[3 * k], std::abs(coarse[3 * k] - fine.speed[k]), t);
            std::vector<QuantityDifference> &into = hold ? held_ : d;
            Note(into[3 * k + 1], std::abs(coarse[3 * k + 1] - fine.Me[k]), t);
            Note(into[3 * k + 2], std::abs(coarse[3 * k + 2] - fine.Is[k]), t);
        }
    }
    // What is held counts: a disagreement the runs never resolved.
    void Commit(std::vector<QuantityDifference> &d) {
        for (std::size_t i = 0; i < d.size(); ++i)
            Note(d[i], held_[i].max, held_[i].t);
        Drop();
    }

private:
    void Drop() { std::fill(held_.begin(), held_.end(), QuantityDifference{}); }

    int disagreeing_ = 0;
    std::vector<QuantityDifference> held_;
};

StepComparison CompareGroupRuns(const GroupStudy &coarse, const GroupStudy &fine,
                                const AnalysisControl &control, int stage) {
    const std::size_t members = coarse.group.members.size(), stride = Stride(coarse);
    MemberDifferences d(members);
    TripWatch trips(members);
    Channel channel;
    long compared = 0;
    AnalysisControl stopOnly;
    stopOnly.stopRequested = control.stopRequested;
    AnalysisControl fineControl = stopOnly;
    fineControl.progress = [&](const AnalysisProgress &p) {
        control.Report({p.done, p.total, stage});
    };
    {
        std::thread coarseRun([&] { SendCoarse(coarse, channel, d, stopOnly); });
        const ProducerEnd end(channel, coarseRun);
        std::vector<double> batch;
        std::size_t next = 0;
        long steps = 0;
        try {
            RunGroupStudy(
                fine,
                [&](const GroupSample &s) {
                    if (++steps % 2 != 0)
                        return;
                    if (next == batch.size()) {
                        if (!channel.Receive(batch))
                            throw RunLeft{}; // the coarser run has ended: no partner here
                        next = 0;
                    }
                    trips.Step(&batch[next + 1], s, batch[next], d.difference);
                    next += stride;
                    ++compared;
                },
                false, fineControl);
        } catch (const RunLeft &) {
        }
        // The coarser run's last step may have no partner; its range counts all the same.
        while (channel.Receive(batch)) {
        }
    }
    if (channel.Failure())
        std::rethrow_exception(channel.Failure());
    trips.Commit(d.difference); // the runs ended disagreeing
    StepComparison c;
    c.compared = compared;
    c.speed = Worst(d, 0);
    c.Me = Worst(d, 1);
    c.Is = Worst(d, 2);
    return c;
}

} // namespace

StepCheck CheckGroupStep(const GroupStudy &study, const AnalysisControl &control) {
    StepCheck check;
    const ParameterSet &run = study.group.run;
    const double members = double(std::max<std::size_t>(1, study.group.members.size()));
    check.N = run.N;
    check.h = run.h;
    check.T1 = run.T1;
    check.T2 = run.T2;
    check.interruption = FindInterruptionOnGrid(run);
    StepRefinement runs;
    // Each member's equations are a motor's: the work grows with the members.
    runs.steps = [&](int finerN) {
        ParameterSet finer = run;
        SetStepDivisor(finer, finerN);
        return StepCount(finer) * members;
    };
    runs.compare = [&](int coarseN, int finerN, double delta, int stage) {
        const GroupStudy coarse =
            stage == 0 ? study : AtStep(study, coarseN, check.interruption, delta);
        return CompareGroupRuns(coarse, AtStep(study, finerN, check.interruption, delta), control,
                                stage);
    };
    RefineStep(check, study.runFields, runs);
    return check;
}
