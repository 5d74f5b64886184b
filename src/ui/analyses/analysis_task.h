// An analysis on a thread of its own, so the windows stay responsive and repaint while it
// works: the work gets an AnalysisControl that it polls for a stop and tells its progress, and
// Finished comes back on the window's thread once it is done. Stop() drops the result, whatever
// the work had got to: a stopped analysis never shows or writes anything.
#pragma once

#include "studies/analysis_control.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

class AnalysisTask : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(const AnalysisControl &control)>;
    enum class Outcome { Running, Done, Stopped, Failed };

    explicit AnalysisTask(Work work, QObject *parent = nullptr);
    // Stops the work and waits for its thread, which polls for a stop every few thousand steps.
    ~AnalysisTask() override;
    AnalysisTask(const AnalysisTask &) = delete;
    AnalysisTask &operator=(const AnalysisTask &) = delete;

    void Start();
    // Asks the work to stop; the outcome is Stopped from now on.
    void Stop();
    bool StopRequested() const { return stop_.load(); }
    // The progress the work reported last.
    AnalysisProgress Progress() const;
    // Waits for the thread and delivers Finished now, if it has not come yet: for tests, which
    // must not depend on the event loop's timing.
    void Wait();

    // Running until Finished; then how the work ended, and for a failure its message.
    Outcome Result() const { return outcome_; }
    const QString &Failure() const { return failure_; }

signals:
    // The work has ended (done, stopped or failed); emitted once, on this object's thread.
    void Finished();

private:
    void Run();
    void Deliver();

    Work work_;
    std::atomic<bool> stop_{false};
    mutable std::mutex progressMutex_;
    AnalysisProgress progress_;
    std::thread thread_;
    bool started_ = false;
    // Written by the thread before it posts its end; read on this object's thread after it.
    Outcome ended_ = Outcome::Running;
    QString failure_;
    Outcome outcome_ = Outcome::Running;
};
