#include "picture_export.h"

#include "atomic_file.h"
#include "run/messages.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>
#include <string_view>

namespace {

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
bool PaintOn(QPaintDevice &device, const QRectF &area, const PicturePainter &paint) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    paint(painter, area);
    return painter.end();
}

bool WritePng(QIODevice &file, const PictureLayout &layout, const PicturePainter &paint) {
    QImage image(layout.view.toSize(), QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(layout.dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return PaintOn(image, QRectF(image.rect()), paint) && image.save(&file, "PNG");
}

bool WriteSvgOf(QIODevice &file, const PictureLayout &layout, const PicturePainter &paint) {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(layout.view.toSize());
    svg.setViewBox(QRectF(QPointF(0, 0), layout.view));
    svg.setResolution(static_cast<int>(std::lround(layout.dotsPerInch)));
    svg.setTitle(layout.title);
    return PaintOn(svg, QRectF(QPointF(0, 0), layout.view), paint);
}

// One layer's SVG, whole.
std::optional<QByteArray> SvgOf(const PictureLayout &layout, const PicturePainter &paint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!WriteSvgOf(buffer, layout, paint))
        return std::nullopt;
    return buffer.data();
}

// The frame's SVG with the plot's drawing put over it in a group clipped to the plot area. The
// generator writes a document as its header, its <defs>, one group of the drawing and the
// end of the document; the plot's definitions and group go before the frame's end, and the
// document says SVG 1.1, the version that has clip paths.
std::optional<QByteArray> MergeClipped(QByteArray frame, const QByteArray &plot,
                                       const QRectF &area) {
    const QByteArray defsStart = "<defs>\n", defsEnd = "</defs>\n", end = "</svg>";
    const qsizetype plotDefs = plot.indexOf(defsStart), plotBody = plot.indexOf(defsEnd);
    const qsizetype plotEnd = plot.lastIndexOf(end), frameEnd = frame.lastIndexOf(end);
    if (plotDefs < 0 || plotBody < plotDefs || plotEnd < plotBody || frameEnd < 0)
        return std::nullopt;
    const qsizetype definitions = plotDefs + defsStart.size();
    const qsizetype drawing = plotBody + defsEnd.size();
    const QByteArray clip = QStringLiteral("<defs>\n<clipPath id=\"plotArea\"><rect x=\"%1\" "
                                           "y=\"%2\" width=\"%3\" height=\"%4\"/></clipPath>\n")
                                .arg(area.x())
                                .arg(area.y())
                                .arg(area.width())
                                .arg(area.height())
                                .toUtf8();
    frame.truncate(frameEnd);
    frame += clip + plot.mid(definitions, plotBody - definitions) + defsEnd +
             "<g clip-path=\"url(#plotArea)\">\n" + plot.mid(drawing, plotEnd - drawing) +
             "</g>\n" + end + "\n";
    frame.replace(R"( version="1.2" baseProfile="tiny")", R"( version="1.1")");
    return frame;
}

bool WriteSvg(QIODevice &file, const PictureLayout &layout, const PicturePainter &paint,
              const std::optional<ClippedPlot> &layers) {
    if (!layers)
        return WriteSvgOf(file, layout, paint);
    const std::optional<QByteArray> frame = SvgOf(layout, layers->frame);
    const std::optional<QByteArray> plot = SvgOf(layout, layers->plot);
    if (!frame || !plot)
        return false;
    const std::optional<QByteArray> merged = MergeClipped(*frame, *plot, layers->plotArea);
    return merged && file.write(*merged) == merged->size();
}

bool WritePdf(QIODevice &file, const PictureLayout &layout, const PicturePainter &paint) {
    QPdfWriter pdf(&file);
    pdf.setTitle(layout.title);
    pdf.setResolution(1200);
    // One page the size of the window at its dpi, no margins.
    pdf.setPageSize(QPageSize(layout.view * (72 / layout.dotsPerInch), QPageSize::Point, QString(),
                              QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    const QRectF page(0, 0, pdf.width(), pdf.height());
    return PaintOn(pdf, FitKeepingAspect(layout.view, page), paint);
}

} // namespace

QRectF FitKeepingAspect(const QSizeF &view, const QRectF &target) {
    if (view.isEmpty())
        return target;
    const QSizeF fitted = view.scaled(target.size(), Qt::KeepAspectRatio);
    return QRectF(target.left() + (target.width() - fitted.width()) / 2,
                  target.top() + (target.height() - fitted.height()) / 2, fitted.width(),
                  fitted.height());
}

namespace {

std::optional<std::string> Export(const std::string &path, const PictureLayout &layout,
                                  const PicturePainter &paint, const PictureSaving &saving,
                                  const std::optional<ClippedPlot> &svgLayers) {
    std::optional<ExportFormat> format = FormatOf(path);
    if (!format && !saving.streamFormat.empty() && OwnStreamOf(path))
        format = FormatOf("." + std::string(saving.streamFormat));
    if (!format)
        return messages::GraphFormatUnknown(path);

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
        drawn = WritePng(picture, layout, paint);
        break;
    case ExportFormat::Svg:
        drawn = WriteSvg(picture, layout, paint, svgLayers);
        break;
    case ExportFormat::Pdf:
        drawn = WritePdf(picture, layout, paint);
        break;
    }
    picture.close();
    if (!drawn)
        return messages::GraphCannotBeSaved(path, messages::PictureNotDrawn);
    const QByteArray &bytes = picture.data();
    if (const auto reason = WriteFileAtomically(
            path, std::string_view(bytes.constData(), bytes.size()), saving.watch))
        return messages::GraphCannotBeSaved(path, *reason);
    return std::nullopt;
}

} // namespace

std::optional<std::string> ExportPicture(const std::string &path, const PictureLayout &layout,
                                         const PicturePainter &paint, const PictureSaving &saving) {
    return Export(path, layout, paint, saving, std::nullopt);
}

std::optional<std::string> ExportPicture(const QString &path, const PictureLayout &layout,
                                         const PicturePainter &paint,
                                         const std::optional<ClippedPlot> &svgLayers) {
    return Export(QFile::encodeName(path).toStdString(), layout, paint, {}, svgLayers);
}
