/*
 * Builds the torque-speed picture and records the start-up it draws under the steady curves.
 * StartTrajectory runs the plain probe with a TrajectoryRecorder that stores each step's speed and
 * torque. CharacteristicPicture then turns a CharacteristicResult into an AnalysisPicture: the
 * grey trajectory first, then current, load and torque curves, then the breakdown, starting and
 * operating marks. Axes are fitted to the curve's speed span.
 */
#include "characteristic_picture.h"

#include "analysis_results.h"
#include "calculation_state.h"
#include "number_format.h"
#include "probe.h"
#include "step_quantities.h"
#include "window_texts.h"

#include <string>

namespace {

using namespace window_texts;

// Pure colours for the steady curves, a grey under them for the start-up.
constexpr PictureColour Torque{0, 0, 255}, Current{0, 128, 0}, Load{255, 0, 0},
    Trajectory{112, 112, 112};
constexpr PictureColour Breakdown{255, 215, 0}, Starting{0, 200, 255}, Operating{255, 0, 255};

// Appends each step's speed and torque to the caller's vector. OnStep returns false once
// SeriesCapacity points are stored, and that is how the run ends with its last stored sample.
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
    // A reference, so the vector must outlive the recorder; StartTrajectory keeps both as locals
    // and returns the vector afterwards.
    std::vector<TrajectoryPoint> &points_;
};

// The curve's points of one quantity against the speed.
ChartSeries CurveOf(const std::vector<CurvePoint> &curve, double CurvePoint::*value) {
    ChartSeries series;
    series.reserve(curve.size());
    for (const CurvePoint &p : curve)
        series.push_back({p.speed, p.*value});
    return series;
}

ChartSeries TrajectoryOf(const std::vector<TrajectoryPoint> &trajectory) {
    ChartSeries series;
    series.reserve(trajectory.size());
    for (const TrajectoryPoint &p : trajectory)
        series.push_back({p.speed, p.Me});
    return series;
}

} // namespace

std::vector<TrajectoryPoint> StartTrajectory(const InputState &in, const AnalysisControl &control) {
    const Probe probe = ReadProbe(in);
    std::vector<TrajectoryPoint> points;
    TrajectoryRecorder recorder(probe.cs, points);
    // Progress reports the time reached against probe.p.Tmax; a failure or stop is thrown out of
    // RunProbe and leaves no points returned.
    RunProbe(probe, recorder, control, [&](double t) { control.Report({t, probe.p.Tmax, 0}); });
    return points;
}

AnalysisPicture CharacteristicPicture(const CharacteristicResult &result, char separator) {
    AnalysisPicture picture;
    picture.x = {std::string(SymbolSpeed), std::string(UnitPerUnit), std::string(SpeedAxisTitle)};
    picture.y = {std::string(TorqueAxisSymbol), std::string(UnitPerUnit), TorqueAxisInPerUnit};
    // The start-up first, thin and grey, so the steady curves stay readable over it.
    if (!result.trajectory.empty())
        picture.curves.push_back(
            {std::string(CurveTrajectory), TrajectoryOf(result.trajectory), Trajectory, 1});
    const std::vector<CurvePoint> &curve = result.curve;
    picture.curves.push_back(
        {std::string(CurveCurrent), CurveOf(curve, &CurvePoint::Is), Current, 2});
    picture.curves.push_back(
        {std::string(CurveLoad), CurveOf(curve, &CurvePoint::M_load), Load, 2});
    picture.curves.push_back(
        {std::string(CurveTorque), CurveOf(curve, &CurvePoint::Me), Torque, 2.5});

    const Characteristic &c = result.characteristic;
    // Speed is 1 − slip, so a breakdown slip s_k = 0.2 puts the diamond at speed 0.8; its label
    // gives Me max to three decimals with the caller's separator.
    picture.marks.push_back({std::string(MarkBreakdown),
                             {1 - c.s_k, c.Me_max},
                             Breakdown,
                             MarkShape::Diamond,
                             "Me max = " + FormatFixed(c.Me_max, 3, separator)});
    // Standstill is slip 1, hence speed 0.
    picture.marks.push_back(
        {std::string(MarkStarting), {0, c.Me_start}, Starting, MarkShape::Triangle, {}});
    if (c.operating_point)
        picture.marks.push_back({std::string(MarkOperating),
                                 {1 - c.operating_point->slip, c.operating_point->Me},
                                 Operating,
                                 MarkShape::Circle,
                                 {}});
    picture.legend = LegendPlace::Right;
    // An empty curve falls back to an axis from 0 to 1.
    const double low = curve.empty() ? 0 : curve.front().speed;
    const double high = curve.empty() ? 1 : curve.back().speed;
    FitAxes(picture, low, high);
    return picture;
}
