#include "results_chart/stacked_chart.h"

#include "numbers/fill_in.h"
#include "numbers/number_format.h"
#include "picture_export.h"
#include "pictures/analysis_picture.h"
#include "run/results_chart_texts.h"
#include "shared/qt_text.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QFrame>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>

namespace rct = results_chart_texts;

namespace {

constexpr int ReadoutOffset = 16;
// Each wheel notch shows this share of the time range.
constexpr double WheelZoom = 0.8;
// Without a laid-out plot area yet, the curves are drawn for this many pixel columns.
constexpr int FallbackColumns = 1000;
constexpr int PanelMinimumHeight = 124;
constexpr int TimeAxisHeight = 52;

QColor CurveColour(int index) {
    const ChartRgb c = ChartColour(index);
    return QColor(c.red, c.green, c.blue);
}

QLocale ChartLocale(char separator) {
    QLocale locale = separator == ',' ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// A tick of 1, 2, 2,5 or 5 times a power of ten that divides the extent into at most `parts`.
double NiceTick(double extent, int parts) {
    const double raw = extent / std::max(parts, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 2.5, 5.0})
        if (m * power >= raw)
            return m * power;
    return 10 * power;
}

// As many decimals as the labels of ticks this far apart need (0,25 needs two).
int TickLabelDecimals(double tick) {
    int decimals = TickDecimals(tick);
    const double scaled = tick * std::pow(10.0, decimals);
    if (std::abs(scaled - std::round(scaled)) > 1e-6 * scaled)
        ++decimals;
    return decimals;
}

// The pixels between ticks on the time axis: a number's width and a gap.
constexpr int TimeTickPixels = 70;
// The space the chart keeps above and below each value label: a label taller than its share of
// the axis, less that space, is cut to "...".
constexpr double AxisLabelPadding = 4;

// The ticks of this interval from the anchor 0 within the axis' range.
int TickCount(const QValueAxis *axis, double tick) {
    return static_cast<int>(std::floor(axis->max() / tick + 1e-9) -
                            std::ceil(axis->min() / tick - 1e-9)) +
           1;
}

// The tick for an axis this many pixels long: on the time axis as many parts as its numbers
// have room for across; on a value axis the finest round tick that leaves every label its line
// and padding (a label cut to "..." says nothing, so fewer ticks in a low panel).
double TickFor(const QValueAxis *axis, double extent, double pixels) {
    if (axis->orientation() != Qt::Vertical)
        return NiceTick(extent, std::clamp(static_cast<int>(pixels / TimeTickPixels), 2, 10));
    const double label = QFontMetricsF(axis->labelsFont()).height() + 2 * AxisLabelPadding + 1;
    const int room = static_cast<int>(pixels / label);
    for (int parts = 10; parts > 1; --parts) {
        const double tick = NiceTick(extent, parts);
        if (TickCount(axis, tick) <= room)
            return tick;
    }
    return NiceTick(extent, 1);
}

// Round ticks for the axis' range, as many as its length in pixels has room for, labelled with
// the decimals the tick needs; the chart's own fixed ticks for a range too narrow to step
// through.
void FollowRange(QValueAxis *axis, const QChart *chart) {
    const double extent = axis->max() - axis->min();
    const double size = std::max(std::abs(axis->min()), std::abs(axis->max()));
    if (!std::isfinite(extent) || !(extent > 1e-9 * size) || !(extent > 1e-300)) {
        axis->setTickType(QValueAxis::TicksFixed);
        axis->setLabelFormat(QString());
        return;
    }
    const bool vertical = axis->orientation() == Qt::Vertical;
    const double pixels = vertical ? chart->plotArea().height() : chart->plotArea().width();
    const double tick = pixels > 0 ? TickFor(axis, extent, pixels) : NiceTick(extent, 8);
    axis->setTickAnchor(0);
    axis->setTickInterval(tick);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(TickLabelDecimals(tick)));
}

// A new range with ticks for it: the old ticks are dropped first, or the axis would lay out the
// old interval's ticks over the new range (0,1 о.е. apart over 1500 об/мин) before it takes
// the new interval.
void SetAxisRange(QValueAxis *axis, const QChart *chart, double from, double to) {
    axis->setTickType(QValueAxis::TicksFixed);
    axis->setRange(from, to);
    FollowRange(axis, chart);
}

// The curve's kept steps for the plot's pixel columns, in the shown units.
QList<QPointF> Decimated(const std::vector<double> &t, const ChartCurve &curve, double scale,
                         double from, double to, int columns,
                         const std::function<double(double)> &shown) {
    const std::vector<PanelPoint> kept = ColumnExtremes(t, curve, from, to, columns);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(kept.size()));
    for (const PanelPoint &p : kept)
        points.append(QPointF(shown(p.t), p.value * scale));
    return points;
}

} // namespace

StackedChart::StackedChart(char separator, QWidget *parent)
    : QWidget(parent), separator_(separator), stack_(new QWidget), stackLayout_(new QVBoxLayout),
      units_(new QComboBox), time_(new QComboBox), readout_(new QLabel(this)),
      documentTitle_(Q(rct::WindowTitle)),
      menu_(new ChartMenu(this, {Q(rct::DefaultFile), Qt::WidgetWithChildrenShortcut, true},
                          [this] { return Picture(); })) {
    auto *controls = new QHBoxLayout;
    controls->setContentsMargins(8, 6, 8, 2);
    controls->addWidget(new QLabel(Q(rct::UnitsLabel)));
    units_->addItems({Q(rct::UnitsPerUnit), Q(rct::UnitsPhysical)});
    controls->addWidget(units_);
    controls->addSpacing(16);
    controls->addWidget(new QLabel(Q(rct::TimeLabel)));
    time_->addItems({Q(rct::TimeRadians), Q(rct::TimeSeconds)});
    controls->addWidget(time_);
    controls->addStretch(1);
    connect(units_, &QComboBox::currentIndexChanged, this,
            [this](int index) { SetPhysical(index == 1); });
    connect(time_, &QComboBox::currentIndexChanged, this,
            [this](int index) { SetSeconds(index == 1); });

    stackLayout_->setContentsMargins(0, 0, 0, 0);
    stackLayout_->setSpacing(0);
    stack_->setLayout(stackLayout_);
    stack_->setToolTip(Q(rct::Hint));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(controls);
    layout->addWidget(stack_, 1);

    readout_->setObjectName("ResultsChartReadout");
    readout_->setStyleSheet("QLabel { background: rgba(255, 255, 255, 235); border: 1px solid "
                            "#808080; padding: 3px; }");
    readout_->setAttribute(Qt::WA_TransparentForMouseEvents);
    readout_->hide();

    connect(menu_, &ChartMenu::ZoomResetRequested, this, &StackedChart::ResetZoom);
    Show({});
}

StackedChart::~StackedChart() = default;

void StackedChart::Clear() {
    HideReadout();
    for (Panel &panel : views_)
        delete panel.view; // with its chart, which the view owns
    views_.clear();
}

void StackedChart::Show(ChartPanels panels) {
    Clear();
    panels_ = std::move(panels);
    for (std::size_t i = 0; i < panels_.panels.size(); ++i)
        AddPanel(panels_.panels[i], i + 1 == panels_.panels.size());
    const bool physicalKnown = panels_.PhysicalKnown();
    physical_ = physical_ && physicalKnown;
    seconds_ = seconds_ && panels_.omega_b.has_value();
    units_->setEnabled(physicalKnown);
    units_->setToolTip(physicalKnown ? QString() : Q(rct::NoBases));
    time_->setEnabled(panels_.omega_b.has_value());
    time_->setToolTip(panels_.omega_b ? QString() : Q(rct::NoFrequency));
    {
        const QSignalBlocker unitsQuiet(units_), timeQuiet(time_);
        units_->setCurrentIndex(physical_ ? 1 : 0);
        time_->setCurrentIndex(seconds_ ? 1 : 0);
    }
    Retitle();
    ResetZoom();
    // The new panels are laid out once they show: their ticks then follow their real size.
    QMetaObject::invokeMethod(this, &StackedChart::AlignPlots, Qt::QueuedConnection);
}

void StackedChart::AddPanel(const ChartPanel &panel, bool bottom) {
    Panel p;
    p.chart = new QChart;
    p.chart->setLocalizeNumbers(true);
    p.chart->setLocale(ChartLocale(separator_));
    p.chart->setBackgroundRoundness(0);
    p.chart->setMargins(QMargins(4, 2, 8, 2));
    p.chart->legend()->setAlignment(Qt::AlignTop);
    p.x = new QValueAxis;
    p.y = new QValueAxis;
    p.x->setLabelsVisible(bottom);
    p.chart->addAxis(p.x, Qt::AlignBottom);
    p.chart->addAxis(p.y, Qt::AlignLeft);
    for (const ChartCurve &curve : panel.curves) {
        auto *series = new QLineSeries;
        series->setName(Q(curve.name));
        series->setPen(QPen(CurveColour(curve.colour), 1.5));
        p.chart->addSeries(series);
        series->attachAxis(p.x);
        series->attachAxis(p.y);
        p.series.push_back(series);
    }
    // The readout spans the panels and every panel follows the time range: both are the
    // stacked chart's, told by each panel's view.
    p.view = new ChartView(p.chart, separator_, {.ownReadout = false, .panAndWheel = true});
    p.view->setFrameShape(QFrame::NoFrame);
    // The bottom panel carries the time axis' labels and title below its plot.
    p.view->setMinimumHeight(PanelMinimumHeight + (bottom ? TimeAxisHeight : 0));
    p.line = new QFrame(p.view->viewport());
    p.line->setStyleSheet("QFrame { background: #404040; }");
    p.line->setAttribute(Qt::WA_TransparentForMouseEvents);
    p.line->hide();
    stackLayout_->addWidget(p.view, 1);

    const int index = static_cast<int>(views_.size());
    connect(p.x, &QValueAxis::rangeChanged, this, [this, index] { FollowTime(index); });
    connect(p.y, &QValueAxis::rangeChanged, p.y,
            [axis = p.y, chart = p.chart] { FollowRange(axis, chart); });
    connect(p.view, &ChartView::PointerMoved, this,
            [this, index](const QPoint &at) { PointerAt(index, at); });
    connect(p.view, &ChartView::PointerLeft, this, &StackedChart::HideReadout);
    connect(p.view, &ChartView::Wheeled, this,
            [this, index](const QPoint &at, int steps) { Wheel(index, at, steps); });
    connect(p.view, &ChartView::Dragged, this, [this, index](int dx) { Drag(index, dx); });
    connect(p.view, &ChartView::ZoomResetRequested, this, &StackedChart::ResetZoom);
    connect(p.view, &ChartView::MenuRequested, this, [this](const QPoint &at) {
        HideReadout();
        menu_->Popup(at);
    });
    views_.push_back(p);
}

void StackedChart::Retitle() {
    for (std::size_t i = 0; i < views_.size(); ++i) {
        views_[i].y->setTitleText(Q(PanelTitle(panels_.panels[i].quantity, physical_)));
        views_[i].x->setTitleText(
            i + 1 == views_.size() ? Q(rct::Time) + ", " + Q(seconds_ ? rct::Seconds : rct::Radians)
                                   : QString());
    }
}

double StackedChart::Shown(double radians) const {
    return seconds_ ? radians / *panels_.omega_b : radians;
}

double StackedChart::Radians(double shown) const {
    return seconds_ ? shown * *panels_.omega_b : shown;
}

double StackedChart::Scale(const ChartCurve &curve) const {
    return physical_ ? curve.physicalScale.value_or(1) : 1;
}

void StackedChart::SetPhysical(bool physical) {
    physical_ = physical && panels_.PhysicalKnown();
    {
        const QSignalBlocker quiet(units_);
        units_->setCurrentIndex(physical_ ? 1 : 0);
    }
    Retitle();
    if (!views_.empty()) {
        const double from = Radians(views_[0].x->min()), to = Radians(views_[0].x->max());
        for (int i = 0; i < PanelCount(); ++i)
            FitValues(i, from, to);
    }
    Redraw();
    if (readoutSample_)
        ShowReadoutAt(Shown(panels_.t[*readoutSample_]));
    AlignPlots();
}

void StackedChart::SetSeconds(bool seconds) {
    const double from = views_.empty() ? 0 : Radians(views_[0].x->min());
    const double to = views_.empty() ? 0 : Radians(views_[0].x->max());
    seconds_ = seconds && panels_.omega_b.has_value();
    {
        const QSignalBlocker quiet(time_);
        time_->setCurrentIndex(seconds_ ? 1 : 0);
    }
    Retitle();
    HideReadout();
    if (!views_.empty())
        SetTimeRange(Shown(from), Shown(to));
}

// The value axis over every curve's lows and highs between the times (radians), a little
// wider so no curve runs along the frame.
void StackedChart::FitValues(int panel, double from, double to) {
    const std::vector<double> &t = panels_.t;
    const auto begin = std::lower_bound(t.begin(), t.end(), from) - t.begin();
    const auto end = std::upper_bound(t.begin(), t.end(), to) - t.begin();
    double low = INFINITY, high = -INFINITY;
    for (const ChartCurve &curve : panels_.panels[panel].curves) {
        const double scale = Scale(curve);
        for (auto i = begin; i < end; ++i) {
            low = std::min(low, curve.low[i] * scale);
            high = std::max(high, curve.high[i] * scale);
        }
    }
    if (!(low <= high)) {
        low = 0;
        high = 1;
    }
    double margin = (high - low) * 0.05;
    if (!(margin > 0))
        margin = std::max(std::abs(high) * 0.1, 0.1);
    SetAxisRange(views_[panel].y, views_[panel].chart, low - margin, high + margin);
}

void StackedChart::SetTimeRange(double from, double to) {
    if (views_.empty() || !(to > from))
        return;
    following_ = true;
    for (Panel &panel : views_)
        SetAxisRange(panel.x, panel.chart, from, to);
    following_ = false;
    Redraw();
}

void StackedChart::ResetZoom() {
    HideReadout();
    if (views_.empty())
        return;
    const double from = panels_.t.empty() ? 0 : panels_.t.front();
    double to = panels_.t.empty() ? 1 : panels_.t.back();
    if (!(to > from))
        to = from + 1;
    for (int i = 0; i < PanelCount(); ++i)
        FitValues(i, from, to);
    SetTimeRange(Shown(from), Shown(to));
}

// One panel's time range changed (its rubber band, say): the others take it.
void StackedChart::FollowTime(int source) {
    if (following_)
        return;
    const QValueAxis *x = views_[source].x;
    SetTimeRange(x->min(), x->max());
}

void StackedChart::Redraw() {
    if (views_.empty())
        return;
    const double from = Radians(views_[0].x->min()), to = Radians(views_[0].x->max());
    const auto shown = [this](double radians) { return Shown(radians); };
    for (std::size_t i = 0; i < views_.size(); ++i) {
        const double width = views_[i].chart->plotArea().width();
        const int columns = width >= 10 ? static_cast<int>(width) : FallbackColumns;
        const std::vector<ChartCurve> &curves = panels_.panels[i].curves;
        for (std::size_t k = 0; k < curves.size(); ++k)
            views_[i].series[k]->replace(
                Decimated(panels_.t, curves[k], Scale(curves[k]), from, to, columns, shown));
    }
}

// Each panel's plot area as its chart lays it out by itself.
std::vector<QRectF> StackedChart::NaturalPlots() {
    std::vector<QRectF> natural;
    for (Panel &panel : views_) {
        panel.chart->setPlotArea(QRectF());
        if (panel.chart->layout())
            panel.chart->layout()->activate();
        natural.push_back(panel.chart->plotArea());
    }
    return natural;
}

// The panels' plot areas one above the other, all of one height (the bottom panel's view the
// higher by what its time axis takes): each starts where the widest value labels end.
void StackedChart::AlignPlots() {
    if (views_.empty() || !isVisible())
        return;
    layout()->activate(); // panels just added get their size first
    std::vector<QRectF> natural = NaturalPlots();
    const int panels = PanelCount();
    if (panels > 1) {
        const auto frame = [&](int i) { return views_[i].view->height() - natural[i].height(); };
        const int axis = std::max(0, static_cast<int>(std::lround(frame(panels - 1) - frame(0))));
        const int plots = std::max(0, stack_->height() - axis);
        for (int i = 0; i < panels; ++i)
            stackLayout_->setStretch(i, plots / panels + (i + 1 == panels ? axis : 0));
        stackLayout_->activate();
        natural = NaturalPlots();
    }
    double left = 0, right = 1e9;
    for (const QRectF &plot : natural) {
        left = std::max(left, plot.left());
        right = std::min(right, plot.right());
    }
    if (!(right - left > 10))
        return;
    for (std::size_t i = 0; i < views_.size(); ++i) {
        views_[i].chart->setPlotArea(
            QRectF(left, natural[i].top(), right - left, natural[i].height()));
        FollowRange(views_[i].x, views_[i].chart);
        FollowRange(views_[i].y, views_[i].chart);
    }
    Redraw();
}

void StackedChart::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    HideReadout();
    AlignPlots();
}

void StackedChart::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    AlignPlots();
}

void StackedChart::PointerAt(int panel, const QPoint &at) {
    const Panel &p = views_[panel];
    const QPointF onChart = p.chart->mapFromScene(p.view->mapToScene(at));
    if (!p.chart->plotArea().contains(onChart) || panels_.t.empty()) {
        HideReadout();
        return;
    }
    ShowReadoutAt(p.chart->mapToValue(onChart).x());
    // The box beside the pointer, inside the widget.
    const QPoint pointer = p.view->viewport()->mapTo(this, at);
    QPoint place = pointer + QPoint(ReadoutOffset, ReadoutOffset);
    const QSize box = readout_->size();
    if (place.x() + box.width() > width())
        place.setX(pointer.x() - ReadoutOffset - box.width());
    if (place.y() + box.height() > height())
        place.setY(pointer.y() - ReadoutOffset - box.height());
    readout_->move(std::max(0, place.x()), std::max(0, place.y()));
}

QString StackedChart::Number(double value) const {
    return Q(physical_ ? FormatPhysical(value, separator_) : FormatFixed(value, 4, separator_));
}

void StackedChart::ShowReadoutAt(double shownTime) {
    if (panels_.t.empty() || views_.empty())
        return;
    const std::size_t index = panels_.NearestSample(Radians(shownTime));
    readoutSample_ = index;
    const double t = panels_.t[index];
    const std::string timeNumber =
        seconds_ ? FormatPhysical(Shown(t), separator_) : FormatFixed(t, 3, separator_);
    QString text = Q(FillIn(rct::TimeReading,
                            {timeNumber, std::string(seconds_ ? rct::Seconds : rct::Radians)}));
    for (std::size_t i = 0; i < views_.size(); ++i) {
        const ChartPanel &panel = panels_.panels[i];
        const std::string unit = PanelUnit(panel.quantity, physical_);
        for (const ChartCurve &curve : panel.curves)
            text +=
                "\n" + Q(FillIn(rct::CurveReading,
                                {curve.name,
                                 Number(curve.value[index] * Scale(curve)).toStdString(), unit}));
        // The line across the panel's plot at the step's time.
        const Panel &p = views_[i];
        const QRectF plot = p.chart->plotArea();
        const QPointF onChart = p.series.empty()
                                    ? QPointF()
                                    : p.chart->mapToPosition(QPointF(Shown(t), 0), p.series[0]);
        if (p.series.empty() || onChart.x() < plot.left() || onChart.x() > plot.right()) {
            p.line->hide();
            continue;
        }
        const QPoint top =
            p.view->mapFromScene(p.chart->mapToScene(QPointF(onChart.x(), plot.top())));
        const QPoint bottom =
            p.view->mapFromScene(p.chart->mapToScene(QPointF(onChart.x(), plot.bottom())));
        p.line->setGeometry(top.x(), top.y(), 1, std::max(1, bottom.y() - top.y()));
        p.line->show();
    }
    readout_->setText(text);
    readout_->adjustSize();
    readout_->raise();
    readout_->show();
}

void StackedChart::HideReadout() {
    readoutSample_.reset();
    readout_->hide();
    for (Panel &panel : views_)
        panel.line->hide();
}

std::vector<double> StackedChart::ReadoutValues() const {
    std::vector<double> values;
    if (!readoutSample_)
        return values;
    for (const ChartPanel &panel : panels_.panels)
        for (const ChartCurve &curve : panel.curves)
            values.push_back(curve.value[*readoutSample_] * Scale(curve));
    return values;
}

QString StackedChart::ReadoutText() const {
    return readout_->isVisible() ? readout_->text() : QString();
}

// The wheel away from the user shows less time about the pointer's time, towards shows more.
void StackedChart::Wheel(int panel, const QPoint &at, int steps) {
    const Panel &p = views_[panel];
    const QValueAxis *x = p.x;
    const QPointF onChart = p.chart->mapFromScene(p.view->mapToScene(at));
    const double centre = std::clamp(p.chart->mapToValue(onChart).x(), x->min(), x->max());
    const double factor = std::pow(WheelZoom, steps);
    SetTimeRange(centre - (centre - x->min()) * factor, centre + (x->max() - centre) * factor);
}

void StackedChart::Drag(int panel, int dxPixels) {
    const Panel &p = views_[panel];
    const double width = p.chart->plotArea().width();
    if (!(width > 0))
        return;
    const double shift = -dxPixels * (p.x->max() - p.x->min()) / width;
    SetTimeRange(p.x->min() + shift, p.x->max() + shift);
}

QSize StackedChart::PictureSize() const {
    return stack_->size();
}

// The panels as they stand, scaled onto the area: the readout and its line are widgets over
// the views, not part of the charts, so no picture holds them.
void StackedChart::Paint(QPainter &painter, const QRectF &area) const {
    painter.fillRect(area, palette().window());
    const QSize size = PictureSize();
    const double sx = area.width() / size.width(), sy = area.height() / size.height();
    for (const Panel &panel : views_) {
        const QRect r = panel.view->geometry();
        const QRectF target(area.x() + r.x() * sx, area.y() + r.y() * sy, r.width() * sx,
                            r.height() * sy);
        panel.view->render(&painter, target, panel.view->viewport()->rect(), Qt::IgnoreAspectRatio);
    }
}

ChartPicture StackedChart::Picture() const {
    return {{QSizeF(PictureSize()), double(logicalDpiY()), documentTitle_},
            [this](QPainter &painter, const QRectF &area) { Paint(painter, area); },
            std::nullopt};
}
