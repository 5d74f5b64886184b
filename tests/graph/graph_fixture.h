// The graph of a default run, drawn as the run draws it: axes, then the four curves.
#pragma once

#include "default_run.h"
#include "draw_axes.h"
#include "graph_render.h"
#include "plot_curves.h"

#include "../support/temp_folder.h"

#include <QImage>
#include <QPainter>
#include <QPalette>

// A palette with the usual desktop's light-grey button face, so pixels can be told apart.
inline QPalette TestPalette() {
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::ButtonText, Qt::black);
    return palette;
}

inline QColor GridColour() {
    return QColor(0xF0, 0xF0, 0xF0);
}
inline QColor ZeroColour() {
    return ResolveColour(ZeroLineColour, TestPalette());
}

struct DefaultGraph {
    DefaultRun run;
    GraphSurface graph;
    DefaultGraph() {
        DrawAxes(graph, run.s->params, ',');
        PlotCurves(graph, *run.s);
    }
};

inline RenderOptions TestOptions(QSizeF view = QSizeF(GraphWindowSize)) {
    RenderOptions options;
    options.view = view;
    options.palette = TestPalette();
    return options;
}

// The graph rendered on an image of the given size, laid out for the designed window.
inline QImage Rendered(const GraphSurface &graph, QSize size = GraphWindowSize,
                       QSizeF view = QSizeF(GraphWindowSize)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    RenderGraph(graph, painter, QRectF(image.rect()), TestOptions(view));
    painter.end();
    return image;
}

// Where a point of the default graph's coordinate system (-20..420, 8.75..-8.75) lands on a
// window-sized image.
inline int DefaultColumn(double x, double scale = 1) {
    return int((x + 20) / 440 * 777 * scale);
}
inline int DefaultRow(double y, double scale = 1) {
    return int((8.75 - y) / 17.5 * 412 * scale);
}
