// The grid of the graph: the coordinate system of a run, the horizontal and vertical grid lines
// with their labels, the zero line and the caption of the time axis.
#pragma once

#include "graph_surface.h"
#include "parameter_set.h"

// The zero line's own colour: a plain dark grey, so the zero axis stands out from the light
// button-face grid at a glance while the curves stay the strongest marks on the page.
inline constexpr GraphColour ZeroLineColour = 0x00606060;

// The largest extents whose grid is drawn line by line from the single-precision counters.
// Beyond them the grid of the extent divided by the smallest power of ten that brings it back
// into range is drawn and scaled up by that power (see draw_axes.cpp).
inline constexpr double GridExactYmax = 10000;
inline constexpr double GridExactXmax = 1e6;

// Clears the surface and draws the grid for p.Xmax and p.Ymax, the labels written with the
// user's decimal separator.
void DrawAxes(GraphSurface &Form2, const ParameterSet &p, char decimalSeparator);
