// The drawing surface of the graph window Form2, recorded instead of painted: every drawing call
// lands in a display list in user coordinates, and one render routine (graph_render.h) replays
// it on the window at any size, on an image, on SVG, on PDF and on the printer. So the drawing
// outlives hiding, covering, maximising and closing the window, and a printed page is drawn at
// the printer's own resolution. No Qt here: the command line and the sanitizer build share it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// 0x00BBGGRR is a plain colour, red in the low byte; 0x800000nn is the desktop's system colour
// with index nn, resolved through the palette when the surface is rendered.
using GraphColour = std::uint32_t;

namespace graph_colours {
inline constexpr GraphColour White = 0x00FFFFFF;
inline constexpr GraphColour Black = 0x00000000;
inline constexpr GraphColour Red = 0x000000FF;
inline constexpr GraphColour Blue = 0x00FF0000;
inline constexpr GraphColour Green = 0x00008000;
inline constexpr GraphColour WindowBackground = 0x80000005; // the window's designed background
inline constexpr GraphColour ButtonFace = 0x8000000F;       // the grid
inline constexpr GraphColour ButtonText = 0x80000012;       // the window's default text colour
} // namespace graph_colours

constexpr bool IsSystemColour(GraphColour c) {
    return (c & 0xFF000000u) == 0x80000000u;
}
constexpr int SystemColourIndex(GraphColour c) {
    return static_cast<int>(c & 0xFFu);
}
constexpr int RedOf(GraphColour c) {
    return static_cast<int>(c & 0xFFu);
}
constexpr int GreenOf(GraphColour c) {
    return static_cast<int>((c >> 8) & 0xFFu);
}
constexpr int BlueOf(GraphColour c) {
    return static_cast<int>((c >> 16) & 0xFFu);
}
constexpr GraphColour Rgb(int r, int g, int b) {
    return static_cast<GraphColour>(r & 0xFF) | static_cast<GraphColour>(g & 0xFF) << 8 |
           static_cast<GraphColour>(b & 0xFF) << 16;
}

enum class LineStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Transparent };

// One recorded segment: end points in single precision, as the line service takes them.
// Kept small on purpose: a long run draws some 120,000 of them.
struct GraphLine {
    float x1, y1, x2, y2;
    GraphColour colour;
    std::uint16_t width; // pixels of the window, scaled with the whole picture elsewhere
    LineStyle style;
};

// One recorded text: its top-left corner in user coordinates.
struct GraphText {
    double x, y;
    std::string text;
    float points;
    GraphColour colour;
    // How many lines were recorded before it: the stacking order between lines and texts.
    std::uint32_t linesBefore;
};

// The user coordinate system: the x at the left edge, the y at the top edge, the x at the right
// edge and the y at the bottom edge of the drawing area.
struct UserScale {
    double left = 0, top = 0, right = 777, bottom = 412; // pixels of the designed window
};

class GraphSurface {
public:
    // Clear: erases everything drawn, leaving the background colour.
    void Cls();
    // Persistent drawing. The list always keeps what is drawn; the flag is kept for the record.
    void SetAutoRedraw(bool on) { autoRedraw_ = on; }
    bool AutoRedraw() const { return autoRedraw_; }
    // Setting the background colour fills the whole surface with it, so it erases as well.
    void SetBackColor(GraphColour colour);
    GraphColour BackColor() const { return backColor_; }
    void SetForeColor(GraphColour colour) { foreColor_ = colour; }
    GraphColour ForeColor() const { return foreColor_; }
    void SetFontSize(float points) { fontSize_ = points; }
    float FontSize() const { return fontSize_; }
    void Scale(double left, double top, double right, double bottom);
    const UserScale &CoordinateSystem() const { return scale_; }

    // The current position, in user coordinates.
    double CurrentX = 0;
    double CurrentY = 0;

    void SetDrawWidth(int pixels) { drawWidth_ = pixels; }
    int DrawWidth() const { return drawWidth_; }
    void SetDrawStyle(LineStyle style) { drawStyle_ = style; }
    LineStyle DrawStyle() const { return drawStyle_; }

    // A segment in the current width and style; afterwards the current position is its end.
    void Line(float x1, float y1, float x2, float y2, GraphColour colour);
    // A text with its top-left corner at the current position, in the current size and
    // text colour. The current position is left where it was.
    void Print(std::string_view text);

    const std::vector<GraphLine> &Lines() const { return lines_; }
    const std::vector<GraphText> &Texts() const { return texts_; }
    // Grows with every change, so a window can tell whether its cached picture is stale.
    std::uint64_t Revision() const { return revision_; }

private:
    void Erase();

    bool autoRedraw_ = false;
    GraphColour backColor_ = graph_colours::WindowBackground;
    GraphColour foreColor_ = graph_colours::ButtonText;
    float fontSize_ = 8;
    UserScale scale_;
    int drawWidth_ = 1;
    LineStyle drawStyle_ = LineStyle::Solid;
    std::vector<GraphLine> lines_;
    std::vector<GraphText> texts_;
    std::uint64_t revision_ = 0;
};
