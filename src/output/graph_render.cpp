#include "graph_render.h"

#include "inputs/window_captions.h"
#include "unseen_lines.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QVector>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The key's text size, in points: a little larger than the grid's labels, so it reads as a key.
constexpr double KeyPoints = 7;

// The desktop's colour indices as the palette names them.
struct SystemColourRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};
constexpr std::array<SystemColourRole, 25> SystemColourRoles = {{
    {QPalette::Active, QPalette::Midlight},        // 0 scroll bar
    {QPalette::Active, QPalette::Dark},            // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active caption
    {QPalette::Inactive, QPalette::Highlight},     // 3 inactive caption
    {QPalette::Active, QPalette::Window},          // 4 menu
    {QPalette::Active, QPalette::Base},            // 5 window background
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    {QPalette::Active, QPalette::Button},          // 10 active border
    {QPalette::Inactive, QPalette::Button},        // 11 inactive border
    {QPalette::Active, QPalette::Mid},             // 12 application workspace
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlighted text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Inactive, QPalette::WindowText},    // 19 inactive caption text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 tool-tip text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 tool-tip background
}};

// Liang-Barsky: the part of the segment inside the rectangle, or nothing.
std::optional<QLineF> Clip(double x1, double y1, double x2, double y2, const QRectF &r) {
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2))
        return std::nullopt;
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const std::array<std::pair<double, double>, 4> edges = {{
        {-dx, x1 - r.left()},
        {dx, r.right() - x1},
        {-dy, y1 - r.top()},
        {dy, r.bottom() - y1},
    }};
    for (const auto &[p, q] : edges) {
        if (p == 0) {
            if (q < 0)
                return std::nullopt;
            continue;
        }
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    // Rounding can leave a clipped end of a far segment slightly outside: keep it in.
    const auto inX = [&](double x) { return std::clamp(x, r.left(), r.right()); };
    const auto inY = [&](double y) { return std::clamp(y, r.top(), r.bottom()); };
    return QLineF(inX(x1 + t0 * dx), inY(y1 + t0 * dy), inX(x1 + t1 * dx), inY(y1 + t1 * dy));
}

Qt::PenStyle PenStyleOf(LineStyle style) {
    switch (style) {
    case LineStyle::Solid:
        return Qt::SolidLine;
    case LineStyle::Dash:
        return Qt::DashLine;
    case LineStyle::Dot:
        return Qt::DotLine;
    case LineStyle::DashDot:
        return Qt::DashDotLine;
    case LineStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case LineStyle::Transparent:
        return Qt::NoPen;
    }
    return Qt::SolidLine;
}

// Replays the display list in view pixels, batching runs of lines that share a pen. With a pixel
// rule it first finds, back to front, the lines the picture cannot show and leaves them out;
// where the rule is the window's imagined pixels (a vector target) it also leaves out a text
// that repeats, no longer, at the pixel where an earlier one of its colour and size starts.
class Replay {
public:
    Replay(const GraphSurface &graph, QPainter &painter, const QSizeF &view,
           const RenderOptions &options, std::optional<PixelRule> rule)
        : graph_(graph), painter_(painter), view_(view),
          palette_(options.palette.value_or(QGuiApplication::palette())),
          font_(options.font.value_or(QGuiApplication::font())), dpi_(options.dotsPerInch),
          map_(graph.CoordinateSystem(), view), underlay_(options.underlay), rule_(rule) {}

    void Run() {
        painter_.fillRect(QRectF(QPointF(0, 0), view_),
                          ResolveColour(graph_.BackColor(), palette_));
        if (rule_)
            FindUnseenLines();
        const auto &lines = graph_.Lines();
        const auto &texts = graph_.Texts();
        const std::size_t underlayAt =
            underlay_ ? std::min(underlay_->atLine, lines.size()) : lines.size() + 1;
        std::size_t nextText = 0;
        for (std::size_t i = 0; i <= lines.size(); ++i) {
            while (nextText < texts.size() && texts[nextText].linesBefore <= i) {
                Flush();
                DrawText(texts[nextText++]);
            }
            if (i == underlayAt)
                DrawUnderlay();
            if (i < lines.size())
                AddLine(i);
        }
        Flush();
        if (underlay_)
            DrawKey();
    }

private:
    // The segment in view pixels, clipped to a little more than the view; nothing when no part
    // of it can reach the view.
    std::optional<QLineF> ViewSegment(const GraphLine &l) const {
        // A margin of the pen's width keeps the ends of lines just outside the view intact.
        const double margin = l.width + 2.0;
        const QRectF bounds(-margin, -margin, view_.width() + 2 * margin,
                            view_.height() + 2 * margin);
        return Clip(map_.x(l.x1), map_.y(l.y1), map_.x(l.x2), map_.y(l.y2), bounds);
    }

    void FindUnseenLines() {
        const auto &lines = graph_.Lines();
        UnseenLines unseen(static_cast<int>(std::ceil(view_.width())),
                           static_cast<int>(std::ceil(view_.height())), *rule_);
        unseen_.assign(lines.size(), false);
        for (std::size_t i = lines.size(); i-- > 0;) {
            const GraphLine &l = lines[i];
            // On the target's own pixels a slanted line is drawn unjudged: no need to place it.
            if (*rule_ == PixelRule::Certain && l.x1 != l.x2 && l.y1 != l.y2)
                continue;
            const std::optional<QLineF> segment = ViewSegment(l);
            if (!segment || l.style == LineStyle::Transparent) {
                unseen_[i] = true; // paints nothing
                continue;
            }
            const bool opaque = Colour(l.colour).alpha() == 255;
            unseen_[i] = unseen.Offer({segment->x1(), segment->y1(), segment->x2(), segment->y2(),
                                       l.width <= 1, opaque && l.style == LineStyle::Solid});
        }
    }

    void AddLine(std::size_t i) {
        const GraphLine &l = graph_.Lines()[i];
        // A line left out still ends the batch before it, so the lines drawn are batched as
        // they would be with every line drawn.
        const QPen &pen = PenOf(l);
        if (!batch_.isEmpty() && pen != batchPen_)
            Flush();
        batchPen_ = pen;
        if (!unseen_.empty() && unseen_[i])
            return;
        if (auto segment = ViewSegment(l))
            batch_.append(*segment);
    }

    // The underlay's segments joined into one polyline per curve wherever they meet, so the
    // dashes run on along the curve instead of starting afresh at every short segment.
    void DrawUnderlay() {
        Flush();
        if (!underlay_->curves)
            return;
        struct Trace {
            GraphColour colour;
            int width;
            QPolygonF points;
        };
        std::vector<Trace> traces;
        for (const GraphLine &l : underlay_->curves->Lines()) {
            const std::optional<QLineF> segment = ViewSegment(l);
            if (!segment)
                continue;
            auto trace = std::find_if(traces.begin(), traces.end(),
                                      [&](const Trace &t) { return t.colour == l.colour; });
            if (trace == traces.end())
                trace = traces.insert(traces.end(), Trace{l.colour, l.width, {}});
            if (!trace->points.isEmpty() && trace->points.back() != segment->p1()) {
                DrawTrace(trace->points, trace->colour, trace->width);
                trace->points.clear();
            }
            if (trace->points.isEmpty())
                trace->points << segment->p1();
            trace->points << segment->p2();
        }
        for (const Trace &trace : traces)
            DrawTrace(trace.points, trace.colour, trace.width);
    }

    QPen UnderlayPen(GraphColour colour, int width) const {
        QPen pen(UnderlayColour(ResolveColour(colour, palette_)), width, Qt::CustomDashLine,
                 Qt::FlatCap, Qt::MiterJoin);
        pen.setDashPattern({4, 3});
        return pen;
    }

    void DrawTrace(const QPolygonF &points, GraphColour colour, int width) {
        painter_.setPen(UnderlayPen(colour, width));
        painter_.drawPolyline(points);
    }

    // The key in the top margin, right-aligned: a solid sample line and the graph's own caption,
    // then a dashed one and the underlay's.
    void DrawKey() {
        QFont font = font_;
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(KeyPoints * dpi_ / 72))));
        painter_.setFont(font);
        const QFontMetricsF metrics(font, painter_.device());
        const double h = metrics.height(), sample = 2.5 * h, gap = h / 2;
        const double ownWidth = metrics.horizontalAdvance(underlay_->currentKey);
        const double underlayWidth = metrics.horizontalAdvance(underlay_->underlayKey);
        double x =
            view_.width() - h - (sample + gap + ownWidth + 2 * h + sample + gap + underlayWidth);
        const double top = h / 2, middle = top + h / 2;
        const QColor text = ResolveColour(graph_colours::ButtonText, palette_);
        const auto entry = [&](const QPen &pen, const QString &caption, double width) {
            painter_.setPen(pen);
            painter_.drawLine(QPointF(x, middle), QPointF(x + sample, middle));
            x += sample + gap;
            painter_.setPen(text);
            painter_.drawText(QPointF(x, top + metrics.ascent()), caption);
            x += width + 2 * h;
        };
        entry(QPen(text, 1), underlay_->currentKey, ownWidth);
        entry(UnderlayPen(graph_colours::ButtonText, 1), underlay_->underlayKey, underlayWidth);
    }

    // Resolving colours and making pens for each line of a long run costs more than
    // remembering the few a graph uses: its curves alternate four colours segment by segment.
    QColor Colour(GraphColour colour) {
        for (const auto &[recorded, resolved] : colours_)
            if (recorded == colour)
                return resolved;
        colours_.emplace_back(colour, ResolveColour(colour, palette_));
        return colours_.back().second;
    }

    const QPen &PenOf(const GraphLine &l) {
        const PenParts parts{l.colour, l.width, l.style};
        for (const auto &[recorded, pen] : pens_)
            if (recorded == parts)
                return pen;
        pens_.emplace_back(parts, QPen(Colour(l.colour), l.width, PenStyleOf(l.style),
                                       Qt::SquareCap, Qt::MiterJoin));
        return pens_.back().second;
    }

    void Flush() {
        if (batch_.isEmpty())
            return;
        painter_.setPen(batchPen_);
        painter_.drawLines(batch_);
        batch_.clear();
    }

    void DrawText(const GraphText &t) {
        const double x = map_.x(t.x), y = map_.y(t.y);
        // A text anchored this far out cannot reach the view.
        const double reach = 4 * std::max(view_.width(), view_.height()) + 1000;
        if (std::fabs(x) > reach || std::fabs(y) > reach)
            return;
        // Points through the window's dpi: the text scales with the rest of the picture.
        const int pixelSize = std::max(1, static_cast<int>(std::lround(t.points * dpi_ / 72)));
        const QString text = QString::fromStdString(t.text);
        if (rule_ == PixelRule::Window && RepeatsAtItsPixel(x, y, pixelSize, t.colour, text))
            return;
        if (pixelSize != fontPixelSize_) {
            QFont font = font_;
            font.setPixelSize(pixelSize);
            painter_.setFont(font);
            ascent_ = QFontMetricsF(font, painter_.device()).ascent();
            fontPixelSize_ = pixelSize;
        }
        painter_.setPen(Colour(t.colour));
        painter_.drawText(QPointF(x, y + ascent_), text);
    }

    // At the window's pixels a text that starts where an earlier one of its colour and size
    // started, and is no longer, only blurs into it: a long run's hundreds of time labels per
    // pixel are one smudge either way.
    bool RepeatsAtItsPixel(double x, double y, int pixelSize, GraphColour colour,
                           const QString &text) {
        const TextSpot spot{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)),
                            pixelSize, colour};
        auto [it, inserted] = textsAt_.try_emplace(spot, text.size());
        if (inserted)
            return false;
        if (text.size() <= it->second)
            return true;
        it->second = text.size();
        return false;
    }

    using TextSpot = std::tuple<int, int, int, GraphColour>;

    const GraphSurface &graph_;
    QPainter &painter_;
    QSizeF view_;
    QPalette palette_;
    QFont font_;
    double dpi_;
    ViewMapping map_;
    std::optional<GraphUnderlay> underlay_;
    std::optional<PixelRule> rule_;
    std::vector<bool> unseen_;
    QVector<QLineF> batch_;
    QPen batchPen_;
    using PenParts = std::tuple<GraphColour, std::uint16_t, LineStyle>;
    std::vector<std::pair<GraphColour, QColor>> colours_;
    std::vector<std::pair<PenParts, QPen>> pens_;
    int fontPixelSize_ = 0;
    double ascent_ = 0;
    std::map<TextSpot, qsizetype> textsAt_;
};

// The pixel rule the target allows: its own pixels when the view's pixels are the raster
// device's own and a line's colour replaces what is under it; the window's imagined pixels for
// the vector targets; otherwise (a scaled raster, an unknown device) everything is drawn.
std::optional<PixelRule> PixelRuleFor(QPainter &painter) {
    switch (painter.paintEngine()->type()) {
    case QPaintEngine::Raster:
        if (painter.deviceTransform().isIdentity() && painter.opacity() == 1 &&
            painter.compositionMode() == QPainter::CompositionMode_SourceOver)
            return PixelRule::Certain;
        return std::nullopt;
    case QPaintEngine::SVG:
    case QPaintEngine::Pdf: // QPdfWriter and the printers
        return PixelRule::Window;
    default:
        return std::nullopt;
    }
}

} // namespace

AxisMap::AxisMap(double from, double to, double length) : middle_(length / 2) {
    const double span = to - from;
    const double factor = length / span;
    flat_ = !(std::isfinite(from) && std::isfinite(to) && std::isfinite(span) && span != 0 &&
              std::isfinite(factor) && factor != 0);
    if (!flat_) {
        from_ = from;
        factor_ = factor;
    }
}

double AxisMap::operator()(double v) const {
    if (flat_)
        return middle_;
    return std::clamp((v - from_) * factor_, -WildLimit, WildLimit);
}

double AxisMap::ToUser(double pixel) const {
    if (flat_)
        return std::numeric_limits<double>::quiet_NaN();
    return from_ + pixel / factor_;
}

ViewMapping::ViewMapping(const UserScale &scale, const QSizeF &view)
    : x(scale.left, scale.right, view.width()), y(scale.top, scale.bottom, view.height()) {}

QColor ResolveColour(GraphColour colour, const QPalette &palette) {
    if (IsSystemColour(colour)) {
        const std::size_t index = static_cast<std::size_t>(SystemColourIndex(colour));
        if (index < SystemColourRoles.size())
            return palette.color(SystemColourRoles[index].group, SystemColourRoles[index].role);
        return palette.color(QPalette::Active, QPalette::WindowText);
    }
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

QColor UnderlayColour(const QColor &colour) {
    const auto towardsWhite = [](int c) {
        return c + static_cast<int>(std::lround((255 - c) * UnderlayFading));
    };
    return QColor(towardsWhite(colour.red()), towardsWhite(colour.green()),
                  towardsWhite(colour.blue()));
}

void RenderGraph(const GraphSurface &graph, QPainter &painter, const QRectF &area,
                 const RenderOptions &options) {
    const QSizeF view = options.view.isEmpty() ? area.size() : options.view;
    if (area.isEmpty() || view.isEmpty())
        return;
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.translate(area.topLeft());
    painter.scale(area.width() / view.width(), area.height() / view.height());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const std::optional<PixelRule> rule = options.skipUnseen ? PixelRuleFor(painter) : std::nullopt;
    Replay(graph, painter, view, options, rule).Run();
    painter.restore();
}

std::optional<std::string> ExportGraph(const GraphSurface &graph, const std::string &path,
                                       const RenderOptions &options, const PictureSaving &saving) {
    RenderOptions window = options;
    if (window.view.isEmpty())
        window.view = QSizeF(GraphWindowSize);
    return ExportPicture(
        path,
        {window.view, window.dotsPerInch,
         QString::fromUtf8(captions::Form2.data(), captions::Form2.size())},
        [&](QPainter &painter, const QRectF &area) { RenderGraph(graph, painter, area, window); },
        saving);
}

std::optional<std::string> ExportGraph(const GraphSurface &graph, const QString &path,
                                       const RenderOptions &options) {
    return ExportGraph(graph, QFile::encodeName(path).toStdString(), options);
}
