/*
 * Judges whether a run's step is fine enough by comparing it with a run at twice its step divisor.
 * FindInterruptionOnGrid locates where the supply interruption falls on the checked run's time
 * grid, and FinerProbe shifts T1 and T2 of every finer run so that it switches off over that same
 * span. CompareSteps runs the coarser run on its own thread, which sends batches of samples
 * through a channel, while the finer run on the calling thread takes them and compares every
 * second step. RefineStep doubles N stage by stage until two runs agree or a limit is reached, and
 * CheckStep supplies it with closures that build and compare the runs.
 */
#include "studies/step_check.h"

#include "analyses/analysis_messages.h"
#include "conversions.h"
#include "motor_equations.h"
#include "pictures/sample_channel.h"
#include "rk4_stepper.h"
#include "run_failure.h"
#include "step_quantities.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <thread>
#include <utility>

namespace {

// A system of no components: the stepper then only advances the time, exactly as in a run.
struct TimeOnly {
    // Leaves the state untouched, so only the stepper's time moves.
    void operator()(double, const StateVector &, StateVector &) {}
};

struct Sample {
    double t, speed, Me, Is;
};

using Channel = SampleChannel<Sample>;

Sample SampleOf(const Probe &probe, const StepView &step) {
    // One sample per step: its time, the speed, the torque, and the stator current's amplitude.
    return {step.t, StepSpeed(probe.cs, step.Y), step.Me, StatorCurrentAmplitude(probe.p, step.Y)};
}

// The coarser run: each step's sample into the channel, and the quantities' ranges.
class CoarseSender : public StepObserver {
public:
    CoarseSender(const Probe &probe, Channel &channel) : probe_(probe), channel_(channel) {
        batch_.reserve(Channel::BatchSize);
    }
    bool OnStep(const StepView &step) override {
        const Sample s = SampleOf(probe_, step);
        // The ranges take in every step of the coarser run, including steps that are never
        // compared.
        speed.Add(s.speed);
        Me.Add(s.Me);
        Is.Add(s.Is);
        batch_.push_back(s);
        // Keeps running while the batch fills; once it is full, the run continues only if the
        // channel took it.
        return batch_.size() < Channel::BatchSize || Flush();
    }
    bool Flush() {
        // An empty batch sends nothing and counts as taken.
        if (batch_.empty())
            return true;
        const bool taken = channel_.Send(std::move(batch_));
        // A moved-from vector is valid but unspecified, so it is cleared before reuse.
        batch_.clear();
        batch_.reserve(Channel::BatchSize);
        return taken;
    }
    Extent speed, Me, Is;

private:
    const Probe &probe_;
    Channel &channel_;
    std::vector<Sample> batch_;
};

void Compare(double coarse, double fine, double t, QuantityDifference &d) {
    const double difference = std::abs(coarse - fine);
    // The strict comparison keeps the time of the first occurrence when the maximum repeats.
    if (difference > d.max) {
        d.max = difference;
        d.t = t;
    }
}

// The finer run: its every second step against the coarser run's next sample.
class FineComparer : public StepObserver {
public:
    FineComparer(const Probe &probe, Channel &channel) : probe_(probe), channel_(channel) {}
    bool OnStep(const StepView &step) override {
        // Fine step 2k ends where coarse step k does; e.g. fine steps 2 and 4 meet coarse samples
        // 1 and 2.
        if (++steps_ % 2 != 0)
            return true;
        // Takes the next batch only once the current one is used up.
        if (next_ == batch_.size()) {
            if (!channel_.Receive(batch_))
                return false; // the coarser run has ended: no partner for this step
            next_ = 0;
        }
        const Sample &coarse = batch_[next_++];
        ++result.compared;
        const Sample fine = SampleOf(probe_, step);
        Compare(coarse.speed, fine.speed, coarse.t, result.speed);
        Compare(coarse.Me, fine.Me, coarse.t, result.Me);
        Compare(coarse.Is, fine.Is, coarse.t, result.Is);
        return true;
    }
    // Takes what the coarser run still sends, until it ends.
    void Drain() {
        while (channel_.Receive(batch_)) {
        }
    }
    StepComparison result;

private:
    const Probe &probe_;
    Channel &channel_;
    std::vector<Sample> batch_;
    std::size_t next_ = 0;
    long steps_ = 0;
};

} // namespace

std::optional<InterruptionOnGrid> FindInterruptionOnGrid(const ParameterSet &p) {
    TimeOnly clock;
    // A stepper of no components, advancing time exactly as the run's stepper does.
    Rk4Stepper stepper(0);
    StateVector Y{};
    std::optional<InterruptionOnGrid> found;
    double t = 0;
    while (!(t > p.Tmax)) { // the run's own end test
        const double start = t;
        if (start > p.T2)
            break; // time only grows: no later step starts within the interruption
        // Time advances through the stepper rather than by t += h, so it rounds exactly as in the
        // run.
        stepper.DoStep(clock, Y, t, p.h);
        // Tested on the step's start, as the run tests it.
        if (Interrupted(start, p)) {
            // Example: h = 1, T1 = 2.5, T2 = 4.2: the steps starting at 3 and 4 are interrupted,
            // giving start 3 and end 5.
            if (!found)
                found = InterruptionOnGrid{start, t};
            found->end = t;
        }
    }
    return found;
}

Probe FinerProbe(const InputState &in, int finerN,
                 const std::optional<InterruptionOnGrid> &interruption, double delta) {
    Probe probe = ReadProbe(in);
    SetStepDivisor(probe.p, finerN);
    // The start is prepared from the inputs' own times, before T1 and T2 are shifted below.
    probe.start = PrepareRun(in, probe.p);
    if (interruption) {
        // Example: coarse span [3, 5), finer h 0.5, delta 0.125: T1 = 2.875 and T2 = 4.875
        // interrupt the steps starting at 3, 3.5, 4 and 4.5, but not the one at 5, and a start
        // rounded a hair below 3 still counts.
        probe.p.T1 = interruption->start - delta;
        probe.p.T2 = interruption->end - delta;
    } else {
        // An empty window, since no time can be at least infinity and at most minus infinity.
        probe.p.T1 = std::numeric_limits<double>::infinity(); // T1 > T2: never interrupted
        probe.p.T2 = -std::numeric_limits<double>::infinity();
    }
    return probe;
}

StepComparison CompareSteps(const Probe &coarse, const Probe &fine, const AnalysisControl &control,
                            int stage) {
    // The channel and both observers are declared before the thread, so they outlive it.
    Channel channel;
    CoarseSender sender(coarse, channel);
    FineComparer comparer(fine, channel);
    {
        std::thread coarseRun([&] {
            try {
                RunProbe(coarse, sender, control);
                // Sends the last partial batch before finishing, or its samples would be lost.
                sender.Flush();
                channel.Finish();
            } catch (...) {
                // A failure of the coarser run travels through the channel and is rethrown on this
                // thread below.
                channel.Finish(std::current_exception());
            }
        });
        const ProducerEnd end(channel, coarseRun);
        // Progress follows the finer run, the longer of the two.
        RunProbe(fine, comparer, control, [&](double t) {
            control.Report({t, fine.p.Tmax, stage});
        });
        // The coarser run's last step may have no partner; its range counts all the same.
        comparer.Drain();
    }
    // Read only after the inner block has closed.
    if (channel.Failure())
        std::rethrow_exception(channel.Failure());
    StepComparison c = comparer.result;
    // The ranges come from the sender, which saw every coarse step.
    c.speed.range = sender.speed.Range();
    c.Me.range = sender.Me.Range();
    c.Is.range = sender.Is.Range();
    return c;
}

void RefineStep(StepCheck &check, const InputState &in, const StepRefinement &runs) {
    // coarseN starts at the checked N and doubles each stage, as finerN does.
    for (int stage = 0, coarseN = check.N;; ++stage, coarseN *= 2) {
        // Computed as long so the doubling cannot overflow before it is compared with LargestN;
        // e.g. N 20000 gives 40000, above the limit.
        const long finerN = 2L * coarseN;
        if (finerN > LargestN) {
            // At stage 0 the limit refuses the check itself; later it only ends the halving.
            if (stage == 0)
                throw RunFailure(FailureKind::Input,
                                 messages::analysis::FinerNTooLarge(in.Text2, int(finerN)), {"N"});
            check.end = RefinementEnd::NLimit;
            break;
        }
        // The finest step of this comparison is the finer run's; a quarter of it keeps both
        // grids' switching steps within the checked run's span.
        const double finestStep = check.h / double(finerN / check.N);
        const double delta = finestStep / 4;
        const double steps = runs.steps(int(finerN));
        if (steps > StepBudget) {
            if (stage == 0)
                throw RunFailure(FailureKind::Input,
                                 messages::analysis::FinerStepBudgetExceeded(
                                     StepCountText(steps), in.Text1[13], in.Text2, int(finerN)),
                                 {"Tmax", "N"});
            check.end = RefinementEnd::StepBudget;
            break;
        }
        const StepComparison c = runs.compare(coarseN, int(finerN), delta, stage);
        // No step compared, no difference measured: a verdict would rest on nothing.
        if (c.compared == 0)
            throw RunFailure(FailureKind::Input,
                             messages::analysis::NothingToCheck(in.Text1[13], in.Text2));
        check.comparisons.push_back(c);
        // The comparison carries no N of its own; both are stamped here.
        check.comparisons.back().N = coarseN;
        check.comparisons.back().finerN = int(finerN);
        if (c.Passes()) {
            // The coarser of the two agreeing runs is the one recommended.
            check.recommendedN = coarseN;
            check.end = RefinementEnd::Agreed;
            break;
        }
    }
    check.sufficient = !check.comparisons.empty() && check.comparisons.front().Passes();
}

StepCheck CheckStep(const InputState &in, const AnalysisControl &control) {
    StepCheck check;
    const Probe checked = ReadProbe(in);
    // Refuses a checked run above the step budget before any run starts.
    CheckStepBudget(checked.p, in);
    check.N = checked.p.N;
    check.h = checked.p.h;
    check.T1 = checked.p.T1;
    check.T2 = checked.p.T2;
    // Found once on the checked run's grid; every finer probe aligns to it.
    check.interruption = FindInterruptionOnGrid(checked.p);
    StepRefinement runs;
    runs.steps = [&](int finerN) {
        // Counted with a delta of 0, since delta moves only T1 and T2.
        return StepCount(FinerProbe(in, finerN, check.interruption, 0).p);
    };
    runs.compare = [&](int coarseN, int finerN, double delta, int stage) {
        const Probe fine = FinerProbe(in, finerN, check.interruption, delta);
        // Stage 0 compares the checked run itself, unshifted; later stages rebuild the coarser run
        // at coarseN with the same delta as the finer one.
        return stage == 0 ? CompareSteps(checked, fine, control, stage)
                          : CompareSteps(FinerProbe(in, coarseN, check.interruption, delta), fine,
                                         control, stage);
    };
    RefineStep(check, in, runs);
    return check;
}
