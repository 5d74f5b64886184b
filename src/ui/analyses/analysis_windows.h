// The analyses as the main window offers them: the four entries of its Анализ menu and the step
// verdict after every run. Each analysis works on a copy of the inputs as they stand, off the
// window's thread (ForegroundAnalysis); its window comes up when it has its answer, in place of
// the one the same analysis showed before. A failure is told in a message box, as a run's is;
// a stopped analysis changes nothing.
#pragma once

#include "analyses/foreground_analysis.h"
#include "analyses/step_verdict.h"

#include <QObject>

#include <functional>
#include <memory>

class CharacteristicWindow;
class ChartWindow;
class Form1;
class GroupWindow;
class MenuDialogs;
class SelfStartWindow;
class StepCheckWindow;
class SweepWindow;
struct SelfStartSettings;
struct StepCheckResult;
struct SweepSettings;

class AnalysisWindows : public QObject {
    Q_OBJECT
public:
    AnalysisWindows(Form1 &form, QWidget *window, std::function<MenuDialogs &()> dialogs);
    ~AnalysisWindows() override;

    // The menu's entries; each does nothing while a run or another analysis is under way.
    void CheckStep();
    void Characteristic();
    void SelfStart();
    void Sweep();
    // The motor group's window: made at its first call, shown and raised at each.
    void Group();
    // The step-check window of the verdict the status bar shows.
    void OpenVerdict();
    // The main window's inputs may have changed: each window says whether its answer is still
    // theirs.
    void InputsChanged();

    StepVerdict &Verdict() { return verdict_; }
    ForegroundAnalysis &Foreground() { return foreground_; }
    // The windows of the latest analyses; null before the first of each kind.
    StepCheckWindow *StepCheckShown() const { return stepCheck_.get(); }
    CharacteristicWindow *CharacteristicShown() const { return characteristic_.get(); }
    SelfStartWindow *SelfStartShown() const { return selfStart_.get(); }
    SweepWindow *SweepShown() const { return sweep_.get(); }
    GroupWindow *GroupShown() const { return group_.get(); }

private:
    bool CanStart() const;
    void Start(AnalysisTask::Work work, ForegroundAnalysis::Describe describe,
               std::function<void()> show);
    void ShowStepCheck(const StepCheckResult &result, const InputState &in);
    void StartSelfStart(const SelfStartSettings &settings);
    void StartSweep(const SweepSettings &settings);
    template <class Window>
    void Present(std::unique_ptr<Window> &slot, Window *window, const InputState &in,
                 std::function<void()> recompute);
    void Fail(const QString &text);

    Form1 &form_;
    QWidget *window_;
    std::function<MenuDialogs &()> dialogs_;
    ForegroundAnalysis foreground_;
    StepVerdict verdict_;
    std::unique_ptr<StepCheckWindow> stepCheck_;
    std::unique_ptr<CharacteristicWindow> characteristic_;
    std::unique_ptr<SelfStartWindow> selfStart_;
    std::unique_ptr<SweepWindow> sweep_;
    std::unique_ptr<GroupWindow> group_;
};
