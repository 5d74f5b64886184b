// An analysis' picture (analysis_picture.h) drawn on a GraphSurface, so the one render routine
// writes it as PNG, SVG or PDF: the grid at the axes' round ticks with their numbers, the axes'
// titles, the curves in their order, the marks over them with their captions, and the legend
// at the right or below. The window's chart draws the same description with Qt Charts.
#pragma once

#include "graph_surface.h"
#include "pictures/analysis_picture.h"

// The picture's size in pixels, as a PNG is written: that of the graph window.
inline constexpr double PictureWidth = 777;
inline constexpr double PictureHeight = 412;

// A picture's size in pixels, and the room a legend at the right of it takes.
struct PictureSize {
    double width = PictureWidth, height = PictureHeight;
    double rightLegend = 177;
};

// Clears the surface and draws the picture, the numbers written with the separator; a picture
// of another size than the graph window's (a panel of a stacked picture) when given one.
void DrawPicture(GraphSurface &surface, const AnalysisPicture &picture, char separator,
                 PictureSize size = {});
