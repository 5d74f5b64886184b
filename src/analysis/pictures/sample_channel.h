// The coarser run's samples on their way to the step check's comparison, in batches, from the
// thread that runs it to the one that compares; at most a few batches wait, so the producer
// never runs far ahead and the memory stays small.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

template <class Sample> class SampleChannel {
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

// Ends the producer's thread however the comparison leaves: a run that failed or was stopped
// must not leave the other one waiting.
template <class Sample> class ProducerEnd {
public:
    ProducerEnd(SampleChannel<Sample> &channel, std::thread &thread)
        : channel_(channel), thread_(thread) {}
    ~ProducerEnd() {
        channel_.Abandon();
        thread_.join();
    }
    ProducerEnd(const ProducerEnd &) = delete;
    ProducerEnd &operator=(const ProducerEnd &) = delete;

private:
    SampleChannel<Sample> &channel_;
    std::thread &thread_;
};

// The range a quantity of the compared runs spans: the differences are judged against it.
struct Extent {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void Add(double v) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    double Range() const { return high >= low ? high - low : 0; }
};
