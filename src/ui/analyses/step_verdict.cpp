/*
 * Builds the status-bar verdict text and runs the step check after each run. RunCompleted starts
 * an AnalysisTask that writes into a shared StepCheck. When the task ends, Finished copies that
 * result into check_ and words the verdict. Show stores the text and tooltip and emits Changed.
 * RunStarting discards any task and verdict.
 */
#include "analyses/step_verdict.h"

#include "analyses/analysis_window_texts.h"
#include "motor_equations.h"
#include "numbers/number_format.h"
#include "run/run_status_texts.h"
#include "shared/qt_text.h"
#include "studies/analysis_results.h"
#include "studies/probe.h"

#include <algorithm>
#include <cmath>

namespace {

// Speed is named as slip for U,V runs. Is, like any value the switch does not return for, reads as
// current.
std::string_view Genitive(ComparedQuantity q, bool slip) {
    using namespace window_texts;
    switch (q) {
    case ComparedQuantity::Speed:
        return slip ? OfSlip : OfSpeed;
    case ComparedQuantity::Me:
        return OfTorque;
    case ComparedQuantity::Is:
        break;
    }
    return OfCurrent;
}

// A difference in per unit: two decimals, more for one below 0,1 so it never reads as zero.
QString Deviation(double value, char separator) {
    // Example: 0.0042 has log10 ≈ −2.38, whose floor is −3, giving 5 decimals and "0,00420". 0.05
    // gets 4 decimals. The count is capped at 6. Zero, negatives and values of 0.1 or more get 2.
    const int decimals =
        value > 0 && value < 0.1 ? std::min(6, 2 - int(std::floor(std::log10(value)))) : 2;
    return Q(FormatFixed(value, decimals, separator));
}

} // namespace

QString StepVerdictText(const StepCheck &check, bool slip, char separator) {
    using namespace window_texts;
    // A check with no comparisons is reported as sufficient.
    if (check.sufficient || check.comparisons.empty())
        return Q(VerdictSufficient);
    // Only the first comparison is worded, by its quantity with the largest share of range.
    const StepComparison &first = check.comparisons.front();
    const ComparedQuantity q = LargestShare(first);
    const QuantityDifference &difference = DifferenceOf(first, q);
    const double share = ShareOfRange(difference);
    // When the share is not finite, the percentage part is left out.
    const QString shareText =
        std::isfinite(share)
            ? Q(analysis_window_texts::VerdictShare).arg(Q(FormatFixed(100 * share, 1, separator)))
            : QString();
    return Q(VerdictTooCoarse) + Q(Genitive(q, slip)) + " " + Deviation(difference.max, separator) +
           Q(analysis_window_texts::VerdictUnit) + shareText + " (N = " + QString::number(check.N) +
           "); " +
           (check.recommendedN ? Q(VerdictRecommended) + QString::number(*check.recommendedN)
                               : Q(VerdictNoneFound));
}

StepVerdict::StepVerdict(QObject *parent) : QObject(parent) {}

StepVerdict::~StepVerdict() = default;

void StepVerdict::RunStarting() {
    // The check polls for a stop every few thousand steps, so this waits a moment at most.
    task_.reset();
    check_.reset();
    Show({});
}

void StepVerdict::RunCompleted(const CalculationState &run) {
    // The inputs are kept even when the run turns out too long to check.
    inputs_ = run.input;
    RunCompleted([inputs = run.input](
                     const AnalysisControl &control) { return CheckStep(inputs, control); },
                 StepCount(run.params), CoordinateSystem(run.input) == Coordinates::UV,
                 run.decimalSeparator);
}

void StepVerdict::RunCompleted(Checker check, double steps, bool slip, char separator) {
    task_.reset();
    check_.reset();
    // Runs over VerdictSteps are not checked. check_ was cleared just above, so the line is not
    // clickable.
    if (steps > VerdictSteps) {
        Show(Q(window_texts::VerdictNotChecked) + Q(window_texts::VerdictTooLong));
        return;
    }
    slip_ = slip;
    separator_ = separator;
    // The task holds its own shared pointer, so the StepCheck it fills outlives a later run's
    // replacement of result_.
    result_ = std::make_shared<StepCheck>();
    task_ = std::make_unique<AnalysisTask>(
        [check = std::move(check), result = result_](const AnalysisControl &control) {
            *result = check(control);
        });
    // Connected before Start so the finish cannot be missed.
    connect(task_.get(), &AnalysisTask::Finished, this, &StepVerdict::Finished);
    Show(Q(window_texts::VerdictChecking));
    task_->Start();
}

void StepVerdict::Finished() {
    // On Stopped or Running the text is left as it was.
    switch (task_->Result()) {
    case AnalysisTask::Outcome::Done:
        check_ = *result_;
        Show(StepVerdictText(*check_, slip_, separator_), Q(window_texts::VerdictHint));
        break;
    case AnalysisTask::Outcome::Failed:
        // The tooltip carries the failure alone, without the "not checked" prefix.
        Show(Q(window_texts::VerdictNotChecked) + task_->Failure(), task_->Failure());
        break;
    case AnalysisTask::Outcome::Stopped:
    case AnalysisTask::Outcome::Running:
        break;
    }
    // Finished is still being emitted by the task: it goes once the emission is over.
    task_.release()->deleteLater();
}

void StepVerdict::Wait() {
    if (task_)
        task_->Wait();
}

void StepVerdict::Show(const QString &text, const QString &tooltip) {
    text_ = text;
    // An empty tooltip repeats the text.
    tooltip_ = tooltip.isEmpty() ? text : tooltip;
    emit Changed();
}
