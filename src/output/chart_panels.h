// A run's quantities as stacked panels over one time axis, for the results chart: plain numbers
// and the words for them, no widgets, so the single motor's window and the group window draw
// the same model. Each panel holds one quantity (speed, torque, stator current, voltage) with
// its curves; each curve knows the factor that turns its per-unit values into the physical
// unit, when the bases are known, and the time knows ω_b when the supply frequency is.
//
// Every step of a run is kept while the steps fit the capacity. A longer run keeps every 2nd,
// 4th, … step (the stride doubles as the store fills), each kept step with the lowest and
// highest value of its block of steps, so a drawing sees every spike and a readout still reads
// an exact step.
#pragma once

#include "bases.h"
#include "calculation_state.h"
#include "integration.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// Angle: a group's bus voltage against the supply's EMF, in degrees in either units.
enum class ChartQuantity { Speed, Torque, Current, Voltage, Angle };

struct ChartCurve {
    std::string name; // the legend's
    // Per-unit value times physicalScale is the value in the panel's physical unit.
    std::optional<double> physicalScale;
    // The curve's colour among the chart's: the same colour means the same motor in each panel.
    int colour = 0;
    // At each kept step: its value, and the lowest and highest of the steps it stands for.
    std::vector<double> value, low, high;
};

struct ChartPanel {
    ChartQuantity quantity = ChartQuantity::Speed;
    std::vector<ChartCurve> curves;
};

struct ChartPanels {
    std::vector<double> t;         // the kept steps' times, in radians, rising
    std::optional<double> omega_b; // seconds = t / ω_b
    std::vector<ChartPanel> panels;
    long stride = 1; // steps per kept sample

    // Whether every curve has its physical scale (and the time its seconds).
    bool PhysicalKnown() const;
    // The kept step nearest to time t (radians); 0 when nothing is kept.
    std::size_t NearestSample(double t) const;
};

// A curve's point as drawn: time in radians, value as kept (per unit).
struct PanelPoint {
    double t = 0, value = 0;
};

// The curve over [from, to] (radians) for `columns` pixel columns: every kept step where they
// are few, else per column its lowest and highest in the order they came, so no spike is lost
// and a run of millions of steps draws as fast as a short one. One step either side carries the
// line to the plot's edges.
std::vector<PanelPoint> ColumnExtremes(const std::vector<double> &t, const ChartCurve &curve,
                                       double from, double to, int columns);

// The panel's quantity and its unit as the axis is titled (n, об/мин).
std::string PanelTitle(ChartQuantity quantity, bool physical);
std::string PanelUnit(ChartQuantity quantity, bool physical);

// The number of kept steps the recorder holds at most (about 34 MB for a group of three).
inline constexpr std::size_t DefaultChartCapacity = 1u << 18;

// Collects the steps into panels laid out beforehand (names and scales, no values).
class ChartRecorder {
public:
    explicit ChartRecorder(ChartPanels layout, std::size_t capacity = DefaultChartCapacity);

    // One step: its time and every curve's value, panel by panel, curve by curve.
    void Add(double t, std::span<const double> values);
    // The panels with every step added so far (the last partial block included).
    ChartPanels Panels() const;
    std::size_t CurveCount() const { return where_.size(); }

private:
    void Compact();
    ChartCurve &Curve(std::size_t k) {
        return layout_.panels[where_[k].first].curves[where_[k].second];
    }

    ChartPanels layout_;
    std::size_t capacity_;
    // Each value's panel and curve, in the values' order.
    std::vector<std::pair<std::size_t, std::size_t>> where_;
    // The block being filled: its first step's time and values, its lows and highs.
    long inBlock_ = 0;
    double blockT_ = 0;
    std::vector<double> blockValue_, blockLow_, blockHigh_;
};

// A single motor's run: speed; torque with the load torque; |Is|; the supply's |Us|, each as
// the CSV export writes the step (StepCsvValues), the speed as speed also in U,V axes. Watches
// the run as the CSV's record does, reading the state's parameter set and inputs at each step.
class MotorChartRecord : public StepObserver {
public:
    explicit MotorChartRecord(const CalculationState &s,
                              std::size_t capacity = DefaultChartCapacity);

    bool OnStep(const StepView &step) override;
    ChartPanels Panels() const { return recorder_.Panels(); }

private:
    const CalculationState &s_;
    Coordinates cs_;
    ChartRecorder recorder_;
};

// The colours of the chart's curves, by ChartCurve::colour.
namespace chart_colour {
inline constexpr int Speed = 0, Torque = 1, Load = 2, Current = 3, Voltage = 4;
// Group k's curves: FirstGroup + k, around the groups' colours.
inline constexpr int FirstGroup = 5, GroupColours = 7;
} // namespace chart_colour

// Colour k of the chart, red, green and blue 0…255: the window's panels and their picture files
// draw each curve in the same one.
struct ChartRgb {
    int red = 0, green = 0, blue = 0;
};
ChartRgb ChartColour(int colour);

// The panels of a single motor with its bases (none: per unit only) and supply frequency.
ChartPanels MotorChartLayout(const std::optional<Bases> &bases, std::optional<double> f_Hz);
