#include "pictures/characteristic_picture.h"

#include "bases.h"
#include "pictures/picture_surface.h"
#include "plain_run.h"
#include "run/messages.h"
#include "run_failure.h"
#include "studies/analysis_results.h"
#include "studies/probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Catches a trajectory that is not the plain run's stored samples: the same speeds and
// torques bit for bit, in А, В and U,V, and no more than the series holds for a long run.
TEST(CharacteristicPicture, TrajectoryIsThePlainRunsStoredSamples) {
    InputState uv;
    uv.SelectCoordinates(true);
    for (const InputState &in :
         {InputState{}, uv, With(InputState{}, {{"N", "1000"}, {"Tmax", "200"}})}) {
        const std::vector<PlainStep> steps = PlainRunSteps(in);
        const std::vector<TrajectoryPoint> trajectory = StartTrajectory(in);
        ASSERT_EQ(trajectory.size(), std::min<std::size_t>(steps.size(), SeriesCapacity));
        for (std::size_t i = 0; i < trajectory.size(); ++i) {
            ASSERT_EQ(trajectory[i].speed, steps[i].speed) << i;
            ASSERT_EQ(trajectory[i].Me, steps[i].Me) << i;
        }
    }
}

// Catches a start-up drawn from a run whose current is infinite (its torque, 0, is finite): the
// picture's run fails with the designed overflow like the plain run, so no picture is drawn
// from it.
TEST(CharacteristicPicture, TrajectoryOfARunThatOverflowsFails) {
    try {
        StartTrajectory(With(InputState{}, {{"Rf", "0"}, {"Xsf", "-0.1"}}));
        ADD_FAILURE() << "no failure";
    } catch (const RunFailure &failure) {
        EXPECT_EQ(failure.kind(), FailureKind::MotorEquations);
        EXPECT_EQ(failure.what(), std::string(messages::StepTooLarge));
    }
}

std::size_t LinesOf(const GraphSurface &s, GraphColour colour) {
    return std::count_if(s.Lines().begin(), s.Lines().end(),
                         [colour](const GraphLine &l) { return l.colour == colour; });
}

bool HasText(const GraphSurface &s, const std::string &text) {
    return std::any_of(s.Texts().begin(), s.Texts().end(),
                       [&](const GraphText &t) { return t.text == text; });
}

// Lines of the colour whose middle lies within the given pixels of the point.
std::size_t LinesNear(const GraphSurface &s, GraphColour colour, double x, double y,
                      double pixels) {
    const UserScale &scale = s.CoordinateSystem();
    const double perX = (scale.right - scale.left) / PictureWidth;
    const double perY = (scale.top - scale.bottom) / PictureHeight;
    return std::count_if(s.Lines().begin(), s.Lines().end(), [&](const GraphLine &l) {
        return l.colour == colour && std::abs((l.x1 + l.x2) / 2 - x) <= pixels * perX &&
               std::abs((l.y1 + l.y2) / 2 - y) <= pixels * perY;
    });
}

// Catches a picture that leaves out a curve, a sample, a mark or the legend: each curve is
// drawn over its 1401 points plus its legend line, the trajectory over every sample, the three
// points are marked where they stand, and the axes and the legend say what is drawn in which
// units.
TEST(CharacteristicPicture, DrawsCurvesTrajectoryMarksAndLegend) {
    const InputState in;
    const ParameterSet p = ReadParameters(in);
    const CharacteristicResult result{
        AnalyseCharacteristic(p, in), CharacteristicCurve(p, in), StartTrajectory(in), {}};
    const Characteristic &c = result.characteristic;
    const std::vector<CurvePoint> &curve = result.curve;
    const std::vector<TrajectoryPoint> &trajectory = result.trajectory;
    GraphSurface s;
    DrawPicture(s, CharacteristicPicture(result, ','), ',');

    EXPECT_EQ(LinesOf(s, graph_colours::Blue), 1400u + 1);  // torque
    EXPECT_EQ(LinesOf(s, graph_colours::Green), 1400u + 1); // current
    EXPECT_EQ(LinesOf(s, graph_colours::Red), 1400u + 1);   // load
    EXPECT_EQ(LinesOf(s, 0x00707070), trajectory.size() - 1 + 1);
    struct Mark {
        const char *name;
        double speed, torque;
        GraphColour fill;
    };
    const Mark marks[] = {
        {"breakdown", 1 - c.s_k, c.Me_max, Rgb(255, 215, 0)},
        {"starting", 0, c.Me_start, Rgb(0, 200, 255)},
        {"operating", 1 - c.operating_point->slip, c.operating_point->Me, Rgb(255, 0, 255)},
    };
    for (const Mark &m : marks) {
        SCOPED_TRACE(m.name);
        EXPECT_GE(LinesNear(s, m.fill, m.speed, m.torque, 6), 8u); // filled row by row
        EXPECT_GE(LinesNear(s, graph_colours::Black, m.speed, m.torque, 6), 3u);   // outlined
        EXPECT_GT(LinesOf(s, m.fill), LinesNear(s, m.fill, m.speed, m.torque, 6)); // legend
    }
    for (const char *text :
         {"Me max = 2,076", "критический момент", "пусковой момент", "рабочая точка",
          "скорость ω, о.е.", "момент Me(ω)", "ток статора |Is|(ω)", "момент нагрузки M(ω)",
          "пуск: Me(ω) расчета", "Me, |Is|, M в о.е.", "-0,2", "1,2"})
        EXPECT_TRUE(HasText(s, text)) << text;
    // The whole speed range lies within the picture's coordinates.
    const UserScale &scale = s.CoordinateSystem();
    EXPECT_LT(scale.left, -0.2);
    EXPECT_GT(scale.right, 1.2);
    EXPECT_GT(scale.top, c.Is_start);
    const auto lowest =
        std::min_element(curve.begin(), curve.end(),
                         [](const CurvePoint &a, const CurvePoint &b) { return a.Me < b.Me; });
    EXPECT_LT(scale.bottom, lowest->Me);
}

const PictureCurve &CurveNamed(const AnalysisPicture &picture, const std::string &name) {
    for (const PictureCurve &c : picture.curves)
        if (c.name == name)
            return c;
    throw std::runtime_error("no curve " + name);
}

// Catches a picture in physical units on the wrong bases, or a current scale at the right that
// reads odd numbers at the grid lines or cuts the current off: the torque in N·m and the current
// in A against the speed in rpm, point for point; at every grid line of the torque's scale the
// current's reads a round number (1, 2 or 5 times a power of ten apart), and its range holds
// every current point; for a small low-voltage motor and a large high-voltage one.
TEST(CharacteristicPicture, InPhysicalUnitsTheCurrentHasARoundScaleOfItsOwn) {
    const InputState small = With(InputState{}, {{"Pn", "2,2"},
                                                 {"Un", "400"},
                                                 {"n", "1420"},
                                                 {"eta", "0,8"},
                                                 {"cosphi", "0,8"},
                                                 {"Mc", "0,5"}});
    const InputState large =
        With(InputState{},
             {{"Pn", "800"}, {"Un", "6000"}, {"n", "1490"}, {"eta", "95,5"}, {"cosphi", "0,88"}});
    for (const InputState &in : {small, large}) {
        SCOPED_TRACE(in.Text1[Text1RatedPower]);
        const ParameterSet p = ReadParameters(in);
        const CharacteristicResult result{
            AnalyseCharacteristic(p, in), CharacteristicCurve(p, in), {}, {}};
        const Bases b = KnownBases(in).value();
        const AnalysisPicture picture = CharacteristicPicture(result, ',', b);
        ASSERT_TRUE(picture.y2);
        const PictureCurve &torque = CurveNamed(picture, "момент Me(n)");
        const PictureCurve &current = CurveNamed(picture, "ток статора |Is|(n), А");
        EXPECT_FALSE(torque.rightAxis);
        EXPECT_TRUE(current.rightAxis);
        ASSERT_EQ(current.points.size(), result.curve.size());
        double lowest = HUGE_VAL, highest = -HUGE_VAL;
        for (std::size_t i = 0; i < result.curve.size(); ++i) {
            const CurvePoint &point = result.curve[i];
            ASSERT_EQ(torque.points[i].x, point.speed * b.n_sync_rpm);
            ASSERT_EQ(torque.points[i].y, point.Me * b.M_b_Nm);
            ASSERT_EQ(current.points[i].y, point.Is * b.I_b_A);
            lowest = std::min(lowest, current.points[i].y);
            highest = std::max(highest, current.points[i].y);
        }
        const PictureAxis &left = picture.y, &right = *picture.y2;
        EXPECT_LE(right.low, lowest);
        EXPECT_GE(right.high, highest);
        const double gridTick = RoundTick(left.high - left.low);
        const double perLeft = (right.high - right.low) / (left.high - left.low);
        const double rightTick = gridTick * perLeft;
        const double mantissa = rightTick / std::pow(10.0, std::floor(std::log10(rightTick)));
        EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                    std::abs(mantissa - 5) < 1e-9)
            << rightTick;
        int lines = 0;
        for (double line = std::ceil(left.low / gridTick - 1e-9) * gridTick;
             line <= left.high + 1e-9 * gridTick; line += gridTick, ++lines) {
            const double ticks = (right.low + (line - left.low) * perLeft) / rightTick;
            EXPECT_NEAR(ticks, std::round(ticks), 1e-6) << line;
        }
        EXPECT_GE(lines, 3);
    }
}

} // namespace
