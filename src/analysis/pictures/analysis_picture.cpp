#include "pictures/analysis_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Extent {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void Take(double v) {
        if (!std::isfinite(v))
            return;
        low = std::min(low, v);
        high = std::max(high, v);
    }
};

// No points, or all at one place (or a rounding apart): a little room around them.
void Spread(Extent &e) {
    if (!(e.low <= e.high)) {
        e.low = 0;
        e.high = 1;
    } else if (!(e.high - e.low > 1e-9 * std::max(std::abs(e.low), std::abs(e.high)))) {
        const double pad = std::max(1.0, std::abs(e.low)) * 0.1;
        e.low -= pad;
        e.high += pad;
    }
}

// The curves and their points keep clear of the frame, and the range ends on round ticks.
void Round(Extent &e) {
    const double margin = (e.high - e.low) * 0.02;
    const double tick = RoundTick(e.high - e.low + 2 * margin);
    e.low = std::floor((e.low - margin) / tick) * tick;
    e.high = std::ceil((e.high + margin) / tick) * tick;
}

// The right axis' range over its extent: a round number at every grid line of the left axis
// (the ticks Ticks draws there, from the first multiple of the grid's tick), the range clear of
// the points like the left one's.
void FitAlongside(Extent &right, const PictureAxis &left) {
    const double gridTick = RoundTick(left.high - left.low);
    const double firstLine = std::ceil(left.low / gridTick - 1e-9) * gridTick;
    // The left axis' extent below the first grid line and above it, in grid intervals.
    const double below = (firstLine - left.low) / gridTick;
    const double above = (left.high - firstLine) / gridTick;
    const double margin = (right.high - right.low) * 0.02;
    const double low = right.low - margin, high = right.high + margin;
    double power = std::pow(10.0, std::floor(std::log10((high - low) / (below + above))));
    for (int decade = 0; decade < 20; ++decade, power *= 10)
        for (double factor : {1.0, 2.0, 5.0}) {
            const double tick = factor * power;
            const double atFirstLine = std::floor(low / tick + below) * tick;
            if (atFirstLine + above * tick >= high) {
                right = {atFirstLine - below * tick, atFirstLine + above * tick};
                return;
            }
        }
    Round(right); // a grid too coarse to share: round ticks of its own
}

} // namespace

std::string AxisTitle(const std::string &symbol, const std::string &unit) {
    return unit.empty() ? symbol : symbol + ", " + unit;
}

double RoundTick(double extent) {
    const double power = std::pow(10.0, std::floor(std::log10(extent / 8)));
    // A range widened by a hair (the window's axes) still counts as its round size.
    for (double factor : {1.0, 2.0, 5.0})
        if (extent / (factor * power) <= 8 * (1 + 1e-6))
            return factor * power;
    return 10 * power;
}

int TickDecimals(double tick) {
    return std::max(0, -static_cast<int>(std::floor(std::log10(tick) + 1e-9)));
}

void FitAxes(AnalysisPicture &picture, double xLow, double xHigh) {
    Extent x, y, y2;
    for (const PictureCurve &curve : picture.curves) {
        Extent &vertical = curve.rightAxis && picture.y2 ? y2 : y;
        for (const ChartPoint &p : curve.points)
            if (std::isfinite(p.x) && std::isfinite(p.y)) {
                x.Take(p.x);
                vertical.Take(p.y);
            }
    }
    for (const PictureMark &mark : picture.marks)
        if (std::isfinite(mark.at.x) && std::isfinite(mark.at.y)) {
            x.Take(mark.at.x);
            y.Take(mark.at.y);
        }
    const bool xGiven = xLow < xHigh;
    if (xGiven)
        x = {xLow, xHigh};
    Spread(x);
    Spread(y);
    Round(y);
    if (!xGiven)
        Round(x);
    picture.x.low = x.low;
    picture.x.high = x.high;
    picture.y.low = y.low;
    picture.y.high = y.high;
    if (picture.y2) {
        Spread(y2);
        FitAlongside(y2, picture.y);
        picture.y2->low = y2.low;
        picture.y2->high = y2.high;
    }
}
