#include "display_list.h"

#include "numbers/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

std::vector<std::string> TextsOf(const std::vector<GraphText> &texts) {
    std::vector<std::string> out;
    for (const GraphText &t : texts)
        out.push_back(t.text);
    return out;
}

// The default graph, Ymax = 7 and Xmax = 400, drawn on a fresh surface.
class DefaultAxes : public ::testing::Test {
protected:
    GraphSurface g = AxesFor(7, 400);
};

// The window settings a run leaves behind: a wrong scale or background shows a different graph.
TEST_F(DefaultAxes, SetsBackgroundSizeScaleAndSolidLines) {
    EXPECT_TRUE(g.AutoRedraw());
    EXPECT_EQ(g.BackColor(), graph_colours::White);
    EXPECT_EQ(g.FontSize(), 6);
    EXPECT_EQ(g.DrawStyle(), LineStyle::Solid);
    const UserScale &s = g.CoordinateSystem();
    EXPECT_EQ(s.left, -20);
    EXPECT_EQ(s.top, 8.75);
    EXPECT_EQ(s.right, 420);
    EXPECT_EQ(s.bottom, -8.75);
    for (const GraphLine &l : g.Lines()) {
        ASSERT_EQ(l.width, 1);
        ASSERT_EQ(l.style, LineStyle::Solid);
    }
    for (const GraphText &t : g.Texts())
        ASSERT_EQ(t.points, 6);
}

// The float counter's drift: 141 lines, the last just above -7, the 71st the zero line.
TEST_F(DefaultAxes, HorizontalGridFollowsTheSinglePrecisionCounter) {
    const auto grid = HorizontalGrid(g);
    const auto ticks = LinesWhere(g, [](const GraphLine &l) { return l.x1 == -2; });
    EXPECT_EQ(ticks.size(), 29u);
    std::vector<float> levels;
    for (const GraphLine &l : grid)
        levels.push_back(l.y1);
    ASSERT_EQ(levels.size(), 141u);
    EXPECT_EQ(levels.front(), 7.0f);
    EXPECT_GT(levels.back(), -7.0f);
    EXPECT_NEAR(levels.back(), -6.99999, 0.00002);
    EXPECT_NEAR(levels[70], 0.0000044, 0.000001);
    for (const GraphLine &l : grid)
        ASSERT_EQ(l.x2, 400.0f);
}

// Labels every fifth line from the top, 0.1 above the line at x = -15, and the zero level
// labelled twice; a tick from -2 right after each label.
TEST_F(DefaultAxes, LevelLabelsEveryFifthLine) {
    std::vector<std::string> expected;
    for (int tenths = 70; tenths >= -70; tenths -= 5) {
        expected.push_back(Format1(tenths / 10.0, ','));
        if (tenths == 0)
            expected.push_back("0,0");
    }
    const auto labels = LevelLabels(g);
    EXPECT_EQ(TextsOf(labels), expected);
    EXPECT_EQ(labels.front().text, "7,0");
    EXPECT_EQ(labels.back().text, "-7,0");
    for (const GraphText &t : labels) {
        // The line just before the label is the one it names; the label's top is 0.1 above.
        ASSERT_GE(t.linesBefore, 1u);
        const GraphLine &line = g.Lines()[t.linesBefore - 1];
        EXPECT_EQ(t.y, static_cast<double>(line.y2) + 0.1) << t.text;
    }
    // The first pass: its grid line, its label, then its tick.
    EXPECT_EQ(g.Texts()[0].linesBefore, 1u);
    EXPECT_EQ(g.Lines()[1].x1, -2);
    EXPECT_EQ(g.Lines()[1].y1, 7.0f);
}

// The zero line reaches 4 beyond the grid on both sides, over the grid line and its tick, and
// its label is drawn a second time at the same place.
TEST_F(DefaultAxes, ZeroLineIsTheSeventyFirstAndLabelledTwice) {
    const auto zero = ZeroLines(g);
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0].x1, -4.0f);
    EXPECT_EQ(zero[0].x2, 404.0f);
    EXPECT_NEAR(zero[0].y1, 0.0000044, 0.000001);
    const auto labels = TextsWhere(g, [](const GraphText &t) { return t.text == "0,0"; });
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].x, labels[1].x);
    EXPECT_EQ(labels[0].y, labels[1].y);
    // Stacking: grid line, label, tick, zero line, label again.
    const std::size_t zeroIndex = labels[1].linesBefore - 1;
    EXPECT_EQ(g.Lines()[zeroIndex].colour, ZeroLineColour);
    EXPECT_EQ(g.Lines()[zeroIndex - 1].x1, -2);
    EXPECT_EQ(g.Lines()[zeroIndex - 2].x1, 0);
}

// 81 vertical lines, 17 labels, the first label 5 left of its line and every later one at its
// own line, all tops 0.1 below the grid; the caption at the last line, its top at -8.
TEST_F(DefaultAxes, VerticalGridLabelsAndCaption) {
    const auto vertical = VerticalGrid(g);
    ASSERT_EQ(vertical.size(), 81u);
    for (int n = 0; n < 81; ++n) {
        EXPECT_EQ(vertical[n].x1, 5.0f * n);
        EXPECT_EQ(vertical[n].y1, -7.0f);
        EXPECT_EQ(vertical[n].y2, 7.0f);
    }
    const auto labels = TimeLabels(g);
    ASSERT_EQ(labels.size(), 17u);
    for (int n = 0; n < 17; ++n) {
        EXPECT_EQ(labels[n].text, std::to_string(25 * n));
        EXPECT_EQ(labels[n].x, n == 0 ? -5.0 : 25.0 * n);
        EXPECT_EQ(labels[n].y, -7 - 0.1);
    }
    // Each vertical label comes before its own line, and all of them after the levels.
    EXPECT_EQ(g.Lines()[labels[1].linesBefore].x1, 25.0f);
    EXPECT_GT(labels[0].linesBefore, LevelLabels(g).back().linesBefore);
    const GraphText &caption = g.Texts().back();
    EXPECT_EQ(caption.text, "   T(c)");
    EXPECT_EQ(caption.x, 400);
    EXPECT_EQ(caption.y, -8);
}

// The labels follow the user's decimal separator.
TEST(DrawAxes, LabelsUseTheGivenSeparator) {
    const GraphSurface g = AxesFor(7, 400, '.');
    EXPECT_EQ(LevelLabels(g).front().text, "7.0");
    EXPECT_EQ(LevelLabels(g)[14].text, "0.0");
}

// Every whole Ymax of the scroll bar: the drift ends 1, 2 and 10..37 one line short, with no
// line and no label at -Ymax; the others reach -Ymax within 0.002. Exactly one zero line.
TEST(DrawAxes, LastLineOfEveryWholeYmax) {
    for (int Ymax = 1; Ymax <= 100; ++Ymax) {
        SCOPED_TRACE(Ymax);
        const GraphSurface g = AxesFor(Ymax, 400);
        std::vector<float> levels;
        for (const GraphLine &l : HorizontalGrid(g))
            levels.push_back(l.y1);
        const bool short_ = Ymax <= 2 || (Ymax >= 10 && Ymax <= 37);
        ASSERT_EQ(levels.size(), static_cast<std::size_t>(20 * Ymax + (short_ ? 0 : 1)));
        EXPECT_GT(levels.back(), -Ymax);
        if (short_) {
            EXPECT_NEAR(levels.back(), -Ymax + 0.1, 0.002);
            EXPECT_NE(LevelLabels(g).back().text, Format1(-Ymax, ','));
        } else {
            EXPECT_NEAR(levels.back(), -Ymax, 0.002);
            EXPECT_EQ(LevelLabels(g).back().text, Format1(-Ymax, ','));
        }
        EXPECT_EQ(ZeroLines(g).size(), 1u);
    }
}

// Ymax = 10: 200 lines, none at -10, the zero line the 101st just below zero.
TEST(DrawAxes, YmaxTen) {
    const GraphSurface g = AxesFor(10, 400);
    std::vector<float> levels;
    for (const GraphLine &l : HorizontalGrid(g))
        levels.push_back(l.y1);
    ASSERT_EQ(levels.size(), 200u);
    EXPECT_NEAR(levels.back(), -9.9, 0.0001);
    const auto zero = ZeroLines(g);
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0].y1, levels[100]);
    EXPECT_NEAR(levels[100], -0.0000019, 0.000001);
    EXPECT_LT(levels[100], 0);
    for (const GraphText &t : g.Texts())
        EXPECT_NE(t.text, "-10,0");
}

// Unusual extents: the grid is cut where its counters say and the caption follows the current
// x; none of them may crash.
TEST(DrawAxes, UnusualExtents) {
    struct Case {
        const char *name;
        double Ymax, Xmax;
        std::size_t horizontal, vertical;
        double captionX, captionY;
    };
    const Case cases[] = {
        {"Xmax 402 ends at 400", 7, 402, 141, 81, 400, -8},
        {"Ymax < 0: no level lines", -7, 400, 0, 81, 400, 8},
        {"Xmax < 0: no time lines", 7, -100, 141, 0, -10, -8},
        {"Ymax 0: no height", 0, 400, 1, 0, 400, 0},
        {"Xmax -40: no width", 7, -40, 141, 0, -10, -8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const GraphSurface g = AxesFor(c.Ymax, c.Xmax);
        EXPECT_EQ(HorizontalGrid(g).size(), c.horizontal);
        EXPECT_EQ(VerticalGrid(g).size(), c.vertical);
        ASSERT_FALSE(g.Texts().empty());
        EXPECT_EQ(g.Texts().back().text, "   T(c)");
        EXPECT_EQ(g.Texts().back().x, c.captionX);
        EXPECT_EQ(g.Texts().back().y, c.captionY);
    }
    // Ymax < 0 still labels the time axis.
    EXPECT_EQ(TimeLabels(AxesFor(-7, 400)).size(), 17u);
    // No height: the one level is 0, the zero line, and the time lines have no length.
    const GraphSurface flat = AxesFor(0, 400);
    EXPECT_EQ(ZeroLines(flat).size(), 1u);
    EXPECT_EQ(TimeLabels(flat).size(), 17u);
}

std::size_t DisplayListBytes(const GraphSurface &g) {
    std::size_t bytes = g.Lines().capacity() * sizeof(GraphLine);
    for (const GraphText &t : g.Texts())
        bytes += sizeof(GraphText) + t.text.capacity();
    return bytes;
}

// Extents beyond the exact range end promptly with a bounded list instead of looping forever
// (the float counters stop advancing from 2^21 and 2^27) or drawing millions of lines; the
// zero axis survives the coarser grid.
TEST(DrawAxes, HugeExtentsStayBounded) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double Ymax, Xmax;
    };
    const Case cases[] = {
        {GridExactYmax, GridExactXmax}, // the largest exact grids
        {2097152, 400},                 // 2^21: the level counter would stick
        {7, 134217728},                 // 2^27: the time counter would stick
        {123456.7f, 1e9},
        {3.4e38, 3.4e38},
        {-3.4e38, -3.4e38},
        {inf, inf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Ymax << " x " << c.Xmax);
        const GraphSurface g = AxesFor(c.Ymax, c.Xmax);
        EXPECT_LE(HorizontalGrid(g).size(), 200100u); // the counter drifts a little
        EXPECT_LE(VerticalGrid(g).size(), 200001u);
        EXPECT_LT(DisplayListBytes(g), 100u << 20);
        if (c.Ymax > 0 && std::isfinite(c.Ymax)) {
            EXPECT_EQ(ZeroLines(g).size(), 1u);
        }
    }
}

// Beyond the exact range the grid is the exact grid of a tenth (hundredth, ...) of the extent,
// scaled up: steps of 1 instead of 0.1 just above Ymax = 10000, of 50 instead of 5 above
// Xmax = 10^6.
TEST(DrawAxes, CoarserGridBeyondTheExactRange) {
    const GraphSurface g = AxesFor(12000, 400);
    const auto labels = LevelLabels(g);
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, "12000,0");
    EXPECT_EQ(labels[1].text, "11995,0");
    const auto zero = ZeroLines(g);
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_NEAR(zero[0].y1, 0, 0.5);
    const GraphSurface wide = AxesFor(7, 2e6);
    const auto vertical = VerticalGrid(wide);
    ASSERT_EQ(vertical.size(), 40001u);
    EXPECT_EQ(vertical[1].x1, 50.0f);
    const auto times = TimeLabels(wide);
    EXPECT_EQ(times[0].x, -5);
    EXPECT_EQ(times[1].text, "250");
    EXPECT_EQ(times[1].x, 250);
    EXPECT_EQ(wide.Texts().back().x, 2e6);
}

} // namespace
