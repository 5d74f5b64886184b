// The step check after every run: on a thread of its own, for runs of at most VerdictSteps
// steps, its verdict then in the main window's status bar, where a click opens the step-check
// window: "Шаг достаточен", or the quantity that differs most for its range, its largest
// difference in per unit and the N to use. A new run stops a check still under way; the end
// of the program never waits for one.
#pragma once

#include "analyses/analysis_task.h"
#include "calculation_state.h"
#include "studies/step_check.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

inline constexpr double VerdictSteps = 2e6;

// The verdict as the status bar says it, the difference written with the separator.
QString StepVerdictText(const StepCheck &check, bool slip, char separator);

class StepVerdict : public QObject {
    Q_OBJECT
public:
    explicit StepVerdict(QObject *parent = nullptr);
    ~StepVerdict() override;

    // A run starts: a check still under way is stopped, and the last run's verdict goes.
    void RunStarting();
    // A run went through: the check of its inputs starts, or the line says why it does not.
    void RunCompleted(const CalculationState &run);
    // A run of `steps` steps went through: `check` checks it on a thread of its own (a motor
    // group's run, say), or the line says why it does not. The speed is the slip in U,V axes.
    using Checker = std::function<StepCheck(const AnalysisControl &)>;
    void RunCompleted(Checker check, double steps, bool slip, char separator);

    // What the line says, its tooltip, and whether a click opens the step-check window.
    const QString &Text() const { return text_; }
    const QString &Tooltip() const { return tooltip_; }
    bool Clickable() const { return check_.has_value(); }
    // The check the verdict came from, and the inputs it checked.
    const std::optional<StepCheck> &Check() const { return check_; }
    const InputState &Inputs() const { return inputs_; }
    // The check under way; null when none is.
    AnalysisTask *Task() const { return task_.get(); }
    // Waits for the check under way and shows its verdict: for tests.
    void Wait();

signals:
    void Changed();

private:
    void Show(const QString &text, const QString &tooltip = {});
    void Finished();

    std::unique_ptr<AnalysisTask> task_;
    std::shared_ptr<StepCheck> result_;
    std::optional<StepCheck> check_;
    InputState inputs_;
    bool slip_ = false;
    char separator_ = ',';
    QString text_, tooltip_;
};
