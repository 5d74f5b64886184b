/*
 * Thins a run's steps so that no curve has many more than MaxPoints points, then draws the bus
 * voltage and each group's speed against time in per unit. A GroupPictureSamples is built from the
 * run's length and step, takes every step through Add, and keeps only every every_-th one.
 * GroupPicture then turns the kept series into curves and fits the axes to them.
 */
#include "group_picture.h"

#include "group_texts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr long MaxPoints = 4000;

// The bus in red, as the supply is in the graph window; the groups in colours far apart.
constexpr PictureColour BusColour{200, 0, 0};
constexpr std::array<PictureColour, 8> GroupColours = {{{0, 70, 200},
                                                        {0, 140, 60},
                                                        {150, 90, 0},
                                                        {130, 0, 160},
                                                        {0, 150, 160},
                                                        {90, 90, 90},
                                                        {200, 120, 0},
                                                        {60, 40, 120}}};

} // namespace

// every_ is the whole number of steps per kept point. Example: Tmax = 10000 and h = 0.5 give 20000
// steps, so every 5th step is kept, 4000 points in all. A step of zero or below counts as one
// step, so every step is kept.
GroupPictureSamples::GroupPictureSamples(double Tmax, double h, std::size_t groups)
    : speeds_(groups) {
    const double steps = h > 0 ? Tmax / h : 1;
    every_ = std::max(1L, static_cast<long>(std::ceil(steps / MaxPoints)));
}

void GroupPictureSamples::Add(const GroupSample &s) {
    // The counter advances on every call, so steps 0, every_, 2·every_ and so on are kept, the
    // first step always among them.
    if (step_++ % every_ != 0)
        return;
    voltage_.push_back({s.t, s.U});
    for (std::size_t k = 0; k < speeds_.size(); ++k)
        speeds_[k].push_back({s.t, s.speed[k]});
}

AnalysisPicture GroupPicture(const GroupPictureSamples &samples,
                             const std::vector<std::string> &names) {
    namespace gt = group_texts;
    AnalysisPicture picture;
    picture.x = {"t", std::string(gt::RadiansUnit), AxisTitle("t", std::string(gt::RadiansUnit))};
    picture.y = {std::string(gt::PerUnitSymbol), {}, std::string(gt::PictureAxis)};
    picture.curves.push_back({std::string(gt::BusVoltageCurve), samples.Voltage(), BusColour, 2});
    for (std::size_t k = 0; k < names.size(); ++k)
        picture.curves.push_back(
            {names[k], samples.Speeds()[k], GroupColours[k % GroupColours.size()], 1.5});
    picture.legend = LegendPlace::Right;
    const ChartSeries &v = samples.Voltage();
    FitAxes(picture, 0, v.empty() ? 0 : v.back().x); // time from the start to the end
    return picture;
}
