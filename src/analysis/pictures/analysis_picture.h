// An analysis' picture as data: its curves with their points, colours, widths and legend names,
// its marked points with their captions, its axes with their titles, units and ranges, and
// where its legend stands. Each analysis describes its picture once (the *_picture.h beside
// it); the window's chart and the command line's picture file are both drawn from that
// description, so the two show the same picture. No Qt here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ChartPoint {
    double x = 0, y = 0;
};
using ChartSeries = std::vector<ChartPoint>;

struct PictureColour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const PictureColour &) const = default;
};

enum class PictureLine { Solid, Dashed };

struct PictureCurve {
    std::string name; // in the legend
    ChartSeries points;
    PictureColour colour;
    double width = 1; // in pixels of the picture
    PictureLine line = PictureLine::Solid;
    bool pointsShown = false; // each point marked too: a curve of few computed values
    bool rightAxis = false;   // its values are on the right axis' scale (AnalysisPicture::y2)
    // The quantity its values are, as a readout names one of them ("Me = 2,56 о.е."); the
    // vertical axis' when empty.
    std::string symbol{}, unit{};
};

enum class MarkShape { Diamond, Triangle, Circle };

// A point of interest: a filled shape with a black outline.
struct PictureMark {
    std::string name; // in the legend
    ChartPoint at;
    PictureColour colour; // the fill
    MarkShape shape = MarkShape::Circle;
    std::string caption; // written over the mark; none when empty
};

// What an axis measures, so that a picture can be put into physical units (physical_picture.h);
// Other for what has no physical unit of its own (a sweep's field, a share).
enum class PictureQuantity { Other, Time, Speed, Slip, Torque, Current, Voltage };

struct PictureAxis {
    // The quantity's symbol and unit, as a readout names a value ("ω = 0,5 о.е."); no unit for a
    // quantity without one.
    std::string symbol{}, unit{};
    std::string title; // under or beside the axis
    // The range shown, from one round tick to another (FitAxes).
    double low = 0, high = 1;
    PictureQuantity quantity = PictureQuantity::Other;
};

enum class LegendPlace { Below, Right };

struct AnalysisPicture {
    PictureAxis x, y;
    // A second scale at the right for the curves marked so, when two quantities of different
    // units share the picture (the characteristic in N·m and A). Only the picture files have
    // one: the windows' charts draw their pictures in per unit, on one scale.
    std::optional<PictureAxis> y2;
    // In the order they are drawn, the first underneath; the legend lists them so, then the
    // marks, which are drawn over every curve.
    std::vector<PictureCurve> curves;
    std::vector<PictureMark> marks;
    LegendPlace legend = LegendPlace::Below; // at the right for many or long names
};

// An axis' title: its symbol and unit ("t, рад"), or the symbol alone for a quantity without
// a unit.
std::string AxisTitle(const std::string &symbol, const std::string &unit);

// A tick of 1, 2 or 5 times a power of ten that divides the extent into at most eight parts.
double RoundTick(double extent);
// As many decimals as the labels of ticks this far apart need.
int TickDecimals(double tick);

// Sets both axes' ranges: x from xLow to xHigh as given (over every finite point of the curves
// and marks when xLow >= xHigh), y over every finite point (y2, when there is one, over the
// points of the curves on it, y over the others); a range that is given stays as it is, the
// others are widened a little, so that nothing touches the frame, and out to round ticks (y2's
// on the grid lines of y). No points, or all at one value, get a range around them.
void FitAxes(AnalysisPicture &picture, double xLow = 0, double xHigh = 0);
