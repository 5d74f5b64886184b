#include "graph_fixture.h"
#include "pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Plain colours keep their bytes (red low), system colours come from the palette by index,
// the low byte alone naming it.
TEST(ResolveColour, PlainAndSystemColours) {
    QPalette palette = TestPalette();
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::WindowText, QColor(4, 5, 6));
    struct Case {
        GraphColour value;
        QColor expected;
    };
    const Case cases[] = {
        {graph_colours::Red, QColor(255, 0, 0)},
        {graph_colours::Blue, QColor(0, 0, 255)},
        {Rgb(0, 128, 0), QColor(0, 128, 0)},
        {0x00123456, QColor(0x56, 0x34, 0x12)},
        {graph_colours::ButtonFace, QColor(0xF0, 0xF0, 0xF0)},
        {0x8010000F, QColor(0xF0, 0xF0, 0xF0)},
        {graph_colours::ButtonText, QColor(0, 0, 0)},
        {graph_colours::WindowBackground, QColor(1, 2, 3)},
        {0x800000FF, QColor(4, 5, 6)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.value);
        EXPECT_EQ(ResolveColour(c.value, palette), c.expected);
    }
}

// The zero axis must read at a glance: clearly darker than the grid.
TEST(ResolveColour, ZeroLineIsDarkerThanTheGrid) {
    EXPECT_LT(ZeroColour().lightness() + 80, GridColour().lightness());
}

class DefaultGraphImage : public ::testing::Test {
protected:
    DefaultGraph g;
    QImage image = Rendered(g.graph);
};

// The default run on the designed window: white background, grid in the button face, the
// zero line over the grid, y growing upwards, labels and caption in the text colour, the
// curves in their colours.
TEST_F(DefaultGraphImage, ShowsGridLabelsCaptionAndCurves) {
    EXPECT_EQ(image.pixelColor(770, 5), QColor(Qt::white));
    // The top grid line, y = 7, between two vertical lines.
    EXPECT_GT(CountColour(image, QRect(DefaultColumn(101), DefaultRow(7) - 1, 6, 3), GridColour()),
              3);
    // The zero line on both sides of the grid, where only it reaches.
    for (double x : {-3.0, 402.5}) {
        SCOPED_TRACE(x);
        EXPECT_GT(
            CountColour(image, QRect(DefaultColumn(x) - 1, DefaultRow(0) - 1, 3, 3), ZeroColour()),
            0);
    }
    // It covers the grid line under it.
    EXPECT_EQ(CountColour(image, QRect(DefaultColumn(201), DefaultRow(0) - 1, 3, 3), GridColour()),
              0);
    // The label 7,0 at x = -15, 0.1 above its line; the caption below the time labels at 400.
    EXPECT_GT(CountPixels(image, QRect(DefaultColumn(-15), DefaultRow(7.1), 16, 9), Dark), 5);
    EXPECT_GT(CountPixels(image, QRect(DefaultColumn(400), DefaultRow(-8), 36, 9), Dark), 5);
    // Uc = 1 before the disturbance at t = 250: a red line at y = 1 (y grows upwards).
    EXPECT_GT(CountPixels(image, QRect(DefaultColumn(20), DefaultRow(1) - 1, 200, 3), Reddish),
              150);
    EXPECT_GT(CountPixels(image, image.rect(), Bluish), 100);
    EXPECT_GT(CountPixels(image, image.rect(), Greenish), 100);
}

// The page must look like the window, only finer: everything scales as a whole, text and
// line widths included.
TEST_F(DefaultGraphImage, ScalesAsAWholeOntoALargerArea) {
    const QImage twice = Rendered(g.graph, GraphWindowSize * 2);
    const auto zeroRows = [](const QImage &im, int column) {
        return CountColour(im, QRect(column, 0, 1, im.height()), ZeroColour());
    };
    EXPECT_EQ(zeroRows(image, DefaultColumn(402.5)), 1);
    EXPECT_EQ(zeroRows(twice, DefaultColumn(402.5, 2)), 2);
    const QRect label = BoundingBox(image, QRect(0, DefaultRow(7.1) - 2, 30, 14), Dark);
    const QRect label2 = BoundingBox(twice, QRect(0, DefaultRow(7.1, 2) - 4, 60, 28), Dark);
    ASSERT_FALSE(label.isEmpty());
    EXPECT_NEAR(double(label2.height()) / label.height(), 2, 0.4);
    EXPECT_NEAR(double(label2.width()) / label.width(), 2, 0.4);
    EXPECT_NEAR(label2.top(), 2 * label.top(), 3);
}

// A window of another size keeps the coordinate system spanning the whole area.
TEST_F(DefaultGraphImage, CoordinateSystemSpansAnyWindowSize) {
    const QSize maximised(1280, 700);
    const QImage big = Rendered(g.graph, maximised, QSizeF(maximised));
    const int row = int((8.75 - 0) / 17.5 * 700);
    const int column = int((402.5 + 20) / 440 * 1280);
    EXPECT_GT(CountColour(big, QRect(column - 1, row - 1, 3, 3), ZeroColour()), 0);
    // The text keeps its size in window pixels: 6 points at 96 dpi.
    const QRect label = BoundingBox(image, QRect(0, DefaultRow(7.1) - 2, 30, 14), Dark);
    const QRect bigLabel =
        BoundingBox(big, QRect(0, int((8.75 - 7.1) / 17.5 * 700) - 2, 30, 14), Dark);
    EXPECT_EQ(bigLabel.height(), label.height());
}

// Wild coordinates and coordinate systems with no height or width never break the drawing:
// segments are clipped and still point the right way; what cannot be placed is skipped.
TEST(RenderGraph, WildCoordinatesAndFlatSystems) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char *name;
        UserScale scale;
        float x1, y1, x2, y2;
        QRect where; // red pixels expected here
        int atLeast;
    };
    const Case cases[] = {
        {"far right", {0, 10, 10, 0}, 5, 5, 1e38f, 5, QRect(390, 205, 387, 3), 380},
        {"infinite end", {0, 10, 10, 0}, 5, 5, inf, 5, QRect(390, 205, 387, 3), 380},
        {"far up and right", {0, 10, 10, 0}, 5, 5, 1e38f, 1e38f, QRect(462, 160, 9, 9), 3},
        {"far left and down", {0, 10, 10, 0}, 5, 5, -1e38f, -1e38f, QRect(306, 243, 9, 9), 3},
        {"not a number", {0, 10, 10, 0}, nan, 5, 7, 5, QRect(0, 0, 777, 412), 0},
        {"no height", {-20, 0, 420, 0}, 0, 0, 400, 0, QRect(40, 205, 700, 3), 650},
        {"no width", {-20, 8.75, -20, -8.75}, 0, 7, -40, 7, QRect(386, 30, 5, 20), 1},
        {"infinite system", {-inf, inf, inf, -inf}, 0, 0, 1, 1, QRect(386, 204, 5, 5), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GraphSurface g;
        g.SetBackColor(graph_colours::White);
        g.Scale(c.scale.left, c.scale.top, c.scale.right, c.scale.bottom);
        g.Line(c.x1, c.y1, c.x2, c.y2, graph_colours::Red);
        g.CurrentX = 1e300;
        g.Print("far away");
        const QImage image = Rendered(g);
        const int red = CountPixels(image, c.where, Reddish);
        if (c.atLeast == 0)
            EXPECT_EQ(CountPixels(image, image.rect(), Reddish), 0);
        else
            EXPECT_GE(red, c.atLeast);
        EXPECT_EQ(CountColour(image, image.rect(), Qt::magenta), 0); // the background is whole
    }
}

// The pointer's pixel back to user coordinates through the very mapping the painting uses:
// catches an inverse that drifts from the forward map, or one that invents a value on an axis
// with no extent.
TEST(ViewMapping, PixelsBackToUserCoordinates) {
    const ViewMapping map(UserScale{-20, 8.75, 420, -8.75}, QSizeF(GraphWindowSize));
    EXPECT_DOUBLE_EQ(map.x(0), 777.0 * 20 / 440);
    EXPECT_DOUBLE_EQ(map.y(0), 206);
    for (double x : {-20.0, 0.0, 123.456, 420.0})
        EXPECT_NEAR(map.x.ToUser(map.x(x)), x, 1e-12) << x;
    EXPECT_NEAR(map.y.ToUser(0), 8.75, 1e-12);
    EXPECT_NEAR(map.y.ToUser(412), -8.75, 1e-12);
    EXPECT_TRUE(std::isnan(ViewMapping(UserScale{5, 1, 5, 0}, QSizeF(10, 10)).x.ToUser(3)));
}

// Another run's curves under the graph's own: above the grid, below the curves drawn after it,
// lighter, and dashed along the whole curve though it is made of segments shorter than a dash.
// Catches an underlay painted over the curves or under the grid, or dashes restarting at every
// segment (which look solid), and a comparison without its key.
TEST(RenderGraph, UnderlayBetweenTheGridAndTheCurvesWithAKey) {
    GraphSurface graph;
    graph.SetBackColor(graph_colours::White);
    graph.Scale(-20, 8.75, 420, -8.75);
    graph.Line(0, 6.5f, 400, 6.5f, graph_colours::ButtonFace); // the grid: one line
    graph.Line(200, 6.5f, 300, 6.5f, graph_colours::Blue);     // a curve over it
    GraphSurface previous;
    for (int x = 0; x < 400; ++x)
        previous.Line(static_cast<float>(x), 6.5f, static_cast<float>(x + 1), 6.5f,
                      graph_colours::Red);

    const auto render = [&](bool compare) {
        QImage image(GraphWindowSize, QImage::Format_RGB32);
        QPainter painter(&image);
        RenderOptions options = TestOptions();
        if (compare)
            options.underlay = GraphUnderlay{&previous, 1, "текущий", "предыдущий"};
        RenderGraph(graph, painter, QRectF(image.rect()), options);
        return image;
    };
    const QImage plain = render(false);
    const QImage compared = render(true);
    const QColor faded = UnderlayColour(Qt::red);
    EXPECT_EQ(faded, QColor(255, 140, 140));
    const int row = DefaultRow(6.5);
    const QRect beforeCurve(DefaultColumn(10), row, DefaultColumn(190) - DefaultColumn(10), 1);
    const double dashed = CountColour(compared, beforeCurve, faded) / double(beforeCurve.width());
    EXPECT_GT(dashed, 0.45);
    EXPECT_LT(dashed, 0.7);
    EXPECT_EQ(CountColour(compared, beforeCurve, faded) +
                  CountColour(compared, beforeCurve, GridColour()),
              beforeCurve.width());
    const QRect underCurve(DefaultColumn(205), row, DefaultColumn(295) - DefaultColumn(205), 1);
    EXPECT_EQ(CountColour(compared, underCurve, Qt::blue), underCurve.width());
    EXPECT_EQ(CountColour(plain, beforeCurve, faded), 0);
    // The key, top right, only with the comparison.
    const QRect keyArea(400, 0, 377, DefaultRow(7.5));
    EXPECT_GT(CountPixels(compared, keyArea, Dark), 20);
    EXPECT_EQ(CountPixels(plain, keyArea, Dark), 0);
}

} // namespace
