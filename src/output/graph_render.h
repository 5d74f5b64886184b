// The one routine that paints the recorded graph: on the window at any size, on a PNG, an SVG,
// a PDF and the printer. The graph is laid out at the size of the window it is shown in (its
// "view") and then scaled as a whole onto the target area, text and line widths included, so a
// page shows exactly what the window shows, only finer.
#pragma once

#include "graph_surface.h"

#include <QFont>
#include <QPalette>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <string>

class QPainter;

// The graph window's designed client area: 11655 x 6180 twips at 96 dots per inch.
inline constexpr QSize GraphWindowSize{777, 412};

struct RenderOptions {
    // The window size, in its own pixels, that the graph is laid out for; an empty size means
    // the area itself.
    QSizeF view;
    // The window's logical dots per inch: text sizes in points become view pixels through it.
    double dotsPerInch = 96;
    // The palette that system colours are taken from; the application's when unset.
    std::optional<QPalette> palette;
    // The window's default text font; the application's when unset.
    std::optional<QFont> font;
};

// A recorded colour in the given palette: 0x00BBGGRR as it is, 0x800000nn as system colour nn.
QColor ResolveColour(GraphColour colour, const QPalette &palette);

// The largest rectangle of the view's proportions centred in target.
QRectF FitKeepingAspect(const QSizeF &view, const QRectF &target);

// Paints the surface onto area: background, then lines and texts in the order they were drawn.
// The user coordinate system spans the whole area; a coordinate system with no width or no
// height puts everything on the middle of that axis. Segments are clipped in double precision
// before they reach the painter, so no coordinate, however wild, can break the drawing.
void RenderGraph(const GraphSurface &graph, QPainter &painter, const QRectF &area,
                 const RenderOptions &options = {});

// Saves the graph as the window shows it, the format chosen by the file's extension: PNG at the
// window's pixel size (777 x 412 unless options.view says otherwise), SVG and PDF as vectors.
// The path is the file's name as the system holds it, kept byte for byte (a name that is not
// UTF-8 included). The file is replaced only when the whole picture was written; an existing
// target that is no regular file, or is read-only, is never replaced; a symbolic link is
// followed. Returns the message for the user when it cannot be saved.
std::optional<std::string> ExportGraph(const GraphSurface &graph, const std::string &path,
                                       const RenderOptions &options = {});
// The same for a name as Qt holds it (a file dialog's choice).
std::optional<std::string> ExportGraph(const GraphSurface &graph, const QString &path,
                                       const RenderOptions &options = {});
