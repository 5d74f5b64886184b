// Readers of the graph's display list shared by the graph tests.
#pragma once

#include "draw_axes.h"
#include "graph_surface.h"

#include <string>
#include <vector>

// A horizontal grid line is a ButtonFace line that starts at x = 0, stays level and has nonzero
// length; the ticks from x = -2 fail the x1 test and are left out.
inline bool IsHorizontalGridLine(const GraphLine &l) {
    return l.colour == graph_colours::ButtonFace && l.x1 == 0 && l.y1 == l.y2 && l.x2 != 0;
}
// Vertical lines are ButtonFace lines with equal x and differing y, so with zero height (Ymax 0)
// none match.
inline bool IsVerticalGridLine(const GraphLine &l) {
    return l.colour == graph_colours::ButtonFace && l.x1 == l.x2 && l.y1 != l.y2;
}

// Keeps the matching lines in display-list order, so indexes into the result follow drawing order.
template <class Pred> std::vector<GraphLine> LinesWhere(const GraphSurface &g, Pred pred) {
    std::vector<GraphLine> out;
    for (const GraphLine &l : g.Lines())
        if (pred(l))
            out.push_back(l);
    return out;
}

template <class Pred> std::vector<GraphText> TextsWhere(const GraphSurface &g, Pred pred) {
    std::vector<GraphText> out;
    for (const GraphText &t : g.Texts())
        if (pred(t))
            out.push_back(t);
    return out;
}

inline std::vector<GraphLine> HorizontalGrid(const GraphSurface &g) {
    return LinesWhere(g, IsHorizontalGridLine);
}
inline std::vector<GraphLine> VerticalGrid(const GraphSurface &g) {
    return LinesWhere(g, IsVerticalGridLine);
}
inline std::vector<GraphLine> ZeroLines(const GraphSurface &g) {
    return LinesWhere(g, [](const GraphLine &l) { return l.colour == ZeroLineColour; });
}
// The labels of the horizontal grid stand at x = -15.
inline std::vector<GraphText> LevelLabels(const GraphSurface &g) {
    return TextsWhere(g, [](const GraphText &t) { return t.x == -15; });
}
inline std::vector<GraphText> TimeLabels(const GraphSurface &g) {
    // Time labels are every text not at the level labels' x = -15, less the caption.
    return TextsWhere(g, [](const GraphText &t) { return t.x != -15 && t.text != "   T(c)"; });
}

// Only Ymax and Xmax are set; every other field keeps ParameterSet's defaults.
inline ParameterSet Extents(double Ymax, double Xmax) {
    ParameterSet p;
    p.Ymax = Ymax;
    p.Xmax = Xmax;
    return p;
}

// Draws onto a fresh surface, so its display list holds the axes alone.
inline GraphSurface AxesFor(double Ymax, double Xmax, char separator = ',') {
    GraphSurface g;
    DrawAxes(g, Extents(Ymax, Xmax), separator);
    return g;
}
