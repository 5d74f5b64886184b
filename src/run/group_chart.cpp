/*
 * Builds and records the chart of a group study: a speed, torque and current curve for each group,
 * then the bus voltage and the bus angle. GroupChartRecord::Add writes each GroupSample into the
 * recorder in the layout's order. Panels then adds constant curves on request: the residual level
 * on the voltage panel and, when the study has a transfer, the fast-transfer window and the
 * reserve closing on the angle panel. closeTime_ comes from the latest sample added.
 */
#include "group_chart.h"

#include "numbers/fill_in.h"
#include "numbers/number_format.h"
#include "run/results_chart_texts.h"

#include <cmath>
#include <numbers>

namespace {

// The study's bus voltage is used only when the caller gave none and the study's value is
// positive; a voltage given by the caller always takes precedence.
GroupChartUnits WithStudyVoltage(const GroupStudy &study, GroupChartUnits units) {
    if (!units.Un_V && study.Un_V > 0)
        units.Un_V = study.Un_V;
    return units;
}

} // namespace

ChartPanels GroupChartLayout(const std::vector<std::string> &names, const GroupChartUnits &units) {
    ChartPanels panels;
    if (units.f_Hz)
        panels.omega_b = 2 * std::numbers::pi * *units.f_Hz;
    ChartPanel speed{ChartQuantity::Speed, {}}, torque{ChartQuantity::Torque, {}},
        current{ChartQuantity::Current, {}};
    for (std::size_t k = 0; k < names.size(); ++k) {
        // A group past the end of units.groups, or one without bases, gets no physical scale, so
        // its curves stay in per unit.
        const Bases *bases =
            k < units.groups.size() && units.groups[k] ? &*units.groups[k] : nullptr;
        const auto scale = [bases](double Bases::*member) -> std::optional<double> {
            if (!bases)
                return std::nullopt;
            return bases->*member;
        };
        // Colours cycle, so groups that are GroupColours apart share a colour.
        const int colour =
            chart_colour::FirstGroup + static_cast<int>(k % chart_colour::GroupColours);
        speed.curves.push_back({names[k], scale(&Bases::n_sync_rpm), colour, {}, {}, {}});
        torque.curves.push_back({names[k], scale(&Bases::M_b_Nm), colour, {}, {}, {}});
        current.curves.push_back({names[k], scale(&Bases::I_b_A), colour, {}, {}, {}});
    }
    ChartPanel bus{ChartQuantity::Voltage,
                   {{std::string(results_chart_texts::BusCurve),
                     units.Un_V,
                     chart_colour::Voltage,
                     {},
                     {},
                     {}}}};
    // The angle the bus slips through against the returning supply: what reclosing meets.
    ChartPanel angle{ChartQuantity::Angle,
                     {{std::string(results_chart_texts::BusAngleCurve),
                       1.0,
                       chart_colour::Voltage,
                       {},
                       {},
                       {}}}};
    // This order fixes the indices Add writes. With M groups, the group values fill 0 through
    // 3M−1, the bus voltage is at 3M and the angle at 3M+1.
    panels.panels = {std::move(speed), std::move(torque), std::move(current), std::move(bus),
                     std::move(angle)};
    return panels;
}

GroupChartRecord::GroupChartRecord(const GroupStudy &study, GroupChartUnits units,
                                   char separator, std::size_t capacity)
    : recorder_(GroupChartLayout(study.names, WithStudyVoltage(study, std::move(units))),
                capacity),
      separator_(separator) {
    // values_ is sized once to the curve count and reused by every Add.
    values_.resize(recorder_.CurveCount());
    if (study.transfer) {
        // Radians become degrees here, so π/6 gives 30.
        fastWindowDeg_ = study.transfer->fastAngle * 180 / std::numbers::pi;
        reserveDeg_ = study.transfer->reserve.angle * 180 / std::numbers::pi;
    }
}

ChartPanels GroupChartRecord::Panels() const {
    ChartPanels panels = recorder_.Panels();
    for (ChartPanel &bus : panels.panels) {
        if (bus.quantity != ChartQuantity::Voltage)
            continue;
        // The residual level is drawn as a constant curve the length of the time axis. It borrows
        // the bus curve's scale so it reads in the same units.
        const std::vector<double> level(panels.t.size(), Transfer.residualLevel);
        bus.curves.push_back(
            {FillIn(results_chart_texts::ResidualLevelCurve,
                    {FormatFixed(Transfer.residualLevel, 2, separator_)}),
             bus.curves.front().physicalScale, chart_colour::Load, level, level, level});
    }
    if (!std::isnan(fastWindowDeg_))
        AddTransferMarks(panels);
    return panels;
}

// The angle panel: the fast transfer's window about the reserve's angle (the bus's angle is to
// the main EMF) and the reserve's closing as a step from −180° to 180°, vertical at the closing.
void GroupChartRecord::AddTransferMarks(ChartPanels &panels) const {
    for (ChartPanel &angle : panels.panels) {
        if (angle.quantity != ChartQuantity::Angle)
            continue;
        const std::string name = FillIn(results_chart_texts::FastWindowCurve,
                                        {FormatFixed(fastWindowDeg_, 0, separator_)});
        for (double side : {-1.0, 1.0}) {
            // remainder wraps the angle into ±180°. With the reserve at 170° and a 30° window, the
            // sides are 140° and 200°, and 200° becomes −160°.
            const double at = std::remainder(reserveDeg_ + side * fastWindowDeg_, 360.0);
            const std::vector<double> level(panels.t.size(), at);
            angle.curves.push_back({name, 1.0, chart_colour::Load,
                                    level, level, level});
        }
        // No closing has been reported, so only the window lines are drawn.
        if (std::isnan(closeTime_))
            continue;
        std::vector<double> step(panels.t.size());
        for (std::size_t i = 0; i < step.size(); ++i)
            step[i] = panels.t[i] < closeTime_ ? -180 : 180;
        angle.curves.push_back({std::string(results_chart_texts::ReserveClosingCurve), 1.0,
                                chart_colour::Torque, step, step, step});
    }
}

// The values in the layout's order: every group's speed, torque, current, then the bus.
void GroupChartRecord::Add(const GroupSample &s) {
    // M is taken from the sample. With M = 2, the speeds go to 0–1, the torques to 2–3, the
    // currents to 4–5, the bus voltage to 6 and the angle to 7.
    const std::size_t M = s.speed.size();
    for (std::size_t k = 0; k < M; ++k) {
        values_[k] = s.speed[k];
        values_[M + k] = s.Me[k];
        values_[2 * M + k] = s.Is[k];
    }
    values_[3 * M] = s.U;
    values_[3 * M + 1] = s.angle;
    recorder_.Add(s.t, values_);
    // Each sample overwrites closeTime_, so Panels shows the closing as last reported.
    closeTime_ = s.closeTime;
}
