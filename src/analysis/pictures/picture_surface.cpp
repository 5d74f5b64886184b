#include "pictures/picture_surface.h"

#include "numbers/number_format.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr GraphColour GridColour = 0x00CCCCCC;
constexpr GraphColour Ink = graph_colours::Black;
constexpr float TextPoints = 8;
// About the width of a character at 8 points, and the height of a line of text.
constexpr double CharacterPixels = 6, LinePixels = 18;
// The room left of the plot for the numbers, above it for the vertical axis' title, below it
// for the numbers and the horizontal axis' title, and right of it for a legend there.
constexpr double FrameLeft = 48, FrameTop = 24, BelowFrame = 36;
// The room right of the plot for a second axis' numbers, when there is one.
constexpr double RightAxisRoom = 52;
// A legend entry: its sample line's length, then its name.
constexpr double SampleLength = 22, NameGap = 4;
constexpr double MarkRadius = 5.5; // the window's markers are 11 pixels across

GraphColour ColourOf(PictureColour c) {
    return Rgb(c.red, c.green, c.blue);
}

double TextPixels(const std::string &text) {
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    return CharacterPixels * double(characters);
}

double EntryPixels(const std::string &name) {
    return SampleLength + NameGap + TextPixels(name) + 16;
}

// Where the plot's frame stands in the picture, in pixels, and the user coordinates of any
// pixel. The legend below takes as many rows as its entries need across the frame.
class Layout {
public:
    Layout(const AnalysisPicture &p, PictureSize size) : x_(p.x), y_(p.y), size_(size) {
        axisRoom_ = p.y2 ? RightAxisRoom : 0;
        right_ =
            size.width - (p.legend == LegendPlace::Right ? size.rightLegend : 16) - axisRoom_;
        bottom_ = size.height - BelowFrame;
        // Many names below keep the plot at half its height at least; the rows past the
        // picture's edge are cut off.
        if (p.legend == LegendPlace::Below)
            bottom_ =
                std::max(bottom_ - LinePixels * double(LegendRows(p)), (FrameTop + bottom_) / 2);
    }
    double Left() const { return FrameLeft; }
    double Right() const { return right_; }
    // Where the room right of the frame begins that is not a right axis'.
    double RightOfAxis() const { return right_ + axisRoom_; }
    double Top() const { return FrameTop; }
    double Bottom() const { return bottom_; }
    double PerPixelX() const { return (x_.high - x_.low) / (right_ - FrameLeft); }
    double PerPixelY() const { return (y_.high - y_.low) / (bottom_ - FrameTop); }
    double X(double pixel) const { return x_.low + (pixel - FrameLeft) * PerPixelX(); }
    double Y(double pixel) const { return y_.high - (pixel - FrameTop) * PerPixelY(); }
    void ScaleSurface(GraphSurface &s) const {
        s.Scale(X(0), Y(0), X(size_.width), Y(size_.height));
    }

private:
    int LegendRows(const AnalysisPicture &p) const {
        int rows = 1;
        double across = 0;
        const auto take = [&](const std::string &name) {
            const double width = EntryPixels(name);
            if (across > 0 && across + width > right_ - FrameLeft) {
                ++rows;
                across = 0;
            }
            across += width;
        };
        for (const PictureCurve &c : p.curves)
            take(c.name);
        for (const PictureMark &m : p.marks)
            take(m.name);
        return rows;
    }

    PictureAxis x_, y_;
    PictureSize size_;
    double axisRoom_, right_, bottom_;
};

void Text(GraphSurface &s, double x, double y, const std::string &text) {
    s.CurrentX = x;
    s.CurrentY = y;
    s.SetForeColor(Ink);
    s.Print(text);
}

void Segment(GraphSurface &s, double x1, double y1, double x2, double y2, GraphColour colour) {
    s.Line(float(x1), float(y1), float(x2), float(y2), colour);
}

// The ticks of an axis' range, zero written as zero.
std::vector<double> Ticks(const PictureAxis &axis) {
    std::vector<double> ticks;
    const double extent = axis.high - axis.low;
    if (!std::isfinite(extent) || !(extent > 0))
        return ticks;
    const double tick = RoundTick(extent);
    for (double k = std::ceil(axis.low / tick - 1e-9); k * tick <= axis.high + tick * 1e-9; ++k)
        ticks.push_back(std::abs(k) < 0.5 ? 0.0 : k * tick);
    return ticks;
}

// A value of the right axis where the left axis' scale puts it.
double OnLeftScale(const AnalysisPicture &p, double value) {
    return p.y.low + (value - p.y2->low) * (p.y.high - p.y.low) / (p.y2->high - p.y2->low);
}

// The right axis: its numbers at the grid lines (FitAxes puts its ticks there), outside the
// frame, its title above them.
void DrawRightAxis(GraphSurface &s, const Layout &f, const AnalysisPicture &p, char separator) {
    const PictureAxis &axis = *p.y2;
    const std::vector<double> grid = Ticks(p.y);
    if (grid.size() < 2)
        return;
    const double perLeft = (axis.high - axis.low) / (p.y.high - p.y.low);
    const int decimals = TickDecimals((grid[1] - grid[0]) * perLeft);
    const double x1 = p.x.high, tick = 4 * f.PerPixelX();
    for (double y : grid) {
        const double value = axis.low + (y - p.y.low) * perLeft;
        Segment(s, x1, y, x1 + tick, y, Ink);
        Text(s, x1 + 1.5 * tick, y + 7 * f.PerPixelY(), FormatFixed(value, decimals, separator));
    }
    const double titleRight = f.RightOfAxis();
    Text(s, f.X(titleRight - TextPixels(axis.title)), f.Y(4), axis.title);
}

void DrawGrid(GraphSurface &s, const Layout &f, const AnalysisPicture &p, char separator) {
    const double x0 = p.x.low, x1 = p.x.high, y0 = p.y.low, y1 = p.y.high;
    s.SetDrawWidth(1);
    s.SetDrawStyle(LineStyle::Solid);
    const int yDecimals = TickDecimals(RoundTick(y1 - y0));
    for (double y : Ticks(p.y)) {
        Segment(s, x0, y, x1, y, GridColour);
        Text(s, f.X(4), y + 7 * f.PerPixelY(), FormatFixed(y, yDecimals, separator));
    }
    const int xDecimals = TickDecimals(RoundTick(x1 - x0));
    for (double x : Ticks(p.x)) {
        Segment(s, x, y0, x, y1, GridColour);
        const std::string label = FormatFixed(x, xDecimals, separator);
        Text(s, x - TextPixels(label) / 2 * f.PerPixelX(), f.Y(f.Bottom() + 4), label);
    }
    // The axes through zero, and the frame.
    if (y0 < 0 && 0 < y1)
        Segment(s, x0, 0, x1, 0, Ink);
    if (x0 < 0 && 0 < x1)
        Segment(s, 0, y0, 0, y1, Ink);
    Segment(s, x0, y0, x1, y0, Ink);
    Segment(s, x0, y1, x1, y1, Ink);
    Segment(s, x0, y0, x0, y1, Ink);
    Segment(s, x1, y0, x1, y1, Ink);
    Text(s, f.X(f.Right() - TextPixels(p.x.title)), f.Y(f.Bottom() + LinePixels), p.x.title);
    Text(s, f.X(4), f.Y(4), p.y.title);
    if (p.y2)
        DrawRightAxis(s, f, p, separator);
}

void SetPen(GraphSurface &s, const PictureCurve &c) {
    s.SetDrawWidth(std::max(1, int(std::lround(c.width))));
    s.SetDrawStyle(c.line == PictureLine::Dashed ? LineStyle::Dash : LineStyle::Solid);
}

// A small square around each computed point.
void PointBoxes(GraphSurface &s, const Layout &f, const PictureCurve &c) {
    const double dx = 2.5 * f.PerPixelX(), dy = 2.5 * f.PerPixelY();
    s.SetDrawWidth(1);
    s.SetDrawStyle(LineStyle::Solid);
    const GraphColour colour = ColourOf(c.colour);
    for (const ChartPoint &p : c.points) {
        Segment(s, p.x - dx, p.y - dy, p.x + dx, p.y - dy, colour);
        Segment(s, p.x + dx, p.y - dy, p.x + dx, p.y + dy, colour);
        Segment(s, p.x + dx, p.y + dy, p.x - dx, p.y + dy, colour);
        Segment(s, p.x - dx, p.y + dy, p.x - dx, p.y - dy, colour);
    }
}

void DrawCurve(GraphSurface &s, const Layout &f, const PictureCurve &c) {
    SetPen(s, c);
    const GraphColour colour = ColourOf(c.colour);
    for (std::size_t i = 1; i < c.points.size(); ++i)
        Segment(s, c.points[i - 1].x, c.points[i - 1].y, c.points[i].x, c.points[i].y, colour);
    if (c.pointsShown)
        PointBoxes(s, f, c);
}

// Half the shape's width at a pixel row dy below its centre (-r ... r).
double HalfWidth(MarkShape shape, double dy) {
    switch (shape) {
    case MarkShape::Diamond:
        return MarkRadius - std::abs(dy);
    case MarkShape::Triangle: // apex up
        return (dy + MarkRadius) / 2;
    case MarkShape::Circle:
        break;
    }
    return std::sqrt(std::max(0.0, MarkRadius * MarkRadius - dy * dy));
}

// The shape's outline, corner by corner, in pixels from its centre (y down).
std::vector<ChartPoint> Outline(MarkShape shape) {
    const double r = MarkRadius;
    switch (shape) {
    case MarkShape::Diamond:
        return {{-r, 0}, {0, -r}, {r, 0}, {0, r}, {-r, 0}};
    case MarkShape::Triangle:
        return {{0, -r}, {r, r}, {-r, r}, {0, -r}};
    case MarkShape::Circle:
        break;
    }
    std::vector<ChartPoint> ring;
    for (int i = 0; i <= 16; ++i) {
        const double a = i * std::acos(-1.0) / 8;
        ring.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return ring;
}

// A mark centred at (x, y): filled row by row in its colour, then outlined in black. The rows
// are two pixels broad (and their square ends one pixel long) a pixel apart, so they leave no
// gap however the mark falls on the pixels.
void MarkShapeAt(GraphSurface &s, const Layout &f, MarkShape shape, PictureColour colour, double x,
                 double y) {
    const double px = f.PerPixelX(), py = f.PerPixelY();
    s.SetDrawStyle(LineStyle::Solid);
    s.SetDrawWidth(2);
    for (double dy = -MarkRadius + 1; dy <= MarkRadius - 1; dy += 1) {
        const double half = std::max(0.0, HalfWidth(shape, dy) - 1);
        Segment(s, x - half * px, y - dy * py, x + half * px, y - dy * py, ColourOf(colour));
    }
    s.SetDrawWidth(1);
    const std::vector<ChartPoint> corners = Outline(shape);
    for (std::size_t i = 1; i < corners.size(); ++i)
        Segment(s, x + corners[i - 1].x * px, y - corners[i - 1].y * py, x + corners[i].x * px,
                y - corners[i].y * py, Ink);
}

void DrawMark(GraphSurface &s, const Layout &f, const PictureMark &m) {
    MarkShapeAt(s, f, m.shape, m.colour, m.at.x, m.at.y);
    if (!m.caption.empty())
        Text(s, m.at.x - TextPixels(m.caption) / 2 * f.PerPixelX(),
             m.at.y + (MarkRadius + 16) * f.PerPixelY(), m.caption);
}

// The legend's entries one under another at the right, or in rows across under the frame.
class Legend {
public:
    Legend(GraphSurface &s, const Layout &f, LegendPlace place) : s_(s), f_(f), place_(place) {
        left_ = place == LegendPlace::Right ? f.RightOfAxis() + 10 : f.Left();
        x_ = left_;
        y_ = place == LegendPlace::Right ? f.Top() : f.Bottom() + BelowFrame;
    }
    void Add(const PictureCurve &c) {
        Place(c.name);
        SetPen(s_, c);
        Segment(s_, f_.X(x_), f_.Y(y_ + 6), f_.X(x_ + SampleLength), f_.Y(y_ + 6),
                ColourOf(c.colour));
        Name(c.name);
    }
    void Add(const PictureMark &m) {
        Place(m.name);
        MarkShapeAt(s_, f_, m.shape, m.colour, f_.X(x_ + SampleLength / 2), f_.Y(y_ + 6));
        Name(m.name);
    }

private:
    // Where the entry goes: under the one before at the right; after it across, or in the
    // next row when the row is full.
    void Place(const std::string &name) {
        if (place_ == LegendPlace::Right) {
            if (started_)
                y_ += LinePixels;
        } else if (started_) {
            x_ += entry_;
            if (x_ + EntryPixels(name) > f_.Right()) {
                x_ = left_;
                y_ += LinePixels;
            }
        }
        started_ = true;
        entry_ = EntryPixels(name);
    }
    void Name(const std::string &name) {
        Text(s_, f_.X(x_ + SampleLength + NameGap), f_.Y(y_), name);
    }

    GraphSurface &s_;
    const Layout &f_;
    LegendPlace place_;
    double left_, x_, y_, entry_ = 0;
    bool started_ = false;
};

} // namespace

void DrawPicture(GraphSurface &s, const AnalysisPicture &p, char separator, PictureSize size) {
    const Layout layout(p, size);
    s.Cls();
    s.SetAutoRedraw(true);
    s.SetBackColor(graph_colours::White);
    s.SetFontSize(TextPoints);
    layout.ScaleSurface(s);
    DrawGrid(s, layout, p, separator);
    for (const PictureCurve &c : p.curves) {
        if (!(c.rightAxis && p.y2)) {
            DrawCurve(s, layout, c);
            continue;
        }
        PictureCurve onLeft = c;
        for (ChartPoint &point : onLeft.points)
            point.y = OnLeftScale(p, point.y);
        DrawCurve(s, layout, onLeft);
    }
    for (const PictureMark &m : p.marks)
        DrawMark(s, layout, m);
    Legend legend(s, layout, p.legend);
    for (const PictureCurve &c : p.curves)
        legend.Add(c);
    for (const PictureMark &m : p.marks)
        legend.Add(m);
    s.SetDrawWidth(1);
    s.SetDrawStyle(LineStyle::Solid);
}
