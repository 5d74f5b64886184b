// The one routine that paints the recorded graph: on the window at any size, on a PNG, an SVG,
// a PDF and the printer. The graph is laid out at the size of the window it is shown in (its
// "view") and then scaled as a whole onto the target area, text and line widths included, so a
// page shows exactly what the window shows, only finer.
#pragma once

#include "graph_surface.h"
#include "picture_export.h"

#include <QFont>
#include <QPalette>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>

class QPainter;

// The graph window's designed client area: 11655 x 6180 twips at 96 dots per inch.
inline constexpr QSize GraphWindowSize{777, 412};

// A second run's curves drawn under the graph's own, to compare two runs: after the graph's
// first atLine lines (its grid) and before the rest, in the graph's coordinate system, as
// lighter dashed lines, with a key in the top margin that tells the solid lines from the
// dashed ones.
struct GraphUnderlay {
    const GraphSurface *curves = nullptr;
    std::size_t atLine = 0;
    QString currentKey;  // the caption of the solid lines: the graph's own curves
    QString underlayKey; // the caption of the dashed lines: these
};

// How far the underlay's colours are faded towards white.
inline constexpr double UnderlayFading = 0.55;
// A curve's colour as its underlay draws it.
QColor UnderlayColour(const QColor &colour);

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
    // Another run's curves to compare with; none unless the window shows the comparison.
    std::optional<GraphUnderlay> underlay;
    // Leaves out the lines a picture cannot show: on the window and a PNG only what is certainly
    // painted over, so every pixel stays the same; on SVG, PDF and the printer what the window's
    // own pixels would not show, and texts repeated on one of them, so a long run's file and
    // time follow the window's size. Off only to compare against.
    bool skipUnseen = true;
};

// One axis of the user coordinate system onto view pixels. An axis with no extent (or none a
// double can hold) puts every coordinate on its middle.
class AxisMap {
public:
    AxisMap(double from, double to, double length);
    // An infinite coordinate (or one that overflows on the way) is clamped far beyond any
    // view, where clipping still works on finite numbers.
    double operator()(double v) const;
    // The user coordinate at a view pixel: the inverse, NaN on an axis with no extent.
    double ToUser(double pixel) const;
    static constexpr double WildLimit = 1e300;

private:
    double from_ = 0, factor_ = 1, middle_;
    bool flat_ = true;
};

// A graph's user coordinate system on a view of the given size, as the graph is painted.
struct ViewMapping {
    ViewMapping(const UserScale &scale, const QSizeF &view);
    AxisMap x, y;
};

// A recorded colour in the given palette: 0x00BBGGRR as it is, 0x800000nn as system colour nn.
QColor ResolveColour(GraphColour colour, const QPalette &palette);

// Paints the surface onto area: background, then lines and texts in the order they were drawn,
// leaving out what the picture cannot show (RenderOptions::skipUnseen).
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
                                       const RenderOptions &options = {},
                                       const PictureSaving &saving = {});
// The same for a name as Qt holds it (a file dialog's choice).
std::optional<std::string> ExportGraph(const GraphSurface &graph, const QString &path,
                                       const RenderOptions &options = {});
