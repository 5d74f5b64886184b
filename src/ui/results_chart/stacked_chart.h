// The results chart: a run's panels (ChartPanels) stacked over one time axis, each with its own
// value axis, unit and legend. Above them, the choice of units (per unit, or physical where the
// bases are known) and of time (radians, or seconds where the frequency is known).
//
// As the pointer moves over a panel, a vertical line crosses every panel at the nearest kept
// step and a box gives the time and every curve's value there, read from the kept steps
// themselves. Dragging a rectangle zooms in, the wheel zooms the time about the pointer, the
// middle button (or the left with Shift) drags the time along; every panel follows the time
// range of the one acted on, and a double click brings back the whole run. The curves are drawn
// from the kept steps' lows and highs per pixel column, so a run of millions of steps draws as
// fast as a short one and still shows every spike.
//
// The right button's menu saves the panels as PNG, SVG or PDF (Ctrl+S) and prints them through
// the print dialog (Ctrl+P); the readout and its line are never saved or printed.
#pragma once

#include "chart_panels.h"
#include "chart_view/chart_menu.h"
#include "chart_view/chart_view.h"

#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineSeries;
class QMenu;
class QValueAxis;
class QVBoxLayout;

class StackedChart : public QWidget {
    Q_OBJECT
public:
    using SaveFileChooser = ChartMenu::SaveFileChooser;
    using FailureReporter = ChartMenu::FailureReporter;
    // Sets the printer up with the user (the print dialog); false when the user cancels.
    using PrintDialog = ChartMenu::PrintDialog;

    explicit StackedChart(char separator, QWidget *parent = nullptr);
    ~StackedChart() override;

    // Shows these panels in place of the ones before, the whole run in view.
    void Show(ChartPanels panels);
    const ChartPanels &Panels() const { return panels_; }

    // Units: physical only where PhysicalKnown; time in seconds only where ω_b is known.
    void SetPhysical(bool physical);
    void SetSeconds(bool seconds);
    bool Physical() const { return physical_; }
    bool Seconds() const { return seconds_; }

    int PanelCount() const { return static_cast<int>(views_.size()); }
    ChartView *View(int panel) const { return views_[panel].view; }
    QValueAxis *TimeAxis(int panel) const { return views_[panel].x; }
    QValueAxis *ValueAxis(int panel) const { return views_[panel].y; }
    QLineSeries *Series(int panel, int curve) const { return views_[panel].series[curve]; }

    // The time range in view, in the time's shown unit, for every panel.
    void SetTimeRange(double from, double to);
    void ResetZoom();

    // The readout at a time in the shown unit, as the pointer at that time gives it.
    void ShowReadoutAt(double shownTime);
    // The readout's kept step, and every curve's value there in the shown units, panel by
    // panel; nothing while no readout shows.
    std::optional<std::size_t> ReadoutSample() const { return readoutSample_; }
    std::vector<double> ReadoutValues() const;
    QString ReadoutText() const;

    // Saves the panels (the format by the extension) or prints them; a failure is told.
    bool SaveAs(const QString &path) { return menu_->SaveAs(path); }
    bool Print() { return menu_->Print(); }

    QMenu *ContextMenu() const { return menu_->Menu(); }
    QAction *SaveAsAction() const { return menu_->SaveAsAction(); }
    QAction *PrintAction() const { return menu_->PrintAction(); }
    QComboBox *UnitsBox() const { return units_; }
    QComboBox *TimeBox() const { return time_; }

    // Seams for headless tests.
    void SetSaveFileChooser(SaveFileChooser chooser) {
        menu_->SetSaveFileChooser(std::move(chooser));
    }
    void SetFailureReporter(FailureReporter reporter) {
        menu_->SetFailureReporter(std::move(reporter));
    }
    void SetPrintDialog(PrintDialog dialog) { menu_->SetPrintDialog(std::move(dialog)); }
    void SetDocumentTitle(const QString &title) { documentTitle_ = title; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Panel {
        ChartView *view = nullptr;
        QChart *chart = nullptr;
        QValueAxis *x = nullptr;
        QValueAxis *y = nullptr;
        std::vector<QLineSeries *> series;
        QFrame *line = nullptr;
    };

    void Clear();
    void AddPanel(const ChartPanel &panel, bool bottom);
    void Retitle();
    void FitValues(int panel, double from, double to);
    void FollowTime(int source);
    void Redraw();
    std::vector<QRectF> NaturalPlots();
    void AlignPlots();
    void PointerAt(int panel, const QPoint &at);
    void HideReadout();
    void Wheel(int panel, const QPoint &at, int steps);
    void Drag(int panel, int dxPixels);
    double Shown(double radians) const;
    double Radians(double shown) const;
    double Scale(const ChartCurve &curve) const;
    QString Number(double value) const;
    ChartPicture Picture() const;
    QSize PictureSize() const;
    void Paint(QPainter &painter, const QRectF &area) const;

    char separator_;
    ChartPanels panels_;
    bool physical_ = false, seconds_ = false;
    bool following_ = false;
    std::vector<Panel> views_;
    QWidget *stack_;
    QVBoxLayout *stackLayout_;
    QComboBox *units_;
    QComboBox *time_;
    QLabel *readout_;
    std::optional<std::size_t> readoutSample_;
    QString documentTitle_;
    ChartMenu *menu_;
};
