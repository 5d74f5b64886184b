#include "analyses/chart_window.h"

#include "analyses/analysis_window_texts.h"
#include "input_fields.h"
#include "numbers/number_format.h"
#include "parameter_file.h"
#include "picture_export.h"
#include "pictures/analysis_picture.h"
#include "pictures/physical_picture.h"
#include "shared/picture_file_dialog.h"
#include "shared/qt_text.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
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

// Numbers on the axes with the user's separator and without digit groups.
QLocale ChartLocale(char separator) {
    QLocale locale = separator == ',' ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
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

ChartWindow::ChartWindow(const QString &title, const QString &defaultFile, char separator)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      separator_(separator), chart_(new QChart), view_(new ChartView(chart_, separator)),
      splitter_(new QSplitter(Qt::Vertical, this)), top_(new QVBoxLayout),
      menu_(new ChartMenu(this, {defaultFile, Qt::WindowShortcut, false},
                          [this] { return Picture(); })),
      failures_(ShowSaveFailure) {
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

    connect(view_, &ChartView::ZoomResetRequested, chart_, &QChart::zoomReset);
    connect(menu_, &ChartMenu::ZoomResetRequested, chart_, &QChart::zoomReset);
    connect(view_, &ChartView::MenuRequested, this,
            [this](const QPoint &at) { menu_->Popup(at, chart_->isZoomed()); });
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

QString ChartWindow::Number(double value, int decimals) const {
    return Q(FormatFixed(value, decimals, separator_));
}

void ChartWindow::ReportFailure(const QString &text) {
    failures_(this, text);
}

void ChartWindow::SetFailureReporter(FailureReporter reporter) {
    failures_ = reporter;
    menu_->SetFailureReporter(std::move(reporter));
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
    series->setProperty(CurveSymbolProperty, Q(curve.symbol));
    series->setProperty(CurveUnitProperty, Q(curve.unit));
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

// The chart as the window shows it. A zoom's new ticks may have asked for a new layout not yet
// made: the picture is the one the layout gives, the plot area where it will stand.
ChartPicture ChartWindow::Picture() {
    QCoreApplication::sendPostedEvents(chart_, QEvent::LayoutRequest);
    return {{QSizeF(view_->viewport()->size()), double(logicalDpiY()), windowTitle()},
            ChartPainter(view_),
            ClippedPlot{FramePainter(view_), PlotPainter(view_), PlotAreaInView(view_)}};
}

QLabel *ChartWindow::WrappedLabel(const QString &text) {
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
