#include "graph_render.h"

#include "atomic_file.h"
#include "messages.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QVector>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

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

// One axis of the user coordinate system onto view pixels. An axis with no extent (or none a
// double can hold) puts every coordinate on its middle.
class AxisMap {
public:
    AxisMap(double from, double to, double length) : middle_(length / 2) {
        const double span = to - from;
        const double factor = length / span;
        flat_ = !(std::isfinite(from) && std::isfinite(to) && std::isfinite(span) && span != 0 &&
                  std::isfinite(factor) && factor != 0);
        if (!flat_) {
            from_ = from;
            factor_ = factor;
        }
    }
    // An infinite coordinate (or one that overflows on the way) is clamped far beyond any
    // view, where the clipping below still works on finite numbers.
    double operator()(double v) const {
        if (flat_)
            return middle_;
        return std::clamp((v - from_) * factor_, -WildLimit, WildLimit);
    }
    static constexpr double WildLimit = 1e300;

private:
    double from_ = 0, factor_ = 1, middle_;
    bool flat_ = true;
};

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

// Replays the display list in view pixels, batching runs of lines that share a pen.
class Replay {
public:
    Replay(const GraphSurface &graph, QPainter &painter, const QSizeF &view,
           const RenderOptions &options)
        : graph_(graph), painter_(painter), view_(view),
          palette_(options.palette.value_or(QGuiApplication::palette())),
          font_(options.font.value_or(QGuiApplication::font())), dpi_(options.dotsPerInch),
          x_(graph.CoordinateSystem().left, graph.CoordinateSystem().right, view.width()),
          y_(graph.CoordinateSystem().top, graph.CoordinateSystem().bottom, view.height()) {}

    void Run() {
        painter_.fillRect(QRectF(QPointF(0, 0), view_),
                          ResolveColour(graph_.BackColor(), palette_));
        const auto &lines = graph_.Lines();
        const auto &texts = graph_.Texts();
        std::size_t nextText = 0;
        for (std::size_t i = 0; i <= lines.size(); ++i) {
            while (nextText < texts.size() && texts[nextText].linesBefore <= i) {
                Flush();
                DrawText(texts[nextText++]);
            }
            if (i < lines.size())
                AddLine(lines[i]);
        }
        Flush();
    }

private:
    void AddLine(const GraphLine &l) {
        const QPen pen = PenOf(l);
        if (!batch_.isEmpty() && pen != batchPen_)
            Flush();
        batchPen_ = pen;
        // A margin of the pen's width keeps the ends of lines just outside the view intact.
        const double margin = l.width + 2.0;
        const QRectF bounds(-margin, -margin, view_.width() + 2 * margin,
                            view_.height() + 2 * margin);
        if (auto segment = Clip(x_(l.x1), y_(l.y1), x_(l.x2), y_(l.y2), bounds))
            batch_.append(*segment);
    }

    QPen PenOf(const GraphLine &l) const {
        QPen pen(ResolveColour(l.colour, palette_), l.width, PenStyleOf(l.style), Qt::SquareCap,
                 Qt::MiterJoin);
        return pen;
    }

    void Flush() {
        if (batch_.isEmpty())
            return;
        painter_.setPen(batchPen_);
        painter_.drawLines(batch_);
        batch_.clear();
    }

    void DrawText(const GraphText &t) {
        const double x = x_(t.x), y = y_(t.y);
        // A text anchored this far out cannot reach the view.
        const double reach = 4 * std::max(view_.width(), view_.height()) + 1000;
        if (std::fabs(x) > reach || std::fabs(y) > reach)
            return;
        QFont font = font_;
        // Points through the window's dpi: the text scales with the rest of the picture.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(t.points * dpi_ / 72))));
        painter_.setFont(font);
        painter_.setPen(ResolveColour(t.colour, palette_));
        const QFontMetricsF metrics(font, painter_.device());
        painter_.drawText(QPointF(x, y + metrics.ascent()), QString::fromStdString(t.text));
    }

    const GraphSurface &graph_;
    QPainter &painter_;
    QSizeF view_;
    QPalette palette_;
    QFont font_;
    double dpi_;
    AxisMap x_, y_;
    QVector<QLineF> batch_;
    QPen batchPen_;
};

enum class ExportFormat { Png, Svg, Pdf };

// The format by the extension of the file's name, in any case: what follows its last '.'.
std::optional<ExportFormat> FormatOf(std::string_view path) {
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    std::string suffix(name.substr(dot + 1));
    for (char &c : suffix)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (suffix == "png")
        return ExportFormat::Png;
    if (suffix == "svg")
        return ExportFormat::Svg;
    if (suffix == "pdf")
        return ExportFormat::Pdf;
    return std::nullopt;
}

// Paints onto a device that opens on QPainter::begin; false when it could not be painted.
bool PaintOn(QPaintDevice &device, const GraphSurface &graph, const QRectF &area,
             const RenderOptions &options) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    RenderGraph(graph, painter, area, options);
    return painter.end();
}

bool WritePng(QIODevice &file, const GraphSurface &graph, const RenderOptions &options) {
    QImage image(options.view.toSize(), QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(options.dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return PaintOn(image, graph, QRectF(image.rect()), options) && image.save(&file, "PNG");
}

bool WriteSvg(QIODevice &file, const GraphSurface &graph, const RenderOptions &options) {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(options.view.toSize());
    svg.setViewBox(QRectF(QPointF(0, 0), options.view));
    svg.setResolution(static_cast<int>(std::lround(options.dotsPerInch)));
    svg.setTitle(QStringLiteral("Графики"));
    return PaintOn(svg, graph, QRectF(QPointF(0, 0), options.view), options);
}

bool WritePdf(QIODevice &file, const GraphSurface &graph, const RenderOptions &options) {
    QPdfWriter pdf(&file);
    pdf.setTitle(QStringLiteral("Графики"));
    pdf.setResolution(1200);
    // One page the size of the window at its dpi, no margins.
    pdf.setPageSize(QPageSize(options.view * (72 / options.dotsPerInch), QPageSize::Point,
                              QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    const QRectF page(0, 0, pdf.width(), pdf.height());
    return PaintOn(pdf, graph, FitKeepingAspect(options.view, page), options);
}

} // namespace

QColor ResolveColour(GraphColour colour, const QPalette &palette) {
    if (IsSystemColour(colour)) {
        const std::size_t index = static_cast<std::size_t>(SystemColourIndex(colour));
        if (index < SystemColourRoles.size())
            return palette.color(SystemColourRoles[index].group, SystemColourRoles[index].role);
        return palette.color(QPalette::Active, QPalette::WindowText);
    }
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

QRectF FitKeepingAspect(const QSizeF &view, const QRectF &target) {
    if (view.isEmpty())
        return target;
    const QSizeF fitted = view.scaled(target.size(), Qt::KeepAspectRatio);
    return QRectF(target.left() + (target.width() - fitted.width()) / 2,
                  target.top() + (target.height() - fitted.height()) / 2, fitted.width(),
                  fitted.height());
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
    Replay(graph, painter, view, options).Run();
    painter.restore();
}

std::optional<std::string> ExportGraph(const GraphSurface &graph, const std::string &path,
                                       const RenderOptions &options) {
    const std::optional<ExportFormat> format = FormatOf(path);
    if (!format)
        return messages::GraphFormatUnknown(path);
    RenderOptions window = options;
    if (window.view.isEmpty())
        window.view = QSizeF(GraphWindowSize);

    // A target that is no file (a device, a FIFO, a folder) is refused before anything is
    // drawn. The picture is drawn in memory and then replaces the old file in one step: the
    // temporary beside the file lives only while the bytes are written, not while a large
    // picture is drawn.
    if (const auto reason = RefusalToReplace(path))
        return messages::GraphCannotBeSaved(path, *reason);
    QBuffer picture;
    picture.open(QIODevice::WriteOnly);
    bool drawn = false;
    switch (*format) {
    case ExportFormat::Png:
        drawn = WritePng(picture, graph, window);
        break;
    case ExportFormat::Svg:
        drawn = WriteSvg(picture, graph, window);
        break;
    case ExportFormat::Pdf:
        drawn = WritePdf(picture, graph, window);
        break;
    }
    picture.close();
    if (!drawn)
        return messages::GraphCannotBeSaved(path, messages::PictureNotDrawn);
    const QByteArray &bytes = picture.data();
    if (const auto reason =
            WriteFileAtomically(path, std::string_view(bytes.constData(), bytes.size())))
        return messages::GraphCannotBeSaved(path, *reason);
    return std::nullopt;
}

std::optional<std::string> ExportGraph(const GraphSurface &graph, const QString &path,
                                       const RenderOptions &options) {
    return ExportGraph(graph, QFile::encodeName(path).toStdString(), options);
}
