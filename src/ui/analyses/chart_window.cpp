#include "chart_window.h"

#include "analysis_picture.h"
#include "analysis_window_texts.h"
#include "graph_print.h"
#include "input_fields.h"
#include "number_format.h"
#include "parameter_file.h"
#include "physical_picture.h"
#include "picture_export.h"
#include "picture_file_dialog.h"
#include "qt_text.h"
#include "window_captions.h"
#include "window_texts.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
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

// The quantity a curve's values are, as its picture names it, else the vertical axis'.
constexpr const char *CurveSymbol = "curveSymbol";
constexpr const char *CurveUnit = "curveUnit";

AxisWords QuantityOf(const QXYSeries *series, const AxisWords &axis) {
    const QString symbol = series->property(CurveSymbol).toString();
    return symbol.isEmpty() ? axis : AxisWords{symbol, series->property(CurveUnit).toString()};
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
// widgets over the view, not part of the chart, so no picture holds them. What lies outside
// the chart's rounded background is the view's own background, as the window shows it.
void PaintChart(ChartView *view, QPainter &painter, const QRectF &area) {
    const QWidget *viewport = view->viewport();
    painter.fillRect(area, viewport->palette().color(viewport->backgroundRole()));
    view->render(&painter, area, viewport->rect(), Qt::IgnoreAspectRatio);
}

PicturePainter ChartPainter(ChartView *view) {
    return [view](QPainter &painter, const QRectF &area) { PaintChart(view, painter, area); };
}

// The chart without its curves and marks: each drawn fully transparent, so its legend entry
// stays as it is.
PicturePainter FramePainter(ChartView *view) {
    return [view](QPainter &painter, const QRectF &area) {
        QList<QPair<QAbstractSeries *, qreal>> opacities;
        for (QAbstractSeries *series : view->chart()->series()) {
            opacities.append({series, series->opacity()});
            series->setOpacity(0);
        }
        PaintChart(view, painter, area);
        for (const auto &[series, opacity] : opacities)
            series->setOpacity(opacity);
    };
}

// The curves and marks alone, where the chart shows them: the plot area held where it is while
// the background, the axes and the legend are hidden, and given back to the layout after.
PicturePainter PlotPainter(ChartView *view) {
    return [view](QPainter &painter, const QRectF &area) {
        QChart *chart = view->chart();
        chart->setPlotArea(chart->plotArea());
        const bool background = chart->isBackgroundVisible();
        const bool legend = chart->legend()->isVisible();
        chart->setBackgroundVisible(false);
        chart->legend()->setVisible(false);
        QList<QAbstractAxis *> axes;
        for (QAbstractAxis *axis : chart->axes())
            if (axis->isVisible()) {
                axes.append(axis);
                axis->setVisible(false);
            }
        chart->layout()->activate();
        view->render(&painter, area, view->viewport()->rect(), Qt::IgnoreAspectRatio);
        for (QAbstractAxis *axis : axes)
            axis->setVisible(true);
        chart->legend()->setVisible(legend);
        chart->setBackgroundVisible(background);
        chart->setPlotArea(QRectF());
        chart->layout()->activate();
    };
}

// The plot area in the view's pixels.
QRectF PlotAreaInView(ChartView *view) {
    QChart *chart = view->chart();
    return view->mapFromScene(chart->mapToScene(chart->plotArea())).boundingRect();
}

// The inputs as an analysis reads them: all but what only the run's own outputs read (the
// results file's name, the graph's height, the table's print step, the curve boxes), as a
// parameter file writes them.
std::string AnalysedText(InputState in) {
    const InputState defaults;
    in.Text1[Text1ResultsFile] = defaults.Text1[Text1ResultsFile];
    const int graphHeight = FindInputField("Ymax")->text1Index;
    in.Text1[graphHeight] = defaults.Text1[graphHeight];
    in.Text3 = defaults.Text3;
    in.Check1 = defaults.Check1;
    return ParameterFileText({in, {}});
}

bool SameForAnalysis(const InputState &a, const InputState &b) {
    return AnalysedText(a) == AnalysedText(b);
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

    // The nearest point of a curve, in pixels, if it is near enough to be the one pointed at;
    // each curve on the scale of its own vertical axis.
    const double xScale = plot.width() / xRange;
    double nearest = NearestPointPixels * NearestPointPixels;
    QXYSeries *nearestSeries = nullptr;
    QPointF nearestPoint;
    double nearestRange = yRange;
    for (QAbstractSeries *series : c->series()) {
        auto *xy = qobject_cast<QXYSeries *>(series);
        if (!xy || !xy->isVisible())
            continue;
        const auto *vertical = qobject_cast<QValueAxis *>(xy->attachedAxes().value(1));
        const double range = vertical ? vertical->max() - vertical->min() : yRange;
        const double yScale = plot.height() / range;
        const QPointF pointer = c->mapToValue(at, xy);
        for (const QPointF &p : xy->points()) {
            const double dx = (p.x() - pointer.x()) * xScale, dy = (p.y() - pointer.y()) * yScale;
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
    BuildUnitsChoice();
    splitter_->addWidget(topWidget_);
    splitter_->addWidget(view_);
    splitter_->setStretchFactor(1, 1);
    splitter_->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildStaleBar(layout);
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

// A pale yellow bar across the top, as an editor's note that its text is out of date: hidden
// while the window's answer is that of the main window's inputs.
void ChartWindow::BuildStaleBar(QVBoxLayout *layout) {
    staleBar_ = new QFrame;
    staleBar_->setObjectName("StaleBar");
    staleBar_->setStyleSheet(
        "#StaleBar { background: #fff4c0; border-bottom: 1px solid #d0b040; }");
    auto *row = new QHBoxLayout(staleBar_);
    row->setContentsMargins(8, 4, 8, 4);
    auto *text = new QLabel(Q(analysis_window_texts::StaleInputs));
    text->setWordWrap(true);
    recompute_ = new QPushButton(Q(analysis_window_texts::Recompute));
    connect(recompute_, &QPushButton::clicked, this, &ChartWindow::RecomputeRequested);
    row->addWidget(text, 1);
    row->addWidget(recompute_);
    staleBar_->hide();
    layout->addWidget(staleBar_);
}

void ChartWindow::SetInputs(const InputState &computedFrom, InputsSource current) {
    inputs_ = computedFrom;
    currentInputs_ = std::move(current);
    bases_ = KnownBases(inputs_);
    OfferUnits();
    CheckInputs();
}

void ChartWindow::BuildUnitsChoice() {
    units_ = new QWidget;
    auto *row = new QHBoxLayout(units_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(Q(analysis_window_texts::UnitsCaption)));
    perUnit_ = new QRadioButton(Q(analysis_window_texts::UnitsPerUnit));
    physical_ = new QRadioButton(Q(analysis_window_texts::UnitsPhysical));
    perUnit_->setChecked(true);
    row->addWidget(perUnit_);
    row->addWidget(physical_);
    row->addStretch(1);
    connect(physical_, &QRadioButton::toggled, this, [this] { ShowUnits(); });
    top_->addWidget(units_);
    OfferUnits();
}

// Physical units only on known bases; per unit again when they are not.
void ChartWindow::OfferUnits() {
    units_->setEnabled(bases_.has_value());
    units_->setToolTip(bases_ ? QString() : Q(analysis_window_texts::UnitsNeedBases));
    if (!bases_ && physical_->isChecked())
        perUnit_->setChecked(true);
}

bool ChartWindow::Physical() const {
    return bases_ && physical_->isChecked();
}

AnalysisPicture ChartWindow::InUnits(const AnalysisPicture &picture) const {
    return Physical() ? PhysicalPicture(picture, *bases_) : picture;
}

void ChartWindow::CheckInputs() {
    if (currentInputs_)
        staleBar_->setVisible(!SameForAnalysis(inputs_, currentInputs_()));
}

void ChartWindow::changeEvent(QEvent *event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        CheckInputs();
    QWidget::changeEvent(event);
}

bool ChartWindow::Stale() const {
    return !staleBar_->isHidden();
}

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
    y2Axis_ = new QValueAxis;
    chart_->addAxis(xAxis_, Qt::AlignBottom);
    chart_->addAxis(yAxis_, Qt::AlignLeft);
    chart_->addAxis(y2Axis_, Qt::AlignRight);
    y2Axis_->setVisible(false);
    for (QValueAxis *axis : {xAxis_, yAxis_, y2Axis_})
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
        AddCurve(curve, curve.rightAxis && picture.y2 ? y2Axis_ : yAxis_);
    for (const PictureMark &mark : picture.marks)
        AddMark(mark);
    ShowRange(xAxis_, picture.x);
    ShowRange(yAxis_, picture.y);
    // A second scale at the right for a quantity of another unit (the current in A beside the
    // torques in N·m).
    y2Axis_->setVisible(picture.y2.has_value());
    if (picture.y2) {
        y2Axis_->setTitleText(Q(picture.y2->title));
        ShowRange(y2Axis_, *picture.y2);
    }
    chart_->legend()->setAlignment(picture.legend == LegendPlace::Right ? Qt::AlignRight
                                                                        : Qt::AlignBottom);
}

void ChartWindow::AddCurve(const PictureCurve &curve, QValueAxis *vertical) {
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
    series->setProperty(CurveSymbol, Q(curve.symbol));
    series->setProperty(CurveUnit, Q(curve.unit));
    chart_->addSeries(series);
    series->attachAxis(xAxis_);
    series->attachAxis(vertical);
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
    // A zoom's new ticks may have asked for a new layout not yet made: the picture is the one
    // the layout gives, the plot area where it will stand.
    QCoreApplication::sendPostedEvents(chart_, QEvent::LayoutRequest);
    const PictureLayout layout{QSizeF(view_->viewport()->size()), double(logicalDpiY()),
                               windowTitle()};
    const ClippedPlot layers{FramePainter(view_), PlotPainter(view_), PlotAreaInView(view_)};
    if (const auto failure = ExportPicture(path, layout, ChartPainter(view_), layers)) {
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
