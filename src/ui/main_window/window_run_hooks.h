// The window steps of a run, done on Form1 and its graph and table windows. One object per
// press of РАСЧЕТ; it also keeps what Form1 must put right when the run fails.
#pragma once

#include "run_calculation.h"

#include <QString>

#include <memory>

class Form1;
class QProgressDialog;

// A run whose step count, estimated as Tmax / h + 1 before it starts, exceeds this shows a
// progress dialog that can stop it; shorter runs keep the window as it was, waiting.
inline constexpr double LongRunSteps = 20'000'000;
bool IsLongRun(double Tmax, double h);

class WindowRunHooks : public RunHooks {
public:
    explicit WindowRunHooks(Form1 &form);
    ~WindowRunHooks() override;

    void ClearTimingBox() override;
    void ClearTable() override;
    void CloseWindows() override;
    void BeginWaiting() override;
    void SetCaption(std::string_view caption) override;
    void ShowGraph() override;
    void AppendTiming(std::string_view text) override;
    void DispatchPendingEvents() override;
    void SetTableText(std::string_view text) override;
    void ShowTable() override;
    void EndWaiting() override;
    void AllowPrinting() override;
    void ResultsPending(std::string_view temporary) override;
    ProgressCallback Progress(double Tmax, double h) override;
    StepObserver *StepWatcher() override;

    // Form1's caption before the run set its own.
    const QString &CaptionBefore() const { return captionBefore_; }
    // Takes the progress dialog of a long run away, also one that has not shown itself yet.
    void CloseProgress();

private:
    Form1 &form_;
    QString captionBefore_;
    std::unique_ptr<QProgressDialog> progress_;
};
