/*
 * Shows a QChart with rubber-band zoom, and turns raw mouse input into signals for the owner:
 * pointer moves, leaving, wheel steps, horizontal drags, a zoom-reset request and a menu request.
 * When the settings give it its own readout, every pointer move rebuilds a box of text beside the
 * pointer. The box holds the value under the pointer and the nearest curve point within 12 pixels,
 * and a ring marks that point. With panAndWheel, a drag started with the middle button or
 * Shift+left takes over the pointer's moves until release. While it lasts, no readout is built and
 * no PointerMoved is sent.
 */
#include "chart_view/chart_view.h"

#include "numbers/number_format.h"
#include "shared/qt_text.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QValueAxis>
#include <QWheelEvent>
#include <QXYSeries>

#include <algorithm>
#include <cmath>

namespace {

// The readout box: its distance from the pointer, and how near a curve's point must be to be
// named, in pixels.
constexpr int ReadoutOffset = 16;
// The pick radius is compared squared against squared pixel distances, so the threshold is 144; a
// point exactly 12 pixels away is not taken.
constexpr double NearestPointPixels = 12;
constexpr int MarkerRadius = 6;

// The value with its quantity's name and unit, as the readout writes it.
QString Reading(const AxisWords &words, const QString &number) {
    // With symbol "I", number "3.5" and an empty unit the result is "I = 3.5", with no trailing
    // space.
    return words.symbol + " = " + number + (words.unit.isEmpty() ? "" : " " + words.unit);
}

// The quantity a curve's values are, as its picture names it, else the vertical axis'.
AxisWords QuantityOf(const QXYSeries *series, const AxisWords &axis) {
    // An empty or missing curveSymbol property falls back to the axis' words whole, unit included.
    const QString symbol = series->property(CurveSymbolProperty).toString();
    return symbol.isEmpty() ? axis
                            : AxisWords{symbol, series->property(CurveUnitProperty).toString()};
}

// Enough decimals to tell apart what a pixel of an axis of this range tells apart.
int DecimalsFor(double range) {
    // Zero, negative, NaN or infinite ranges get 3 decimals.
    if (!(range > 0) || !std::isfinite(range))
        return 3;
    // The decimal count is 3 minus the floor of log10 of the range, clamped to 0..6. For example,
    // range 10 gives 2, range 0.05 gives floor(−1.30) = −2 and so 5, and range 1e6 gives −3,
    // clamped to 0.
    return std::clamp(3 - static_cast<int>(std::floor(std::log10(range))), 0, 6);
}

QLabel *ReadoutBox(QWidget *parent) {
    auto *box = new QLabel(parent);
    box->setObjectName("ChartReadout");
    box->setStyleSheet("QLabel { background: rgba(255, 255, 255, 235); border: 1px solid "
                       "#808080; padding: 3px; }");
    // Mouse events pass through the box to the viewport, so moving over it keeps updating the
    // readout.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->hide();
    return box;
}

// A ring around the curve's point the readout names.
QLabel *Marker(QWidget *parent) {
    auto *marker = new QLabel(parent);
    // A fixed square of twice the radius, with a border-radius equal to the radius, draws a ring
    // whose centre is MarkerRadius from its top-left corner.
    marker->setFixedSize(2 * MarkerRadius, 2 * MarkerRadius);
    marker->setStyleSheet(QStringLiteral("QLabel { border: 2px solid #202020; border-radius: "
                                         "%1px; background: transparent; }")
                              .arg(MarkerRadius));
    marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    marker->hide();
    return marker;
}

} // namespace

ChartView::ChartView(QChart *chart, char separator, ChartViewSettings settings, QWidget *parent)
    : QChartView(chart, parent), separator_(separator), settings_(settings) {
    // A dragged rectangle zooms into the chart.
    setRubberBand(QChartView::RectangleRubberBand);
    setRenderHint(QPainter::Antialiasing);
    // The pointer is followed without a button pressed.
    viewport()->setMouseTracking(true);
    if (settings_.ownReadout) {
        // Both labels are children of the viewport, so they take the same coordinates as the mouse
        // events, which arrive in viewport coordinates.
        readout_ = ReadoutBox(viewport());
        marker_ = Marker(viewport());
    }
}

void ChartView::SetAxisWords(const AxisWords &x, const AxisWords &y) {
    x_ = x;
    y_ = y;
}

QString ChartView::ReadoutText() const {
    return readout_ && readout_->isVisible() ? readout_->text() : QString();
}

QString ChartView::Number(double value, double range) const {
    return Q(FormatFixed(value, DecimalsFor(range), separator_));
}

void ChartView::ShowReadout(const QPoint &pointer) {
    QChart *c = chart();
    // The pointer goes from viewport coordinates to scene coordinates and then to the chart's own
    // coordinates, which plotArea uses.
    const QPointF at = c->mapFromScene(mapToScene(pointer));
    const QRectF plot = c->plotArea();
    const auto *xAxis = qobject_cast<QValueAxis *>(c->axes(Qt::Horizontal).value(0));
    const auto *yAxis = qobject_cast<QValueAxis *>(c->axes(Qt::Vertical).value(0));
    // The readout is built only inside the plot area, and only when both first axes are value
    // axes; anything else hides it.
    if (!plot.contains(at) || !xAxis || !yAxis) {
        HideReadout();
        return;
    }
    const double xRange = xAxis->max() - xAxis->min(), yRange = yAxis->max() - yAxis->min();
    const QPointF value = c->mapToValue(at);
    QString text =
        Reading(x_, Number(value.x(), xRange)) + "\n" + Reading(y_, Number(value.y(), yRange));

    // The nearest point of a curve, in pixels, if it is near enough to be the one pointed at;
    // each curve on the scale of its own vertical axis.
    const double xScale = plot.width() / xRange;
    // The search starts at the pick radius, so only points nearer than that can win, and
    // nearestSeries stays null when none are.
    double nearest = NearestPointPixels * NearestPointPixels;
    QXYSeries *nearestSeries = nullptr;
    QPointF nearestPoint;
    double nearestRange = yRange;
    for (QAbstractSeries *series : c->series()) {
        auto *xy = qobject_cast<QXYSeries *>(series);
        if (!xy || !xy->isVisible())
            continue;
        // The series' second attached axis is taken as its vertical one. When that is not a value
        // axis, the chart's vertical range is used instead.
        const auto *vertical = qobject_cast<QValueAxis *>(xy->attachedAxes().value(1));
        const double range = vertical ? vertical->max() - vertical->min() : yRange;
        const double yScale = plot.height() / range;
        // The pointer is mapped into this series' own axes, so a curve on a second vertical axis
        // is compared on its own scale.
        const QPointF pointed = c->mapToValue(at, xy);
        for (const QPointF &p : xy->points()) {
            // Value differences are scaled to pixels, so the pick distance is measured on screen,
            // not in data units.
            const double dx = (p.x() - pointed.x()) * xScale, dy = (p.y() - pointed.y()) * yScale;
            const double distance = dx * dx + dy * dy;
            if (distance < nearest) {
                nearest = distance;
                nearestSeries = xy;
                nearestPoint = p;
                nearestRange = range;
            }
        }
    }
    if (nearestSeries) {
        text += "\n" + nearestSeries->name() + ": " +
                Reading(x_, Number(nearestPoint.x(), xRange)) + ", " +
                Reading(QuantityOf(nearestSeries, y_), Number(nearestPoint.y(), nearestRange));
        const QPointF onChart = c->mapToPosition(nearestPoint, nearestSeries);
        const QPoint onView = mapFromScene(c->mapToScene(onChart));
        // The ring's top-left corner is placed so that its centre falls on the point.
        marker_->move(onView - QPoint(MarkerRadius, MarkerRadius));
        marker_->show();
    } else {
        marker_->hide();
    }

    readout_->setText(text);
    readout_->adjustSize();
    QPoint place = pointer + QPoint(ReadoutOffset, ReadoutOffset);
    const QSize box = readout_->size(), room = viewport()->size();
    // A box that would run past the right edge flips to the pointer's left. For example, with
    // viewport width 400, pointer x 350 and box width 100, 366 + 100 > 400, so x becomes 350 − 16
    // − 100 = 234.
    if (place.x() + box.width() > room.width())
        place.setX(pointer.x() - ReadoutOffset - box.width());
    if (place.y() + box.height() > room.height())
        place.setY(pointer.y() - ReadoutOffset - box.height());
    // Clamping at 0 keeps the box on screen when a flipped box would start above or left of the
    // viewport.
    readout_->move(std::max(0, place.x()), std::max(0, place.y()));
    readout_->show();
}

void ChartView::HideReadout() {
    // Without its own readout the view has neither label, so there is nothing to hide.
    if (!readout_)
        return;
    readout_->hide();
    marker_->hide();
}

void ChartView::mousePressEvent(QMouseEvent *event) {
    const bool pan = event->button() == Qt::MiddleButton ||
                     (event->button() == Qt::LeftButton && event->modifiers() & Qt::ShiftModifier);
    // The drag's start is recorded and the event is kept from the base view, so a pan never starts
    // a rubber band.
    if (settings_.panAndWheel && pan) {
        dragFrom_ = event->position().toPoint().x();
        event->accept();
        return;
    }
    QChartView::mousePressEvent(event);
}

void ChartView::mouseMoveEvent(QMouseEvent *event) {
    const QPoint at = event->position().toPoint();
    if (dragFrom_) {
        // Each Dragged carries the step since the previous move, not since the press. For example,
        // pressing at 100 and moving to 110 and then 105 sends 10 and then −5.
        emit Dragged(at.x() - *dragFrom_);
        dragFrom_ = at.x();
        event->accept();
        return;
    }
    if (settings_.ownReadout)
        ShowReadout(at);
    emit PointerMoved(at);
    QChartView::mouseMoveEvent(event);
}

// The right button opens the menu; it never zooms out as the view would by itself.
void ChartView::mouseReleaseEvent(QMouseEvent *event) {
    // Any button's release ends a drag, whichever button began it.
    if (dragFrom_) {
        dragFrom_.reset();
        event->accept();
        return;
    }
    // The right button's release is swallowed here; the menu arrives separately as a context menu
    // event.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

void ChartView::mouseDoubleClickEvent(QMouseEvent *event) {
    // The left double click is not passed on, so the base view does no zooming of its own on it.
    if (event->button() == Qt::LeftButton) {
        emit ZoomResetRequested();
        event->accept();
        return;
    }
    QChartView::mouseDoubleClickEvent(event);
}

void ChartView::wheelEvent(QWheelEvent *event) {
    if (!settings_.panAndWheel) {
        QChartView::wheelEvent(event);
        return;
    }
    // One wheel notch is 120 units of angle delta, and the integer division drops partial turns.
    // For example, 240 gives 2 steps, 60 gives 0 and no signal, and −180 gives −1.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        emit Wheeled(event->position().toPoint(), steps);
    // The event is accepted even when no signal was sent, so the base view never scrolls or zooms
    // on the wheel.
    event->accept();
}

void ChartView::leaveEvent(QEvent *event) {
    HideReadout();
    emit PointerLeft();
    QChartView::leaveEvent(event);
}

void ChartView::contextMenuEvent(QContextMenuEvent *event) {
    // The readout is hidden before the menu is requested, so it does not stay over the menu.
    HideReadout();
    emit MenuRequested(event->globalPos());
    event->accept();
}
