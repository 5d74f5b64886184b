/*
 * Builds the results chart's model and fills it: MotorChartLayout lays out the panels and curves
 * with their physical scales, and MotorChartRecord feeds each step of a single motor's run to a
 * ChartRecorder. The recorder folds each block of `stride` steps into one kept sample, keeping the
 * block's lows and highs, and halves its store whenever it reaches capacity. ColumnExtremes and
 * NearestSample read the filled panels back for drawing and readouts, and PanelTitle and PanelUnit
 * name the axes.
 */
#include "chart_panels.h"

#include "load_torque.h"
#include "physical_units.h"
#include "run/results_chart_texts.h"
#include "step_csv.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <numbers>

namespace rct = results_chart_texts;

bool ChartPanels::PhysicalKnown() const {
    // Without ω_b the time axis cannot be in seconds, so the chart stays per unit even when every
    // curve has its scale.
    if (!omega_b)
        return false;
    for (const ChartPanel &panel : panels)
        for (const ChartCurve &curve : panel.curves)
            if (!curve.physicalScale)
                return false;
    return true;
}

std::size_t ChartPanels::NearestSample(double time) const {
    if (t.empty())
        return 0;
    // lower_bound finds the first time at or after `time`, and an exact tie between two neighbours
    // goes to the earlier one: with t = {0, 1, 2} and time 1.5, both distances are 0.5, so index 1
    // is chosen.
    const auto after = std::lower_bound(t.begin(), t.end(), time);
    if (after == t.begin())
        return 0;
    if (after == t.end())
        return t.size() - 1;
    const auto before = after - 1;
    const auto chosen = time - *before <= *after - time ? before : after;
    return static_cast<std::size_t>(chosen - t.begin());
}

std::vector<PanelPoint> ColumnExtremes(const std::vector<double> &t, const ChartCurve &curve,
                                       double from, double to, int columns) {
    std::vector<PanelPoint> points;
    if (t.empty())
        return points;
    columns = std::max(columns, 1);
    const auto begin = std::lower_bound(t.begin(), t.end(), from);
    const auto end = std::upper_bound(t.begin(), t.end(), to);
    // One sample either side of the range is taken. With t = {0,1,2,3,4}, from 1.5 and to 2.5,
    // begin is index 2, so first is 1; end is index 3, so last is 4, and samples 1 to 3 are used.
    const std::size_t first = begin == t.begin() ? 0 : begin - t.begin() - 1;
    const std::size_t last = end == t.end() ? t.size() : end - t.begin() + 1;
    // The lows equal the highs when no kept step stands for more than one distinct value. Such a
    // curve is drawn point by point as long as there are at most two points per column.
    const bool exact = curve.low == curve.high;
    if (exact && last - first <= static_cast<std::size_t>(2 * columns)) {
        points.reserve(last - first);
        for (std::size_t i = first; i < last; ++i)
            points.push_back({t[i], curve.value[i]});
        return points;
    }
    points.reserve(2 * static_cast<std::size_t>(columns) + 4);
    const double width = (to - from) / columns;
    std::size_t i = first;
    while (i < last) {
        // The samples just outside the range fall in column -1 or in column `columns`, so each
        // forms its own group. The inner loop gathers consecutive samples of one column, and on a
        // tie it keeps the earliest low and the earliest high.
        const double column = std::floor((t[i] - from) / width);
        std::size_t lowAt = i, highAt = i;
        std::size_t j = i + 1;
        while (j < last && std::floor((t[j] - from) / width) == column) {
            if (curve.low[j] < curve.low[lowAt])
                lowAt = j;
            if (curve.high[j] > curve.high[highAt])
                highAt = j;
            ++j;
        }
        const PanelPoint low{t[lowAt], curve.low[lowAt]}, high{t[highAt], curve.high[highAt]};
        // The two extremes go out in time order. With lows 3, 1, 2 at times a, b, c and highs 5,
        // 4, 6, this gives (b, 1) and then (c, 6).
        points.push_back(lowAt <= highAt ? low : high);
        points.push_back(lowAt <= highAt ? high : low);
        i = j;
    }
    return points;
}

std::string PanelUnit(ChartQuantity quantity, bool physical) {
    if (quantity == ChartQuantity::Angle)
        return std::string(rct::Degrees);
    if (!physical)
        return std::string(rct::PerUnit);
    // Voltage leaves the switch and takes volts below; Angle has already returned degrees above,
    // in either units.
    switch (quantity) {
    case ChartQuantity::Speed:
        return std::string(rct::Rpm);
    case ChartQuantity::Torque:
        return std::string(rct::NewtonMetres);
    case ChartQuantity::Current:
        return std::string(rct::Amperes);
    case ChartQuantity::Voltage:
    case ChartQuantity::Angle:
        break;
    }
    return std::string(rct::Volts);
}

std::string PanelTitle(ChartQuantity quantity, bool physical) {
    // Voltage is the default name, so its case only breaks.
    std::string_view name = rct::Voltage;
    switch (quantity) {
    case ChartQuantity::Speed:
        name = physical ? rct::SpeedRpm : rct::SpeedPerUnit;
        break;
    case ChartQuantity::Torque:
        name = rct::Torque;
        break;
    case ChartQuantity::Current:
        name = rct::Current;
        break;
    case ChartQuantity::Voltage:
        break;
    case ChartQuantity::Angle:
        name = rct::Angle;
        break;
    }
    return std::string(name) + ", " + PanelUnit(quantity, physical);
}

ChartRecorder::ChartRecorder(ChartPanels layout, std::size_t capacity)
    : layout_(std::move(layout)), capacity_(std::max<std::size_t>(capacity + capacity % 2, 2)) {
    // Times come only from Add, and recording starts at one step per sample.
    layout_.t.clear();
    layout_.stride = 1;
    for (std::size_t i = 0; i < layout_.panels.size(); ++i)
        for (std::size_t j = 0; j < layout_.panels[i].curves.size(); ++j)
            where_.emplace_back(i, j);
    blockValue_.resize(where_.size());
    blockLow_.resize(where_.size());
    blockHigh_.resize(where_.size());
}

void ChartRecorder::Add(double t, std::span<const double> values) {
    // A block's first step supplies its time and exact values and starts its lows and highs.
    // `values` must hold CurveCount() entries, in where_'s order.
    if (inBlock_ == 0) {
        blockT_ = t;
        std::copy(values.begin(), values.end(), blockValue_.begin());
        std::copy(values.begin(), values.end(), blockLow_.begin());
        std::copy(values.begin(), values.end(), blockHigh_.begin());
    } else {
        for (std::size_t k = 0; k < where_.size(); ++k) {
            blockLow_[k] = std::min(blockLow_[k], values[k]);
            blockHigh_[k] = std::max(blockHigh_[k], values[k]);
        }
    }
    // With stride 4, steps 0 to 3 make one sample: step 0's time and value, and the lowest and
    // highest of all four.
    if (++inBlock_ < layout_.stride)
        return;
    inBlock_ = 0;
    layout_.t.push_back(blockT_);
    for (std::size_t k = 0; k < where_.size(); ++k) {
        ChartCurve &curve = Curve(k);
        curve.value.push_back(blockValue_[k]);
        curve.low.push_back(blockLow_[k]);
        curve.high.push_back(blockHigh_[k]);
    }
    // Compaction happens exactly when the size equals the even capacity. inBlock_ is already 0, so
    // the doubled stride applies from the next block.
    if (layout_.t.size() >= capacity_)
        Compact();
}

// Two neighbouring kept steps become one (the capacity is even, so every step has its pair): the
// first one's exact values, the pair's extremes.
void ChartRecorder::Compact() {
    const std::size_t pairs = layout_.t.size() / 2;
    for (std::size_t i = 0; i < pairs; ++i)
        layout_.t[i] = layout_.t[2 * i];
    layout_.t.resize(pairs);
    for (std::size_t k = 0; k < where_.size(); ++k) {
        ChartCurve &curve = Curve(k);
        for (std::size_t i = 0; i < pairs; ++i) {
            curve.value[i] = curve.value[2 * i];
            curve.low[i] = std::min(curve.low[2 * i], curve.low[2 * i + 1]);
            curve.high[i] = std::max(curve.high[2 * i], curve.high[2 * i + 1]);
        }
        curve.value.resize(pairs);
        curve.low.resize(pairs);
        curve.high.resize(pairs);
    }
    layout_.stride *= 2;
}

ChartPanels ChartRecorder::Panels() const {
    // This is a copy, so the recorder goes on filling its own store. An open block is appended
    // with the extremes of only the steps it has so far.
    ChartPanels panels = layout_;
    if (inBlock_ > 0) {
        panels.t.push_back(blockT_);
        std::size_t k = 0;
        for (ChartPanel &panel : panels.panels)
            for (ChartCurve &curve : panel.curves) {
                curve.value.push_back(blockValue_[k]);
                curve.low.push_back(blockLow_[k]);
                curve.high.push_back(blockHigh_[k]);
                ++k;
            }
    }
    return panels;
}

ChartRgb ChartColour(int colour) {
    static constexpr ChartRgb colours[] = {{0, 0, 0},     {0, 0, 200},   {128, 128, 128},
                                           {0, 150, 0},   {210, 0, 0},   {0, 90, 170},
                                           {230, 120, 0}, {0, 120, 60},  {130, 0, 160},
                                           {140, 80, 20}, {0, 140, 140}, {200, 0, 120}};
    // Out-of-range indices are clamped: a negative one takes the first colour, and one past the
    // table takes the last.
    return colours[std::clamp(colour, 0, int(std::size(colours)) - 1)];
}

ChartPanels MotorChartLayout(const std::optional<Bases> &bases, std::optional<double> f_Hz) {
    const auto scale = [&](double Bases::*member) -> std::optional<double> {
        if (!bases)
            return std::nullopt;
        return (*bases).*member;
    };
    ChartPanels panels;
    // ω_b comes from the bases, else as 2π·f: 50 Hz gives about 314.16 rad/s.
    if (bases)
        panels.omega_b = bases->omega_b;
    else if (f_Hz)
        panels.omega_b = 2 * std::numbers::pi * *f_Hz;
    const auto curve = [](std::string_view name, std::optional<double> factor, int colour) {
        return ChartCurve{std::string(name), factor, colour, {}, {}, {}};
    };
    namespace colour = chart_colour;
    // The curves' order, panel by panel, is the order of the values OnStep passes: speed, torque,
    // load, current, voltage.
    panels.panels = {
        {ChartQuantity::Speed, {curve(rct::SpeedCurve, scale(&Bases::n_sync_rpm), colour::Speed)}},
        {ChartQuantity::Torque,
         {curve(rct::TorqueCurve, scale(&Bases::M_b_Nm), colour::Torque),
          curve(rct::LoadCurve, scale(&Bases::M_b_Nm), colour::Load)}},
        {ChartQuantity::Current, {curve(rct::CurrentCurve, scale(&Bases::I_b_A), colour::Current)}},
        {ChartQuantity::Voltage, {curve(rct::SupplyCurve, scale(&Bases::Un_V), colour::Voltage)}},
    };
    return panels;
}

// s_ is a reference, so the state must outlive the record. The coordinate system is read once,
// here.
MotorChartRecord::MotorChartRecord(const CalculationState &s, std::size_t capacity)
    : s_(s), cs_(CoordinateSystem(s.input)),
      recorder_(MotorChartLayout(KnownBases(s.input), SupplyFrequency(s.input)), capacity) {}

bool MotorChartRecord::OnStep(const StepView &step) {
    const StepCsvRow row = StepCsvValues(s_.params, cs_, step);
    // In U,V axes speed is 1 minus the CSV's column 2: 0.03 gives 0.97.
    const double speed = cs_ == Coordinates::UV ? 1 - row[2] : row[2];
    // The load opposes the rotation, as the characteristic draws it.
    const double magnitude = LoadTorqueMagnitude(s_.params, speed);
    // A speed of exactly 0 counts as forward, so the load is then positive.
    const double load = speed >= 0 ? magnitude : -magnitude;
    const double values[] = {speed, row[3], load, row[6], row[5]};
    recorder_.Add(row[0], values);
    return true;
}
