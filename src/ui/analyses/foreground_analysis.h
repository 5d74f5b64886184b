// The analysis the user started from the menu: one at a time, on a thread of its own, with a
// progress dialog whose "Прервать" stops it once it has taken longer than a second. The main
// window repaints all the while; a stopped analysis shows and writes nothing.
#pragma once

#include "analyses/analysis_task.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;
class QTimer;
class QWidget;

class ForegroundAnalysis : public QObject {
    Q_OBJECT
public:
    // The dialog's text for the progress reported.
    using Describe = std::function<QString(const AnalysisProgress &)>;
    // Told of the ended task, done, stopped or failed, on the window's thread.
    using Ended = std::function<void(const AnalysisTask &)>;

    explicit ForegroundAnalysis(QWidget *window);
    ~ForegroundAnalysis() override;

    bool Busy() const { return task_ != nullptr; }
    // Starts the work unless one is under way; false when one is.
    bool Start(AnalysisTask::Work work, Describe describe, Ended ended);

    // The progress dialog of the analysis under way (hidden until the delay has passed), and
    // the delay: a second, 0 in tests that press its button.
    QProgressDialog *Dialog() const { return dialog_.get(); }
    void SetDialogDelay(int milliseconds) { delay_ = milliseconds; }
    // Waits for the analysis under way and tells its end now: for tests.
    void Wait();

private:
    void ShowProgress();
    void Finished();

    QWidget *window_;
    std::unique_ptr<AnalysisTask> task_;
    std::unique_ptr<QProgressDialog> dialog_;
    QTimer *timer_;
    Describe describe_;
    Ended ended_;
    int delay_ = 1000;
};
