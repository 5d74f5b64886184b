// The analyses' windows share this: a tool window (beside the main window, not in the task
// bar, like the graph window) with the analysis' own texts and tables above a chart. The chart
// has its axes with units and a legend; as the pointer moves over it a readout gives the
// pointer's coordinates and the nearest point of a curve; dragging a rectangle zooms in, a
// double click or "Исходный масштаб" zooms back. The right button's menu has "Сохранить как…"
// (PNG, SVG or PDF by the extension) and "Печать…" (landscape, the default printer), as the
// graph window's has; Ctrl+S and Ctrl+P do the same. Saved and printed is the chart as the
// window shows it, never the readout.
#pragma once

#include "bases.h"
#include "chart_view/chart_menu.h"
#include "chart_view/chart_view.h"
#include "input_state.h"
#include "studies/analysis_results.h"

#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QValueAxis;
class QVBoxLayout;
class QXYSeries;

class ChartWindow : public QWidget {
    Q_OBJECT
public:
    // Chooses the file to save into; an empty text when the user cancels.
    using SaveFileChooser = ChartMenu::SaveFileChooser;
    // Tells the user that something failed.
    using FailureReporter = ChartMenu::FailureReporter;
    // The printers to print on, asked at each print.
    using Printers = ChartMenu::Printers;

    ~ChartWindow() override;

    QChart *Chart() const { return chart_; }
    ChartView *View() const { return view_; }
    QMenu *ContextMenu() const { return menu_->Menu(); }
    QAction *SaveAsAction() const { return menu_->SaveAsAction(); }
    QAction *PrintAction() const { return menu_->PrintAction(); }
    QAction *ResetZoomAction() const { return menu_->ResetZoomAction(); }
    // The chart's curves and marks by their legend names; null when there is none.
    QXYSeries *Series(const QString &name) const;

    // Saves the chart as the window shows it, the format by the extension; a failure is told.
    bool SaveAs(const QString &path) { return menu_->SaveAs(path); }
    // Prints the chart on the default printer; a failure is told.
    bool Print() { return menu_->Print(); }

    // The inputs the window's answer was computed from, and where the main window's stand now:
    // the bar at the window's top says when they are no longer the same for an analysis (the
    // results file's name, the graph's height, the print step and the curve boxes aside),
    // with "Пересчитать". Checked by CheckInputs and whenever the window becomes active.
    using InputsSource = std::function<const InputState &()>;
    void SetInputs(const InputState &computedFrom, InputsSource current);
    const InputState &Inputs() const { return inputs_; }
    void CheckInputs();
    bool Stale() const;
    QWidget *StaleBar() const { return staleBar_; }
    QPushButton *RecomputeButton() const { return recompute_; }

    // "Единицы: о.е. / физические": the chart's axes, its readout and the window's table in per
    // unit or in A, N·m, rpm, s and V on the bases of the inputs the answer was computed from;
    // disabled, its tooltip saying why, where those inputs do not give the bases.
    QWidget *UnitsChoice() const { return units_; }
    QRadioButton *PerUnitButton() const { return perUnit_; }
    QRadioButton *PhysicalButton() const { return physical_; }
    bool Physical() const;
    const std::optional<Bases> &MotorBases() const { return bases_; }

    // Seams for headless tests: no modal dialog, no message box, the printers a test acts out.
    void SetSaveFileChooser(SaveFileChooser chooser) {
        menu_->SetSaveFileChooser(std::move(chooser));
    }
    void SetFailureReporter(FailureReporter reporter);
    void SetPrinters(Printers printers) { menu_->SetPrinters(std::move(printers)); }

signals:
    // "Пересчитать": the same analysis again on the main window's inputs as they stand.
    void RecomputeRequested();

protected:
    void changeEvent(QEvent *event) override;

    // title: the window's caption; defaultFile: the name the save dialog suggests.
    ChartWindow(const QString &title, const QString &defaultFile, char separator);

    // Shows the window's answer in the units chosen (Physical()); called when the choice changes.
    virtual void ShowUnits() {}
    // The picture in the units chosen.
    AnalysisPicture InUnits(const AnalysisPicture &picture) const;

    // Where a window puts its texts and tables, above the chart.
    QVBoxLayout *Top() const { return top_; }
    char Separator() const { return separator_; }
    // A text above the chart: wrapped to the window's width, selectable for copying.
    static QLabel *WrappedLabel(const QString &text);
    // A number as the window writes it: fixed decimals and the user's separator.
    QString Number(double value, int decimals) const;
    void ReportFailure(const QString &text);

    // Shows the analysis' picture in place of what the chart showed: its curves and marks with
    // their names in the legend, its axes' titles and ranges, the legend where it says.
    void ShowPicture(const AnalysisPicture &picture);
    // The window's first size: the texts and tables at the height they need, the chart below.
    void Arrange(int width, int chartHeight);

private:
    void BuildStaleBar(QVBoxLayout *layout);
    void BuildUnitsChoice();
    void OfferUnits();
    void MakeAxes();
    void AddCurve(const PictureCurve &curve, QValueAxis *vertical);
    void AddMark(const PictureMark &mark);
    ChartPicture Picture();

    char separator_;
    QChart *chart_;
    ChartView *view_;
    QSplitter *splitter_;
    InputState inputs_;
    InputsSource currentInputs_;
    QWidget *staleBar_ = nullptr;
    QPushButton *recompute_ = nullptr;
    std::optional<Bases> bases_;
    QWidget *units_ = nullptr;
    QRadioButton *perUnit_ = nullptr;
    QRadioButton *physical_ = nullptr;
    QWidget *topWidget_ = nullptr;
    QVBoxLayout *top_;
    QValueAxis *xAxis_ = nullptr;
    QValueAxis *yAxis_ = nullptr;
    QValueAxis *y2Axis_ = nullptr;
    ChartMenu *menu_;
    FailureReporter failures_;
};
