#include "chart_window.h"

#include "analysis_picture.h"
#include "graph_print.h"
#include "number_format.h"
#include "picture_export.h"
#include "picture_file_dialog.h"
#include "qt_text.h"
#include "window_captions.h"
#include "window_texts.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QSplitter>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The readout box: its distance from the pointer, and how near a curve's point must be to be
// named, in pixels.
constexpr int ReadoutOffset = 16;
constexpr double NearestPointPixels = 12;
constexpr int MarkerRadius = 6;

// Numbers on the axes with the user's separator and without digit groups.
QLocale ChartLocale(char separator) {
    QLocale locale = separator == ',' ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// The time with its unit, as the readout writes it.
QString Reading(const AxisWords &words, const QString &number) {
    return words.symbol + " = " + number + (words.unit.isEmpty() ? "" : " " + words.unit);
}

// Round ticks for the axis' range, labelled with as many decimals as the tick needs: set anew
// whenever the range changes, so a zoomed chart gets finer ticks. A range too narrow for its
// numbers to step through (the chart's own range around a single value, a zoom into
// nothing) keeps the chart's fixed ticks: a tick below the numbers' resolution would never
// reach the range's end.
void FollowRange(QValueAxis *axis) {
    const double extent = axis->max() - axis->min();
    const double size = std::max(std::abs(axis->min()), std::abs(axis->max()));
    if (!std::isfinite(extent) || !(extent > 1e-9 * size) || !(extent > 1e-300)) {
        axis->setTickType(QValueAxis::TicksFixed);
        axis->setLabelFormat(QString());
        return;
    }
    // The ticks of the picture's file at the picture's own range.
    const double tick = RoundTick(extent);
    const int decimals = TickDecimals(tick);
    axis->setTickAnchor(0);
    axis->setTickInterval(tick);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
}

// Enough decimals to tell apart what a pixel of an axis of this range tells apart.
int DecimalsFor(double range) {
    if (!(range > 0) || !std::isfinite(range))
        return 3;
    return std::clamp(3 - static_cast<int>(std::floor(std::log10(range))), 0, 6);
}

// The axis' range with its ends a hair outside, so that they still count as ticks after the
// arithmetic's rounding.
void ShowRange(QValueAxis *axis, const PictureAxis &range) {
    const double hair = (range.high - range.low) * 1e-9;
    axis->setRange(range.low - hair, range.high + hair);
    FollowRange(axis);
}

QColor ColourOf(PictureColour c) {
    return QColor(c.red, c.green, c.blue);
}

QScatterSeries::MarkerShape ShapeOf(MarkShape shape) {
    switch (shape) {
    case MarkShape::Diamond:
        return QScatterSeries::MarkerShapeRotatedRectangle;
    case MarkShape::Triangle:
        return QScatterSeries::MarkerShapeTriangle;
    case MarkShape::Circle:
        break;
    }
    return QScatterSeries::MarkerShapeCircle;
}

AxisWords WordsOf(const PictureAxis &axis) {
    return {Q(axis.symbol), Q(axis.unit)};
}

// The chart as the view shows it, scaled onto the area: the readout and a rubber band are
// widgets over the view, not part of the chart, so no picture holds them.
PicturePainter ChartPainter(ChartView *view) {
    return [view](QPainter &painter, const QRectF &area) {
        view->render(&painter, area, view->viewport()->rect(), Qt::IgnoreAspectRatio);
    };
}

} // namespace

ChartView::ChartView(QChart *chart, char separator, QWidget *parent)
    : QChartView(chart, parent), separator_(separator), readout_(new QLabel(viewport())),
      marker_(new QLabel(viewport())) {
    setRubberBand(QChartView::RectangleRubberBand);
    setRenderHint(QPainter::Antialiasing);
    // The readout follows the pointer without a button pressed.
    viewport()->setMouseTracking(true);
    readout_->setObjectName("ChartReadout");
    readout_->setStyleSheet("QLabel { background: rgba(255, 255, 255, 235); border: 1px solid "
                            "#808080; padding: 3px; }");
    readout_->setAttribute(Qt::WA_TransparentForMouseEvents);
    readout_->hide();
    // A ring around the curve's point the readout names.
    marker_->setFixedSize(2 * MarkerRadius, 2 * MarkerRadius);
    marker_->setStyleSheet(QStringLiteral("QLabel { border: 2px solid #202020; border-radius: "
                                          "%1px; background: transparent; }")
                               .arg(MarkerRadius));
    marker_->setAttribute(Qt::WA_TransparentForMouseEvents);
    marker_->hide();
}

void ChartView::SetAxisWords(const AxisWords &x, const AxisWords &y) {
    x_ = x;
    y_ = y;
}

QString ChartView::ReadoutText() const {
    return readout_->isVisible() ? readout_->text() : QString();
}

QString ChartView::Number(double value, double range) const {
    return Q(FormatFixed(value, DecimalsFor(range), separator_));
}

void ChartView::ShowReadout(const QPoint &pointer) {
    QChart *c = chart();
    const QPointF at = c->mapFromScene(mapToScene(pointer));
    const QRectF plot = c->plotArea();
    const auto *xAxis = qobject_cast<QValueAxis *>(c->axes(Qt::Horizontal).value(0));
    const auto *yAxis = qobject_cast<QValueAxis *>(c->axes(Qt::Vertical).value(0));
    if (!plot.contains(at) || !xAxis || !yAxis) {
        HideReadout();
        return;
    }
    const double xRange = xAxis->max() - xAxis->min(), yRange = yAxis->max() - yAxis->min();
    const QPointF value = c->mapToValue(at);
    QString text =
        Reading(x_, Number(value.x(), xRange)) + "\n" + Reading(y_, Number(value.y(), yRange));

    // The nearest point of a curve, in pixels, if it is near enough to be the one pointed at.
    const double xScale = plot.width() / xRange, yScale = plot.height() / yRange;
    double nearest = NearestPointPixels * NearestPointPixels;
    QXYSeries *nearestSeries = nullptr;
    QPointF nearestPoint;
    for (QAbstractSeries *series : c->series()) {
        auto *xy = qobject_cast<QXYSeries *>(series);
        if (!xy || !xy->isVisible())
            continue;
        for (const QPointF &p : xy->points()) {
            const double dx = (p.x() - value.x()) * xScale, dy = (p.y() - value.y()) * yScale;
            const double distance = dx * dx + dy * dy;
            if (distance < nearest) {
                nearest = distance;
                nearestSeries = xy;
                nearestPoint = p;
            }
        }
    }
    if (nearestSeries) {
        text += "\n" + nearestSeries->name() + ": " + x_.symbol + " = " +
                Number(nearestPoint.x(), xRange) + ", " + y_.symbol + " = " +
                Number(nearestPoint.y(), yRange);
        const QPointF onChart = c->mapToPosition(nearestPoint, nearestSeries);
        const QPoint onView = mapFromScene(c->mapToScene(onChart));
        marker_->move(onView - QPoint(MarkerRadius, MarkerRadius));
        marker_->show();
    } else {
        marker_->hide();
    }

    readout_->setText(text);
    readout_->adjustSize();
    QPoint place = pointer + QPoint(ReadoutOffset, ReadoutOffset);
    const QSize box = readout_->size(), room = viewport()->size();
    if (place.x() + box.width() > room.width())
        place.setX(pointer.x() - ReadoutOffset - box.width());
    if (place.y() + box.height() > room.height())
        place.setY(pointer.y() - ReadoutOffset - box.height());
    readout_->move(std::max(0, place.x()), std::max(0, place.y()));
    readout_->show();
}

void ChartView::HideReadout() {
    readout_->hide();
    marker_->hide();
}

void ChartView::mouseMoveEvent(QMouseEvent *event) {
    ShowReadout(event->position().toPoint());
    QChartView::mouseMoveEvent(event);
}

// The right button opens the menu; it never zooms out as the view would by itself.
void ChartView::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

void ChartView::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        chart()->zoomReset();
        event->accept();
        return;
    }
    QChartView::mouseDoubleClickEvent(event);
}

void ChartView::leaveEvent(QEvent *event) {
    HideReadout();
    QChartView::leaveEvent(event);
}

void ChartView::contextMenuEvent(QContextMenuEvent *event) {
    HideReadout();
    emit MenuRequested(event->globalPos());
    event->accept();
}

ChartWindow::ChartWindow(const QString &title, const QString &defaultFile, char separator)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      separator_(separator), defaultFile_(defaultFile), chart_(new QChart),
      view_(new ChartView(chart_, separator)), splitter_(new QSplitter(Qt::Vertical, this)),
      top_(new QVBoxLayout), menu_(new QMenu(this)) {
    setWindowTitle(title);
    chart_->setLocalizeNumbers(true);
    chart_->setLocale(ChartLocale(separator));
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->setMargins(QMargins(4, 4, 4, 4));

    topWidget_ = new QWidget;
    top_->setContentsMargins(8, 8, 8, 4);
    topWidget_->setLayout(top_);
    splitter_->addWidget(topWidget_);
    splitter_->addWidget(view_);
    splitter_->setStretchFactor(1, 1);
    splitter_->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);

    saveAs_ = MenuEntry(Q(captions::Form2SaveAs), QKeySequence(Qt::CTRL | Qt::Key_S));
    print_ = MenuEntry(Q(captions::Form2Print), QKeySequence(Qt::CTRL | Qt::Key_P));
    menu_->addSeparator();
    resetZoom_ = MenuEntry(Q(window_texts::ResetZoom), {});
    connect(saveAs_, &QAction::triggered, this, &ChartWindow::SaveAsChosenFile);
    connect(print_, &QAction::triggered, this, &ChartWindow::Print);
    connect(resetZoom_, &QAction::triggered, chart_, &QChart::zoomReset);
    connect(view_, &ChartView::MenuRequested, this, [this](const QPoint &at) {
        resetZoom_->setEnabled(chart_->isZoomed());
        menu_->popup(at);
    });

    chooseFile_ = [this](QWidget *parent) { return ChoosePictureFile(parent, defaultFile_); };
    reportFailure_ = ShowSaveFailure;
    printers_ = []() -> const PrinterAccess & {
        static const PrinterAccess system;
        return system;
    };
}

ChartWindow::~ChartWindow() = default;

QAction *ChartWindow::MenuEntry(const QString &text, const QKeySequence &shortcut) {
    QAction *action = menu_->addAction(text);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    return action;
}

QString ChartWindow::Number(double value, int decimals) const {
    return Q(FormatFixed(value, decimals, separator_));
}

void ChartWindow::ReportFailure(const QString &text) {
    reportFailure_(this, text);
}

void ChartWindow::MakeAxes() {
    xAxis_ = new QValueAxis;
    yAxis_ = new QValueAxis;
    chart_->addAxis(xAxis_, Qt::AlignBottom);
    chart_->addAxis(yAxis_, Qt::AlignLeft);
    for (QValueAxis *axis : {xAxis_, yAxis_})
        connect(axis, &QValueAxis::rangeChanged, axis, [axis] { FollowRange(axis); });
}

void ChartWindow::ShowPicture(const AnalysisPicture &picture) {
    chart_->removeAllSeries();
    if (!xAxis_)
        MakeAxes();
    xAxis_->setTitleText(Q(picture.x.title));
    yAxis_->setTitleText(Q(picture.y.title));
    view_->SetAxisWords(WordsOf(picture.x), WordsOf(picture.y));
    for (const PictureCurve &curve : picture.curves)
        AddCurve(curve);
    for (const PictureMark &mark : picture.marks)
        AddMark(mark);
    ShowRange(xAxis_, picture.x);
    ShowRange(yAxis_, picture.y);
    chart_->legend()->setAlignment(picture.legend == LegendPlace::Right ? Qt::AlignRight
                                                                        : Qt::AlignBottom);
}

void ChartWindow::AddCurve(const PictureCurve &curve) {
    auto *series = new QLineSeries;
    series->setName(Q(curve.name));
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(curve.points.size()));
    for (const ChartPoint &p : curve.points)
        list.append(QPointF(p.x, p.y));
    series->replace(list);
    series->setPen(QPen(ColourOf(curve.colour), curve.width,
                        curve.line == PictureLine::Dashed ? Qt::DashLine : Qt::SolidLine));
    series->setPointsVisible(curve.pointsShown);
    chart_->addSeries(series);
    series->attachAxis(xAxis_);
    series->attachAxis(yAxis_);
}

void ChartWindow::AddMark(const PictureMark &mark) {
    auto *series = new QScatterSeries;
    series->setName(Q(mark.name));
    series->setMarkerShape(ShapeOf(mark.shape));
    series->setMarkerSize(11);
    series->setColor(ColourOf(mark.colour));
    series->setBorderColor(Qt::black);
    series->append(QPointF(mark.at.x, mark.at.y));
    if (!mark.caption.empty()) {
        series->setPointLabelsFormat(Q(mark.caption));
        series->setPointLabelsVisible(true);
    }
    chart_->addSeries(series);
    series->attachAxis(xAxis_);
    series->attachAxis(yAxis_);
}

QXYSeries *ChartWindow::Series(const QString &name) const {
    for (QAbstractSeries *series : chart_->series())
        if (series->name() == name)
            return qobject_cast<QXYSeries *>(series);
    return nullptr;
}

void ChartWindow::Arrange(int width, int chartHeight) {
    const int top = topWidget_->hasHeightForWidth() ? topWidget_->heightForWidth(width)
                                                    : topWidget_->sizeHint().height();
    splitter_->setSizes({top, chartHeight});
    resize(width, top + splitter_->handleWidth() + chartHeight);
}

void ChartWindow::SaveAsChosenFile() {
    const QString path = chooseFile_(this);
    if (!path.isEmpty())
        SaveAs(path);
}

bool ChartWindow::SaveAs(const QString &path) {
    const PictureLayout layout{QSizeF(view_->viewport()->size()), double(logicalDpiY()),
                               windowTitle()};
    if (const auto failure = ExportPicture(path, layout, ChartPainter(view_))) {
        ReportFailure(Q(*failure));
        return false;
    }
    return true;
}

bool ChartWindow::Print() {
    const PrintOutcome outcome = PrintPicture(windowTitle(), QSizeF(view_->viewport()->size()),
                                              ChartPainter(view_), printers_());
    if (!outcome.printed)
        ReportFailure(Q(outcome.message));
    return outcome.printed;
}

QLabel *ChartWindow::WrappedLabel(const QString &text) {
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
