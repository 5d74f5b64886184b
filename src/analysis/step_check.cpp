#include "step_check.h"

#include "analysis_messages.h"
#include "conversions.h"
#include "motor_equations.h"
#include "rk4_stepper.h"
#include "run_failure.h"
#include "step_quantities.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace {

// A system of no components: the stepper then only advances the time, exactly as in a run.
struct TimeOnly {
    void operator()(double, const StateVector &, StateVector &) {}
};

struct Sample {
    double t, speed, Me, Is;
};

// The coarser run's samples on their way to the comparison, in batches; at most a few batches
// wait, so the producer never runs far ahead and the memory stays small.
class SampleChannel {
public:
    static constexpr std::size_t BatchSize = 1024;
    static constexpr std::size_t MaxWaiting = 8;

    // False when the reader has given up: the producer stops then.
    bool Send(std::vector<Sample> batch) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return abandoned_ || waiting_.size() < MaxWaiting; });
        if (abandoned_)
            return false;
        waiting_.push_back(std::move(batch));
        changed_.notify_all();
        return true;
    }
    // No more samples; with the producer's failure, if it failed.
    void Finish(std::exception_ptr failure = nullptr) {
        std::lock_guard lock(mutex_);
        finished_ = true;
        failure_ = failure;
        changed_.notify_all();
    }
    // False when the producer has finished and every batch is taken.
    bool Receive(std::vector<Sample> &batch) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return finished_ || !waiting_.empty(); });
        if (waiting_.empty())
            return false;
        batch = std::move(waiting_.front());
        waiting_.pop_front();
        changed_.notify_all();
        return true;
    }
    void Abandon() {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
        waiting_.clear();
        changed_.notify_all();
    }
    // Read once the producer's thread has ended.
    std::exception_ptr Failure() const { return failure_; }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<Sample>> waiting_;
    bool finished_ = false, abandoned_ = false;
    std::exception_ptr failure_;
};

Sample SampleOf(const Probe &probe, const StepView &step) {
    return {step.t, StepSpeed(probe.cs, step.Y), step.Me, StatorCurrentAmplitude(probe.p, step.Y)};
}

struct Extent {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void Add(double v) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    double Range() const { return high >= low ? high - low : 0; }
};

// The coarser run: each step's sample into the channel, and the quantities' ranges.
class CoarseSender : public StepObserver {
public:
    CoarseSender(const Probe &probe, SampleChannel &channel) : probe_(probe), channel_(channel) {
        batch_.reserve(SampleChannel::BatchSize);
    }
    bool OnStep(const StepView &step) override {
        const Sample s = SampleOf(probe_, step);
        speed.Add(s.speed);
        Me.Add(s.Me);
        Is.Add(s.Is);
        batch_.push_back(s);
        return batch_.size() < SampleChannel::BatchSize || Flush();
    }
    bool Flush() {
        if (batch_.empty())
            return true;
        const bool taken = channel_.Send(std::move(batch_));
        batch_.clear();
        batch_.reserve(SampleChannel::BatchSize);
        return taken;
    }
    Extent speed, Me, Is;

private:
    const Probe &probe_;
    SampleChannel &channel_;
    std::vector<Sample> batch_;
};

void Compare(double coarse, double fine, double t, QuantityDifference &d) {
    const double difference = std::abs(coarse - fine);
    if (difference > d.max) {
        d.max = difference;
        d.t = t;
    }
}

// The finer run: its every second step against the coarser run's next sample.
class FineComparer : public StepObserver {
public:
    FineComparer(const Probe &probe, SampleChannel &channel) : probe_(probe), channel_(channel) {}
    bool OnStep(const StepView &step) override {
        if (++steps_ % 2 != 0)
            return true;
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
    SampleChannel &channel_;
    std::vector<Sample> batch_;
    std::size_t next_ = 0;
    long steps_ = 0;
};

// Ends the coarser run's thread however the comparison leaves: a run that failed or was
// stopped must not leave the other one waiting.
class ThreadEnd {
public:
    ThreadEnd(SampleChannel &channel, std::thread &thread) : channel_(channel), thread_(thread) {}
    ~ThreadEnd() {
        channel_.Abandon();
        thread_.join();
    }
    ThreadEnd(const ThreadEnd &) = delete;
    ThreadEnd &operator=(const ThreadEnd &) = delete;

private:
    SampleChannel &channel_;
    std::thread &thread_;
};

} // namespace

std::optional<InterruptionOnGrid> FindInterruptionOnGrid(const ParameterSet &p) {
    TimeOnly clock;
    Rk4Stepper stepper(0);
    StateVector Y{};
    std::optional<InterruptionOnGrid> found;
    double t = 0;
    while (!(t > p.Tmax)) { // the run's own end test
        const double start = t;
        if (start > p.T2)
            break; // time only grows: no later step starts within the interruption
        stepper.DoStep(clock, Y, t, p.h);
        if (Interrupted(start, p)) {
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
    probe.start = PrepareRun(in, probe.p);
    if (interruption) {
        probe.p.T1 = interruption->start - delta;
        probe.p.T2 = interruption->end - delta;
    } else {
        probe.p.T1 = std::numeric_limits<double>::infinity(); // T1 > T2: never interrupted
        probe.p.T2 = -std::numeric_limits<double>::infinity();
    }
    return probe;
}

StepComparison CompareSteps(const Probe &coarse, const Probe &fine, const AnalysisControl &control,
                            int stage) {
    SampleChannel channel;
    CoarseSender sender(coarse, channel);
    FineComparer comparer(fine, channel);
    {
        std::thread coarseRun([&] {
            try {
                RunProbe(coarse, sender, control);
                sender.Flush();
                channel.Finish();
            } catch (...) {
                channel.Finish(std::current_exception());
            }
        });
        const ThreadEnd end(channel, coarseRun);
        RunProbe(fine, comparer, control, [&](double t) {
            control.Report({t, fine.p.Tmax, stage});
        });
        // The coarser run's last step may have no partner; its range counts all the same.
        comparer.Drain();
    }
    if (channel.Failure())
        std::rethrow_exception(channel.Failure());
    StepComparison c = comparer.result;
    c.speed.range = sender.speed.Range();
    c.Me.range = sender.Me.Range();
    c.Is.range = sender.Is.Range();
    return c;
}

StepCheck CheckStep(const InputState &in, const AnalysisControl &control) {
    StepCheck check;
    const Probe checked = ReadProbe(in);
    CheckStepBudget(checked.p, in);
    check.N = checked.p.N;
    check.h = checked.p.h;
    check.T1 = checked.p.T1;
    check.T2 = checked.p.T2;
    check.interruption = FindInterruptionOnGrid(checked.p);

    for (int stage = 0, coarseN = check.N;; ++stage, coarseN *= 2) {
        const long finerN = 2L * coarseN;
        if (finerN > LargestN) {
            if (stage == 0)
                throw RunFailure(FailureKind::Input,
                                 messages::analysis::FinerNTooLarge(in.Text2, int(finerN)), {"N"});
            check.end = RefinementEnd::NLimit;
            break;
        }
        // The finest step of this comparison is the finer run's; a quarter of it keeps both
        // grids' switching steps within the checked run's span.
        const double finestStep = checked.p.h / double(finerN / check.N);
        const double delta = finestStep / 4;
        const Probe fine = FinerProbe(in, int(finerN), check.interruption, delta);
        if (StepCount(fine.p) > StepBudget) {
            if (stage == 0)
                throw RunFailure(
                    FailureKind::Input,
                    messages::analysis::FinerStepBudgetExceeded(
                        StepCountText(StepCount(fine.p)), in.Text1[13], in.Text2, int(finerN)),
                    {"Tmax", "N"});
            check.end = RefinementEnd::StepBudget;
            break;
        }
        const StepComparison c =
            stage == 0 ? CompareSteps(checked, fine, control, stage)
                       : CompareSteps(FinerProbe(in, coarseN, check.interruption, delta), fine,
                                      control, stage);
        // No step compared, no difference measured: a verdict would rest on nothing.
        if (c.compared == 0)
            throw RunFailure(FailureKind::Input,
                             messages::analysis::NothingToCheck(in.Text1[13], in.Text2));
        check.comparisons.push_back(c);
        check.comparisons.back().N = coarseN;
        check.comparisons.back().finerN = int(finerN);
        if (c.Passes()) {
            check.recommendedN = coarseN;
            check.end = RefinementEnd::Agreed;
            break;
        }
    }
    check.sufficient = !check.comparisons.empty() && check.comparisons.front().Passes();
    return check;
}
