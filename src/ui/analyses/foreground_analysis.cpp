/*
 * Runs one analysis at a time on an AnalysisTask while a window-modal progress dialog, refreshed
 * by a timer, shows its text and share. Start builds the dialog and the task and connects the
 * dialog's cancel button to the task's Stop. Every 100 ms the timer copies the task's progress
 * into the dialog. Finished removes the dialog, hands the ended task to the caller's callback and
 * deletes the task later.
 */
#include "analyses/foreground_analysis.h"

#include "inputs/window_captions.h"
#include "shared/qt_text.h"
#include "shared/twips.h"

#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The dialog's range is 0 to 1000: a share of 0.25 becomes the value 250.
constexpr int ProgressSteps = 1000;
constexpr int ProgressRefresh = 100; // ms
// Wide enough for the longest progress text on one line.
constexpr int DialogWidthTwips = 6000;

} // namespace

ForegroundAnalysis::ForegroundAnalysis(QWidget *window)
    : window_(window), timer_(new QTimer(this)) {
    timer_->setInterval(ProgressRefresh);
    connect(timer_, &QTimer::timeout, this, &ForegroundAnalysis::ShowProgress);
}

ForegroundAnalysis::~ForegroundAnalysis() = default;

bool ForegroundAnalysis::Start(AnalysisTask::Work work, Describe describe, Ended ended) {
    // While a task exists Start is refused, so the running task's callbacks are never replaced.
    if (task_)
        return false;
    describe_ = std::move(describe);
    ended_ = std::move(ended);
    dialog_ = std::make_unique<QProgressDialog>(describe_({}), Q(captions::ProgressCancel), 0,
                                                ProgressSteps, window_);
    dialog_->setWindowTitle(Q(captions::ProgramTitle));
    dialog_->setMinimumWidth(TwipScale(window_).X(DialogWidthTwips));
    dialog_->setWindowModality(Qt::WindowModal);
    // Without auto reset and auto close the dialog stays up even at its maximum, until Finished
    // hides it.
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(delay_);
    dialog_->setValue(0);
    task_ = std::make_unique<AnalysisTask>(std::move(work));
    connect(task_.get(), &AnalysisTask::Finished, this, &ForegroundAnalysis::Finished);
    connect(dialog_.get(), &QProgressDialog::canceled, task_.get(), &AnalysisTask::Stop);
    task_->Start();
    timer_->start();
    if (delay_ == 0)
        dialog_->show();
    return true;
}

void ForegroundAnalysis::ShowProgress() {
    if (!task_ || !dialog_)
        return;
    const AnalysisProgress p = task_->Progress();
    // A total of 0 gives 0, and 300 done of 200 clamps to 1, which is the full 1000.
    const double share = p.total > 0 ? std::clamp(p.done / p.total, 0.0, 1.0) : 0;
    dialog_->setLabelText(describe_(p));
    dialog_->setValue(static_cast<int>(std::floor(share * ProgressSteps)));
}

void ForegroundAnalysis::Wait() {
    if (task_)
        task_->Wait();
}

void ForegroundAnalysis::Finished() {
    timer_->stop();
    dialog_->hide();
    dialog_.reset();
    // Task and callback are moved out before the call, so Busy is already false and the callback
    // may Start again.
    std::unique_ptr<AnalysisTask> ended = std::move(task_);
    const Ended tell = std::move(ended_);
    tell(*ended);
    // Finished is still being emitted by the task: it goes once the emission is over.
    ended.release()->deleteLater();
}
