#include "main_window/window_run_hooks.h"

#include "graph_table/graph_window.h"
#include "graph_table/table_window.h"
#include "inputs/window_captions.h"
#include "main_window/form1.h"
#include "shared/qt_text.h"
#include "shared/twips.h"

#include <QApplication>
#include <QCursor>
#include <QProgressDialog>

#include <cmath>

namespace {

constexpr int ProgressSteps = 1000;
// Wide enough for the program's title in the dialog's title bar beside its buttons; the
// dialog's own size fits only its label and bar, and the title was cut short there.
constexpr int ProgressWidthTwips = 4500;

} // namespace

bool IsLongRun(double Tmax, double h) {
    return h > 0 && Tmax / h + 1 > LongRunSteps;
}

WindowRunHooks::WindowRunHooks(Form1 &form) : form_(form), captionBefore_(form.windowTitle()) {}

WindowRunHooks::~WindowRunHooks() = default;

void WindowRunHooks::ClearTimingBox() {
    form_.ClearTiming();
}

// A table window that does not exist yet has nothing to clear; the run builds it when it
// has a table to show.
void WindowRunHooks::ClearTable() {
    if (form_.TableWindow())
        form_.TableWindow()->Text1->clear();
}

void WindowRunHooks::CloseWindows() {
    form_.CloseRunWindows();
}

void WindowRunHooks::BeginWaiting() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void WindowRunHooks::SetCaption(std::string_view caption) {
    form_.setWindowTitle(Q(caption));
}

void WindowRunHooks::ShowGraph() {
    CloseProgress();
    form_.KeepRunForComparison();
    form_.GraphForm().show();
}

void WindowRunHooks::AppendTiming(std::string_view text) {
    form_.AppendTiming(text);
}

void WindowRunHooks::DispatchPendingEvents() {
    QCoreApplication::processEvents();
}

void WindowRunHooks::SetTableText(std::string_view text) {
    form_.TableForm().Text1->SetText(text);
}

void WindowRunHooks::ShowTable() {
    form_.TableForm().show();
}

void WindowRunHooks::EndWaiting() {
    QApplication::restoreOverrideCursor();
}

void WindowRunHooks::AllowPrinting() {
    form_.AllowPrinting();
}

void WindowRunHooks::ResultsPending(std::string_view temporary) {
    form_.HoldResultsTemporary(temporary);
}

ProgressCallback WindowRunHooks::Progress(double Tmax, double h) {
    if (!IsLongRun(Tmax, h))
        return {};
    progress_ = std::make_unique<QProgressDialog>(
        Q(captions::ProgressLabel), Q(captions::ProgressCancel), 0, ProgressSteps, &form_);
    progress_->setWindowTitle(Q(captions::ProgramTitle));
    progress_->setMinimumWidth(TwipScale(&form_).X(ProgressWidthTwips));
    progress_->setWindowModality(Qt::ApplicationModal);
    progress_->setMinimumDuration(0);
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setValue(0);
    // The pointer still says the program works, but with the arrow that the cancel button needs.
    QApplication::changeOverrideCursor(Qt::BusyCursor);
    return [this, Tmax](double t) {
        progress_->setValue(static_cast<int>(std::floor(t / Tmax * ProgressSteps)));
        // The dialog's own events (the cancel button, repaints) pass here; the rest of the
        // program is shut out by its modality.
        QCoreApplication::processEvents();
        return !progress_->wasCanceled();
    };
}

StepObserver *WindowRunHooks::StepWatcher() {
    return form_.WatchSteps();
}

void WindowRunHooks::CloseProgress() {
    if (progress_) {
        progress_->hide();
        progress_.reset();
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    }
}
