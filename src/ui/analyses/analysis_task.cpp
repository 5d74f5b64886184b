/*
 * Runs one piece of work on a std::thread of its own and hands its end back to this object's
 * thread. Run records how the work ended in ended_ and then queues Deliver, which joins the
 * thread, settles outcome_ and emits Finished. Progress crosses threads under progressMutex_, and
 * the stop request goes through the atomic stop_.
 */
#include "analyses/analysis_task.h"

#include <QMetaObject>

#include <exception>

AnalysisTask::AnalysisTask(Work work, QObject *parent) : QObject(parent), work_(std::move(work)) {}

AnalysisTask::~AnalysisTask() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void AnalysisTask::Start() {
    started_ = true;
    thread_ = std::thread([this] { Run(); });
}

void AnalysisTask::Stop() {
    stop_ = true;
}

AnalysisProgress AnalysisTask::Progress() const {
    const std::lock_guard lock(progressMutex_);
    return progress_;
}

void AnalysisTask::Run() {
    AnalysisControl control;
    control.stopRequested = [this] { return stop_.load(); };
    control.progress = [this](const AnalysisProgress &p) {
        const std::lock_guard lock(progressMutex_);
        progress_ = p;
    };
    try {
        work_(control);
        ended_ = Outcome::Done;
    } catch (const AnalysisStopped &) {
        ended_ = Outcome::Stopped;
    } catch (const std::exception &failure) {
        ended_ = Outcome::Failed;
        failure_ = QString::fromUtf8(failure.what());
    } catch (...) {
        ended_ = Outcome::Failed;
    }
    QMetaObject::invokeMethod(this, &AnalysisTask::Deliver, Qt::QueuedConnection);
}

void AnalysisTask::Wait() {
    if (thread_.joinable())
        thread_.join();
    Deliver();
}

void AnalysisTask::Deliver() {
    // Wait and the queued call may both reach this, and so may a task that never started; only the
    // first delivery of a started task gets past here.
    if (!started_ || outcome_ != Outcome::Running)
        return;
    // Posting its end was the thread's last act, so this waits for nothing.
    if (thread_.joinable())
        thread_.join();
    // A stop asked for after the work had finished still makes the outcome Stopped, so Stop()
    // drops even a completed result.
    outcome_ = stop_ ? Outcome::Stopped : ended_;
    emit Finished();
}
