#include "pictures/panels_picture.h"

#include "run/results_chart_texts.h"

#include <algorithm>
#include <string>

namespace rct = results_chart_texts;

namespace {

// About the plot's width in pixels: a point per column's extreme is all a file can show.
constexpr int PlotColumns = 600;
// The legend at the right has room for the bus's longest names, the plot the graph window's
// width less its legend.
constexpr double PanelLegendWidth = 250;

// Draws `band` (recorded in its own user scale) onto `whole` (scaled in pixels), `top` pixels
// down, in the order it was recorded, so texts stay over or under the lines they were.
void CopyBand(const GraphSurface &band, PictureSize size, double top, GraphSurface &whole) {
    const UserScale &u = band.CoordinateSystem();
    const auto x = [&](double v) { return (v - u.left) / (u.right - u.left) * size.width; };
    const auto y = [&](double v) { return top + (v - u.top) / (u.bottom - u.top) * size.height; };
    const std::vector<GraphLine> &lines = band.Lines();
    std::size_t line = 0;
    const auto linesUpTo = [&](std::size_t end) {
        for (; line < end && line < lines.size(); ++line) {
            const GraphLine &l = lines[line];
            whole.SetDrawWidth(l.width);
            whole.SetDrawStyle(l.style);
            whole.Line(float(x(l.x1)), float(y(l.y1)), float(x(l.x2)), float(y(l.y2)), l.colour);
        }
    };
    for (const GraphText &text : band.Texts()) {
        linesUpTo(text.linesBefore);
        whole.CurrentX = x(text.x);
        whole.CurrentY = y(text.y);
        whole.SetForeColor(text.colour);
        whole.SetFontSize(text.points);
        whole.Print(text.text);
    }
    linesUpTo(lines.size());
}

} // namespace

PictureSize PanelsPictureSize(const ChartPanels &panels) {
    const PictureSize graph;
    return {PictureWidth + PanelLegendWidth - graph.rightLegend,
            PanelPictureHeight * double(std::max<std::size_t>(1, panels.panels.size())),
            PanelLegendWidth};
}

AnalysisPicture PanelPicture(const ChartPanels &panels, std::size_t index) {
    const ChartPanel &panel = panels.panels[index];
    const bool bottom = index + 1 == panels.panels.size();
    AnalysisPicture picture;
    const std::string time(rct::Time), radians(rct::Radians);
    picture.x = {time, radians, bottom ? AxisTitle(time, radians) : std::string()};
    picture.y = {{}, PanelUnit(panel.quantity, false), PanelTitle(panel.quantity, false)};
    picture.legend = LegendPlace::Right;
    const double from = panels.t.empty() ? 0 : panels.t.front();
    const double to = panels.t.empty() ? 1 : panels.t.back();
    for (const ChartCurve &curve : panel.curves) {
        const ChartRgb c = ChartColour(curve.colour);
        PictureCurve drawn{curve.name, {}, PictureColour{std::uint8_t(c.red), std::uint8_t(c.green),
                                                         std::uint8_t(c.blue)}};
        for (const PanelPoint &p : ColumnExtremes(panels.t, curve, from, to, PlotColumns))
            drawn.points.push_back({p.t, p.value});
        picture.curves.push_back(std::move(drawn));
    }
    FitAxes(picture, from, to > from ? to : from + 1);
    return picture;
}

void DrawPanels(GraphSurface &s, const ChartPanels &panels, char separator) {
    const PictureSize whole = PanelsPictureSize(panels);
    s.Cls();
    s.SetAutoRedraw(true);
    s.SetBackColor(graph_colours::White);
    s.Scale(0, 0, whole.width, whole.height);
    const PictureSize band{whole.width, PanelPictureHeight, whole.rightLegend};
    for (std::size_t i = 0; i < panels.panels.size(); ++i) {
        GraphSurface drawn;
        DrawPicture(drawn, PanelPicture(panels, i), separator, band);
        CopyBand(drawn, band, PanelPictureHeight * double(i), s);
    }
    s.SetDrawWidth(1);
    s.SetDrawStyle(LineStyle::Solid);
}
