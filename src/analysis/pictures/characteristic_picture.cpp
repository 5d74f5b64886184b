/*
 * Builds the torque-speed characteristic picture and records the start-up trajectory drawn under
 * it. StartTrajectory runs a probe with a recorder that stores speed and torque until the store is
 * full. CharacteristicPicture turns the steady curve and the trajectory into chart series and
 * rescales them through PictureUnits when bases are given. It then adds the breakdown, starting
 * and operating marks and fits the axes over the curve's speed range. Curves are pushed in drawing
 * order, so the trajectory lies underneath and the torque on top.
 */
#include "pictures/characteristic_picture.h"

#include "analyses/analysis_chart_texts.h"
#include "analyses/analysis_window_texts.h"
#include "calculation_state.h"
#include "numbers/fill_in.h"
#include "numbers/number_format.h"
#include "physical_units.h"
#include "step_quantities.h"
#include "studies/analysis_results.h"
#include "studies/probe.h"

#include <string>

namespace {

using namespace window_texts;
using analysis_window_texts::SymbolLoadTorque;

// Pure colours for the steady curves, a grey under them for the start-up.
constexpr PictureColour Torque{0, 0, 255}, Current{0, 128, 0}, Load{255, 0, 0},
    Trajectory{112, 112, 112};
constexpr PictureColour Breakdown{255, 215, 0}, Starting{0, 200, 255}, Operating{255, 0, 255};

class TrajectoryRecorder : public StepObserver {
public:
    TrajectoryRecorder(Coordinates cs, std::vector<TrajectoryPoint> &points)
        : cs_(cs), points_(points) {}
    bool OnStep(const StepView &step) override {
        points_.push_back({StepSpeed(cs_, step.Y), step.Me});
        // Returning false once SeriesCapacity points are stored ends the run, so the trajectory
        // never holds more and the run stops at its last stored sample.
        return points_.size() < std::size_t(SeriesCapacity);
    }

private:
    Coordinates cs_;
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
    // Each progress report gives the time reached out of the probe's Tmax.
    RunProbe(probe, recorder, control, [&](double t) { control.Report({t, probe.p.Tmax, 0}); });
    return points;
}

namespace {

// The picture's units: per unit, or rpm, N·m and A on the bases.
struct PictureUnits {
    std::optional<Bases> bases;
    // Without bases every conversion returns its argument, so the per-unit picture keeps the
    // computed values.
    double Speed(double speed) const { return bases ? Rpm(*bases, speed) : speed; }
    double Torque(double Me) const { return bases ? NewtonMetres(*bases, Me) : Me; }
    double Current(double Is) const { return bases ? Amperes(*bases, Is) : Is; }
    // `y` picks the conversion the vertical values take; x is always converted as a speed. The
    // series comes by value and is rescaled in place.
    ChartSeries Scaled(ChartSeries series, double (PictureUnits::*y)(double) const) const {
        for (ChartPoint &p : series)
            p = {Speed(p.x), (this->*y)(p.y)};
        return series;
    }
};

} // namespace

AnalysisPicture CharacteristicPicture(const CharacteristicResult &result, char separator,
                                      const std::optional<Bases> &si) {
    const PictureUnits units{si};
    const bool physical = si.has_value();
    const auto text = [physical](std::string_view perUnit, std::string_view inSi) {
        return std::string(physical ? inSi : perUnit);
    };
    AnalysisPicture picture;
    if (physical) {
        picture.x = {std::string(SymbolRpm), std::string(UnitRpm), std::string(SpeedAxisTitleRpm)};
        picture.y = {std::string(TorqueAxisSymbolSi), std::string(UnitNewtonMetres),
                     std::string(TorqueAxisInNewtonMetres)};
        // Only the physical picture has a second scale; in per unit the current is drawn on the
        // torque's axis.
        picture.y2 = PictureAxis{std::string(SymbolCurrent), std::string(UnitAmperes),
                                 std::string(CurrentAxisInAmperes)};
    } else {
        picture.x = {std::string(SymbolSpeed), std::string(UnitPerUnit),
                     std::string(SpeedAxisTitle)};
        picture.y = {std::string(TorqueAxisSymbol), std::string(UnitPerUnit), TorqueAxisInPerUnit};
    }
    // Each curve's quantity for the readout: the torques in о.е. or N·m, the current in о.е.
    // or A.
    const std::string torqueUnit(physical ? UnitNewtonMetres : UnitPerUnit);
    const std::string currentUnit(physical ? UnitAmperes : UnitPerUnit);
    // The start-up first, thin and grey, so the steady curves stay readable over it.
    if (!result.trajectory.empty()) {
        PictureCurve trajectory{
            text(CurveTrajectory, CurveTrajectoryRpm),
            units.Scaled(TrajectoryOf(result.trajectory), &PictureUnits::Torque), Trajectory, 1};
        trajectory.symbol = SymbolTorque;
        trajectory.unit = torqueUnit;
        picture.curves.push_back(std::move(trajectory));
    }
    const std::vector<CurvePoint> &curve = result.curve;
    PictureCurve current{text(CurveCurrent, CurveCurrentRpm),
                         units.Scaled(CurveOf(curve, &CurvePoint::Is), &PictureUnits::Current),
                         Current, 2};
    // Set only when y2 exists; FitAxes would put the curve on the left scale without y2 anyway.
    current.rightAxis = physical;
    current.symbol = SymbolCurrent;
    current.unit = currentUnit;
    picture.curves.push_back(std::move(current));
    PictureCurve load{text(CurveLoad, CurveLoadRpm),
                      units.Scaled(CurveOf(curve, &CurvePoint::M_load), &PictureUnits::Torque),
                      Load, 2};
    load.symbol = SymbolLoadTorque;
    load.unit = torqueUnit;
    picture.curves.push_back(std::move(load));
    // Pushed last and widest, so the motor's torque is drawn over the load line and the current.
    PictureCurve torque{text(CurveTorque, CurveTorqueRpm),
                        units.Scaled(CurveOf(curve, &CurvePoint::Me), &PictureUnits::Torque),
                        Torque, 2.5};
    torque.symbol = SymbolTorque;
    torque.unit = torqueUnit;
    picture.curves.push_back(std::move(torque));

    const Characteristic &c = result.characteristic;
    // In per unit the speed is 1 − slip, so a breakdown slip s_k = 0.2 places the diamond at speed
    // 0.8 and the peak torque Me_max. The per-unit caption shows three decimals.
    picture.marks.push_back(
        {std::string(MarkBreakdown),
         {units.Speed(1 - c.s_k), units.Torque(c.Me_max)},
         Breakdown,
         MarkShape::Diamond,
         physical ? FillIn(BreakdownCaptionSi, {FormatPhysical(units.Torque(c.Me_max), separator)})
                  : "Me max = " + FormatFixed(c.Me_max, 3, separator)});
    // The starting torque is at standstill, speed zero.
    picture.marks.push_back({std::string(MarkStarting),
                             {units.Speed(0), units.Torque(c.Me_start)},
                             Starting,
                             MarkShape::Triangle,
                             {}});
    // Marked only when the characteristic found an operating point.
    if (c.operating_point)
        picture.marks.push_back(
            {std::string(MarkOperating),
             {units.Speed(1 - c.operating_point->slip), units.Torque(c.operating_point->Me)},
             Operating,
             MarkShape::Circle,
             {}});
    picture.legend = LegendPlace::Right;
    // The x range spans the computed curve, or zero to synchronous speed when it is empty. A
    // one-point curve gives low equal to high, so FitAxes fits x over the points instead.
    const double low = curve.empty() ? 0 : units.Speed(curve.front().speed);
    const double high = curve.empty() ? units.Speed(1) : units.Speed(curve.back().speed);
    FitAxes(picture, low, high);
    return picture;
}
