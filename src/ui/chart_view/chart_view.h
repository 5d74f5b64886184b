// The view every chart of the windows is shown in: the analyses' charts once per window, the
// results chart once per panel. Dragging a rectangle zooms in; the right button asks for the
// menu and never zooms out as Qt's view would by itself; a double click asks for the whole
// chart again. As the pointer moves over it a readout box can give the pointer's coordinates
// and the nearest point of a curve; a chart whose readout spans several views (the results
// chart's panels) leaves the box to its owner, told where the pointer is. Where the time may
// be dragged along, the middle button (or the left with Shift) drags it and the wheel zooms it,
// both told to the owner, who keeps the panels together.
#pragma once

#include <QChartView>
#include <QString>

#include <optional>

class QLabel;

// An axis' words in the readout ("t = 1,2 рад"); a quantity without a unit is named by its
// symbol alone.
struct AxisWords {
    QString symbol;
    QString unit;
};

// A curve's own quantity, when it is not the vertical axis' (a torque's curve on an axis of
// currents): the series' properties by these names, read by the readout.
inline constexpr const char *CurveSymbolProperty = "curveSymbol";
inline constexpr const char *CurveUnitProperty = "curveUnit";

// What sets one chart's view apart from another's.
struct ChartViewSettings {
    // The view's own box by the pointer; without it the owner reads the pointer's moves.
    bool ownReadout = true;
    // The middle button or Shift with the left drags, the wheel zooms: both told, not done.
    bool panAndWheel = false;
};

class ChartView : public QChartView {
    Q_OBJECT
public:
    ChartView(QChart *chart, char separator, ChartViewSettings settings = {},
              QWidget *parent = nullptr);

    void SetAxisWords(const AxisWords &x, const AxisWords &y);
    // What the view's own readout shows now; empty while it is hidden.
    QString ReadoutText() const;

signals:
    void PointerMoved(const QPoint &at);
    void PointerLeft();
    void Wheeled(const QPoint &at, int steps);
    void Dragged(int dxPixels);
    void ZoomResetRequested();
    void MenuRequested(const QPoint &globalPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void ShowReadout(const QPoint &pointer);
    void HideReadout();
    QString Number(double value, double range) const;

    char separator_;
    ChartViewSettings settings_;
    AxisWords x_, y_;
    QLabel *readout_ = nullptr;
    QLabel *marker_ = nullptr;
    std::optional<int> dragFrom_;
};
