#include "characteristic_picture.h"

#include "analysis_results.h"
#include "messages.h"
#include "picture_surface.h"
#include "plain_run.h"
#include "probe.h"
#include "run_failure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

} // namespace
