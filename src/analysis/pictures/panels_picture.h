// A run's stacked panels (chart_panels.h) as one picture file: each panel drawn as an analysis
// picture (picture_surface.h) in a band of its own, one under another over the same time, in
// per unit and radians as the window's chart first shows them, each curve in the chart's colour
// and drawn from its kept steps' extremes per pixel column, so no spike is lost.
#pragma once

#include "chart_panels.h"
#include "graph_surface.h"
#include "pictures/analysis_picture.h"
#include "pictures/picture_surface.h"

// One panel's band, the time axis' title on the bottom one only.
inline constexpr double PanelPictureHeight = 230;

// The whole picture: the graph window's plot width and a legend wide enough for the bus's
// names, a band for each panel.
PictureSize PanelsPictureSize(const ChartPanels &panels);

// The panel as an analysis picture over the run's time, its legend at the right.
AnalysisPicture PanelPicture(const ChartPanels &panels, std::size_t panel);

// Clears the surface and draws every panel, the numbers written with the separator; the
// surface's scale is then the picture's pixels (PanelsPictureSize).
void DrawPanels(GraphSurface &surface, const ChartPanels &panels, char separator);
