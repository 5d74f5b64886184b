#include "characteristic_picture.h"

#include "calculation_state.h"
#include "number_format.h"
#include "probe.h"
#include "step_quantities.h"
#include "window_texts.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

namespace colours {
inline constexpr GraphColour Grid = 0x00CCCCCC;
inline constexpr GraphColour Axis = graph_colours::Black;
inline constexpr GraphColour Torque = graph_colours::Blue;
inline constexpr GraphColour Current = graph_colours::Green;
inline constexpr GraphColour Load = graph_colours::Red;
inline constexpr GraphColour Trajectory = 0x00707070;
inline constexpr GraphColour Marks = graph_colours::Black;
} // namespace colours

constexpr float TextPoints = 8;
constexpr double LowestSpeed = -0.2, HighestSpeed = 1.2, SpeedTick = 0.2;

// The plot's frame within the picture, in pixels: room for the torque labels on the left, for
// the speed labels below and for the legend on the right.
constexpr double FrameLeft = 48, FrameRight = 600, FrameTop = 14, FrameBottom = 376;

class TrajectoryRecorder : public StepObserver {
public:
    TrajectoryRecorder(Coordinates cs, std::vector<TrajectoryPoint> &points)
        : cs_(cs), points_(points) {}
    bool OnStep(const StepView &step) override {
        points_.push_back({StepSpeed(cs_, step.Y), step.Me});
        return points_.size() < std::size_t(SeriesCapacity);
    }

private:
    Coordinates cs_;
    std::vector<TrajectoryPoint> &points_;
};

// A tick of 1, 2 or 5 times a power of ten that divides the extent into at most ten parts.
double TickFor(double extent) {
    const double power = std::pow(10.0, std::floor(std::log10(extent / 10)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (extent / (factor * power) <= 10)
            return factor * power;
    return 10 * power;
}

// Pixels of the picture to user coordinates (speed across, torque and current up).
class Frame {
public:
    Frame(double low, double high) : low_(low), high_(high) {}
    double UnitsPerPixelX() const {
        return (HighestSpeed - LowestSpeed) / (FrameRight - FrameLeft);
    }
    double UnitsPerPixelY() const { return (high_ - low_) / (FrameBottom - FrameTop); }
    double X(double pixel) const { return LowestSpeed + (pixel - FrameLeft) * UnitsPerPixelX(); }
    double Y(double pixel) const { return high_ - (pixel - FrameTop) * UnitsPerPixelY(); }
    void ScaleSurface(GraphSurface &s) const {
        s.Scale(X(0), Y(0), X(CharacteristicPictureWidth), Y(CharacteristicPictureHeight));
    }

private:
    double low_, high_;
};

void Text(GraphSurface &s, double x, double y, const std::string &text, GraphColour colour) {
    s.CurrentX = x;
    s.CurrentY = y;
    s.SetForeColor(colour);
    s.Print(text);
}

void Segment(GraphSurface &s, double x1, double y1, double x2, double y2, GraphColour colour) {
    s.Line(float(x1), float(y1), float(x2), float(y2), colour);
}

void DrawGrid(GraphSurface &s, const Frame &f, double low, double high, double tick,
              char separator) {
    const int decimals = tick >= 1 ? 0 : int(std::ceil(-std::log10(tick) - 1e-9));
    s.SetDrawWidth(1);
    for (double y = low; y <= high + tick / 2; y += tick) {
        const double level = std::abs(y) < tick / 2 ? 0 : y;
        Segment(s, LowestSpeed, level, HighestSpeed, level, colours::Grid);
        Text(s, f.X(4), level + 7 * f.UnitsPerPixelY(), FormatFixed(level, decimals, separator),
             colours::Axis);
    }
    for (int i = 0; i <= 7; ++i) {
        const double x = LowestSpeed + i * SpeedTick;
        const double speed = std::abs(x) < SpeedTick / 2 ? 0 : x;
        Segment(s, speed, low, speed, high, colours::Grid);
        Text(s, speed - 9 * f.UnitsPerPixelX(), f.Y(FrameBottom + 4),
             FormatFixed(speed, 1, separator), colours::Axis);
    }
    // The axes through zero, and the frame.
    Segment(s, LowestSpeed, 0, HighestSpeed, 0, colours::Axis);
    Segment(s, 0, low, 0, high, colours::Axis);
    Segment(s, LowestSpeed, low, HighestSpeed, low, colours::Axis);
    Segment(s, LowestSpeed, high, HighestSpeed, high, colours::Axis);
    Segment(s, LowestSpeed, low, LowestSpeed, high, colours::Axis);
    Segment(s, HighestSpeed, low, HighestSpeed, high, colours::Axis);
    Text(s, f.X(FrameRight - 70), f.Y(FrameBottom + 18), std::string(window_texts::SpeedAxisTitle),
         colours::Axis);
}

void DrawCurve(GraphSurface &s, const std::vector<CurvePoint> &curve, double CurvePoint::*value,
               GraphColour colour) {
    for (std::size_t i = 1; i < curve.size(); ++i)
        Segment(s, curve[i - 1].speed, curve[i - 1].*value, curve[i].speed, curve[i].*value,
                colour);
}

// A small diamond around the point, with its caption up or down and to the left of it (the
// points lie towards the right, where the curves are steep).
void Mark(GraphSurface &s, const Frame &f, double speed, double torque, const std::string &caption,
          bool captionAbove) {
    const double dx = 5 * f.UnitsPerPixelX(), dy = 5 * f.UnitsPerPixelY();
    s.SetDrawWidth(2);
    Segment(s, speed - dx, torque, speed, torque + dy, colours::Marks);
    Segment(s, speed, torque + dy, speed + dx, torque, colours::Marks);
    Segment(s, speed + dx, torque, speed, torque - dy, colours::Marks);
    Segment(s, speed, torque - dy, speed - dx, torque, colours::Marks);
    const auto characters = std::count_if(caption.begin(), caption.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    const double captionPixels = 6.0 * double(characters); // about, at 8 points
    Text(s, speed - dx - captionPixels * f.UnitsPerPixelX(),
         captionAbove ? torque + 4 * dy : torque - 2 * dy, caption, colours::Marks);
}

void DrawLegend(GraphSurface &s, const Frame &f) {
    struct Entry {
        GraphColour colour;
        int width;
        std::string_view text;
    };
    const Entry entries[] = {
        {colours::Torque, 2, window_texts::CurveTorque},
        {colours::Current, 2, window_texts::CurveCurrent},
        {colours::Load, 2, window_texts::CurveLoad},
        {colours::Trajectory, 1, window_texts::CurveTrajectory},
    };
    double y = FrameTop + 6;
    for (const Entry &e : entries) {
        s.SetDrawWidth(e.width);
        Segment(s, f.X(FrameRight + 10), f.Y(y + 6), f.X(FrameRight + 32), f.Y(y + 6), e.colour);
        Text(s, f.X(FrameRight + 36), f.Y(y), std::string(e.text), colours::Axis);
        y += 18;
    }
    Text(s, f.X(FrameRight + 10), f.Y(y + 4), window_texts::TorqueAxisInPerUnit, colours::Axis);
}

} // namespace

std::vector<TrajectoryPoint> StartTrajectory(const InputState &in, const AnalysisControl &control) {
    const Probe probe = ReadProbe(in);
    std::vector<TrajectoryPoint> points;
    TrajectoryRecorder recorder(probe.cs, points);
    RunProbe(probe, recorder, control, [&](double t) { control.Report({t, probe.p.Tmax, 0}); });
    return points;
}

void DrawCharacteristic(GraphSurface &s, const std::vector<CurvePoint> &curve,
                        const Characteristic &c, const std::vector<TrajectoryPoint> &trajectory,
                        char separator) {
    // The vertical extent takes in every curve and the run's torque, and zero.
    double low = 0, high = 0;
    for (const CurvePoint &p : curve)
        for (double v : {p.Me, p.Is, p.M_load}) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    for (const TrajectoryPoint &p : trajectory)
        if (std::isfinite(p.Me)) {
            low = std::min(low, p.Me);
            high = std::max(high, p.Me);
        }
    if (!(high > low))
        high = low + 1;
    const double tick = TickFor(high - low);
    low = std::floor(low / tick) * tick;
    high = std::ceil(high / tick) * tick;
    const Frame frame(low, high);

    s.Cls();
    s.SetAutoRedraw(true);
    s.SetBackColor(graph_colours::White);
    s.SetFontSize(TextPoints);
    frame.ScaleSurface(s);
    DrawGrid(s, frame, low, high, tick, separator);

    // The run first, so the steady curves stay readable over it.
    s.SetDrawWidth(1);
    for (std::size_t i = 1; i < trajectory.size(); ++i)
        Segment(s, trajectory[i - 1].speed, trajectory[i - 1].Me, trajectory[i].speed,
                trajectory[i].Me, colours::Trajectory);
    s.SetDrawWidth(2);
    DrawCurve(s, curve, &CurvePoint::Is, colours::Current);
    DrawCurve(s, curve, &CurvePoint::M_load, colours::Load);
    DrawCurve(s, curve, &CurvePoint::Me, colours::Torque);

    Mark(s, frame, 1 - c.s_k, c.Me_max, "Me max = " + FormatFixed(c.Me_max, 3, separator), true);
    if (c.operating_point)
        Mark(s, frame, 1 - c.operating_point->slip, c.operating_point->Me,
             std::string(window_texts::MarkOperating), false);
    DrawLegend(s, frame);
    s.SetDrawWidth(1);
}
