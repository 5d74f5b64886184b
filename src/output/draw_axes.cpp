#include "draw_axes.h"

#include "conversions.h"
#include "inputs/captions.h"
#include "numbers/number_format.h"

#include <cmath>
#include <string>

namespace {

// The grid is counted in single precision: the drift of the float sums decides which lines
// are drawn (whether the last one reaches -Ymax, which one is the zero line), and the pictures
// the users know depend on that.
constexpr float HorizontalStep = static_cast<float>(-0.1);
constexpr float VerticalStep = 5.0f;

// The float counters stop advancing for large extents (adding 0.1 to 2^21 or 5 to 2^27 changes
// nothing), and long before that the grid would need millions of lines. Beyond the exact range
// the grid of extent / k is drawn, k the smallest power of ten that brings the extent back into
// the range, and every position and label is multiplied by k. Within the range k is 1 and the
// grid is exactly the counted one.
double GridScale(double extent, double exactLimit) {
    double k = 1;
    while (std::fabs(extent) / k > exactLimit)
        k *= 10;
    return k;
}

bool ReadsAsZero(const std::string &label) {
    const ParsedNumber n = ParseDecimal(label);
    return !n.error && n.value == 0;
}

void LabelAtCurrentLine(GraphSurface &Form2, const std::string &label) {
    Form2.CurrentX = -15;
    Form2.CurrentY = Form2.CurrentY + 0.1; // the line just drawn left CurrentY on it
    Form2.Print(label);
}

void DrawHorizontalGrid(GraphSurface &Form2, double Ymax, double Xmax, char separator) {
    const double k = GridScale(Ymax, GridExactYmax);
    const float xEnd = static_cast<float>(Xmax);
    const float zeroEnd = static_cast<float>(Xmax + 4);
    const float end = static_cast<float>(-Ymax / k);
    int pass = 1;
    for (float y = static_cast<float>(Ymax / k); y >= end; y = y + HorizontalStep, ++pass) {
        const double level = static_cast<double>(y) * k;
        const float lineY = static_cast<float>(level);
        const std::string label = Format1(level, separator);
        Form2.Line(0, lineY, xEnd, lineY, graph_colours::ButtonFace);
        if (pass % 5 == 1) {
            LabelAtCurrentLine(Form2, label);
            Form2.SetDrawWidth(1);
            Form2.Line(-2, lineY, xEnd, lineY, graph_colours::ButtonFace);
        }
        // The zero line is the one whose label reads 0: within half a step of zero.
        if (ReadsAsZero(k == 1 ? label : Format1(y, separator))) {
            Form2.Line(-4, lineY, zeroEnd, lineY, ZeroLineColour);
            LabelAtCurrentLine(Form2, label);
        }
    }
}

void DrawVerticalGrid(GraphSurface &Form2, double Ymax, double Xmax, char separator) {
    const double k = GridScale(Xmax, GridExactXmax);
    const float yLow = static_cast<float>(-Ymax);
    const float yHigh = static_cast<float>(Ymax);
    const float end = static_cast<float>(Xmax / k);
    Form2.CurrentX = -10;
    int pass = 1;
    for (float x = 0; x <= end; x = x + VerticalStep, ++pass) {
        const double position = static_cast<double>(x) * k;
        if (pass % 5 == 1) {
            // The first label starts 5 left of its line; every later one at its own line,
            // which the previous line left one grid step behind.
            Form2.CurrentX = Form2.CurrentX + (pass == 1 ? VerticalStep : VerticalStep * k);
            Form2.CurrentY = -Ymax - 0.1;
            Form2.Print(Format0(position, separator));
        }
        const float lineX = static_cast<float>(position);
        Form2.Line(lineX, yLow, lineX, yHigh, graph_colours::ButtonFace);
    }
}

void DrawCaption(GraphSurface &Form2, double Ymax) {
    Form2.CurrentY = -Ymax - Ymax / 7;
    Form2.Print(captions::Form2AxisCaption);
}

} // namespace

void DrawAxes(GraphSurface &Form2, const ParameterSet &p, char decimalSeparator) {
    const double Ymax = p.Ymax;
    const double Xmax = p.Xmax;
    Form2.Cls();
    Form2.SetAutoRedraw(true);
    Form2.SetBackColor(graph_colours::White);
    Form2.SetFontSize(6);
    Form2.Scale(-20, Ymax + Ymax / 4, Xmax + 20, -Ymax - Ymax / 4);
    // An infinite extent has no grid: its counters could never reach their ends.
    if (std::isfinite(Ymax) && std::isfinite(Xmax)) {
        DrawHorizontalGrid(Form2, Ymax, Xmax, decimalSeparator);
        DrawVerticalGrid(Form2, Ymax, Xmax, decimalSeparator);
    }
    DrawCaption(Form2, Ymax);
    Form2.SetDrawStyle(LineStyle::Solid);
}
