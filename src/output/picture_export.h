// Saving a picture as PNG, SVG or PDF, the format chosen by the file's extension: the recorded
// graph and the analyses' charts alike. The picture is drawn in memory first and then replaces
// the file whole, so a failure at any point leaves the previous file as it was.
#pragma once

#include "atomic_file.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QPainter;

// Paints the picture onto area, which has the proportions of the picture's view.
using PicturePainter = std::function<void(QPainter &painter, const QRectF &area)>;

// A chart's picture as two layers, for an SVG: Qt's SVG generator writes no clipping, so the
// curves a chart clips to its plot area as it paints would run over its axes and legend there.
// The SVG then holds `frame` (all but the curves) and over it `plot` (the curves alone) in a
// group clipped to `plotArea` (in the view's pixels) by a clip path.
struct ClippedPlot {
    PicturePainter frame, plot;
    QRectF plotArea;
};

struct PictureLayout {
    QSizeF view;             // the picture's size in the pixels of the window that shows it
    double dotsPerInch = 96; // the window's logical dots per inch
    QString title;           // the document's title in an SVG and a PDF
};

// How a picture reaches its file, beyond the file's name: what the command line adds.
struct PictureSaving {
    // "png", "svg" or "pdf": the format for a stream of the process's own (standard output),
    // whose name has no extension to go by.
    std::string_view streamFormat;
    TemporaryWatch watch; // told of the temporary while it exists
};

// Saves the picture: PNG at the view's pixel size, SVG and PDF as vectors on one page of the
// view's size. The path is the file's name as the system holds it, kept byte for byte. An
// existing target that is no regular file, or is read-only, is never replaced; a symbolic link
// is followed; a stream of the process's own is written in place. Returns the message for the
// user when it cannot be saved.
std::optional<std::string> ExportPicture(const std::string &path, const PictureLayout &layout,
                                         const PicturePainter &paint,
                                         const PictureSaving &saving = {});
// The same for a name as Qt holds it (a file dialog's choice); a chart's SVG drawn in the two
// layers of svgLayers, when given, instead of by the painter.
std::optional<std::string> ExportPicture(const QString &path, const PictureLayout &layout,
                                         const PicturePainter &paint,
                                         const std::optional<ClippedPlot> &svgLayers = {});

// The largest rectangle of the view's proportions centred in target.
QRectF FitKeepingAspect(const QSizeF &view, const QRectF &target);
