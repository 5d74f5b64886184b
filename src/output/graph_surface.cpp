/*
 * Records drawing calls as display lists instead of painting them: Line and Print append to the
 * line and text lists, and every change to the lists or the scale bumps the revision. Erase, and
 * through it Cls and SetBackColor, empties both lists, and Print stamps each text with the current
 * line count so texts keep their stacking among the lines.
 */
#include "graph_surface.h"

#include <algorithm>
#include <limits>

void GraphSurface::Erase() {
    lines_.clear();
    // shrink_to_fit hands back the storage of a long run's lines, not just their count.
    lines_.shrink_to_fit();
    texts_.clear();
    texts_.shrink_to_fit();
    ++revision_;
}

void GraphSurface::Cls() {
    Erase();
    CurrentX = 0;
    CurrentY = 0;
}

void GraphSurface::SetBackColor(GraphColour colour) {
    backColor_ = colour;
    Erase();
}

void GraphSurface::Scale(double left, double top, double right, double bottom) {
    scale_ = {left, top, right, bottom};
    ++revision_;
}

void GraphSurface::Line(float x1, float y1, float x2, float y2, GraphColour colour) {
    // DrawWidth is clamped into 1..65535 to fit the 16-bit width field: 0 or -3 records as 1, and
    // 70000 as 65535.
    const auto width = static_cast<std::uint16_t>(
        std::clamp(drawWidth_, 1, static_cast<int>(std::numeric_limits<std::uint16_t>::max())));
    lines_.push_back({x1, y1, x2, y2, colour, width, drawStyle_});
    CurrentX = x2;
    CurrentY = y2;
    ++revision_;
}

void GraphSurface::Print(std::string_view text) {
    texts_.push_back({CurrentX, CurrentY, std::string(text), fontSize_, foreColor_,
                      static_cast<std::uint32_t>(lines_.size())});
    ++revision_;
}
