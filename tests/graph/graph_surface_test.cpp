#include "graph_surface.h"

#include <gtest/gtest.h>

namespace {

// A line must take the current width and style and leave the position at its end, since the
// grid places its labels from where the last line ended.
TEST(GraphSurface, LineRecordsWidthStyleAndMovesThePosition) {
    GraphSurface g;
    g.SetDrawWidth(3);
    g.SetDrawStyle(LineStyle::Dot);
    g.Line(1.5f, 2, 3, -4.25f, graph_colours::Red);
    ASSERT_EQ(g.Lines().size(), 1u);
    const GraphLine &l = g.Lines()[0];
    EXPECT_EQ(l.x1, 1.5f);
    EXPECT_EQ(l.y2, -4.25f);
    EXPECT_EQ(l.colour, graph_colours::Red);
    EXPECT_EQ(l.width, 3);
    EXPECT_EQ(l.style, LineStyle::Dot);
    EXPECT_EQ(g.CurrentX, 3);
    EXPECT_EQ(g.CurrentY, -4.25);
}

// A text stands at the current position in the size of the moment, and remembers how many
// lines came before it so the render keeps the stacking order.
TEST(GraphSurface, PrintRecordsPositionSizeAndOrder) {
    GraphSurface g;
    g.Line(0, 0, 1, 1, graph_colours::Black);
    g.SetFontSize(6);
    g.CurrentX = -15;
    g.CurrentY = 7.1;
    g.Print("7,0");
    g.Line(0, 0, 2, 2, graph_colours::Black);
    ASSERT_EQ(g.Texts().size(), 1u);
    const GraphText &t = g.Texts()[0];
    EXPECT_EQ(t.text, "7,0");
    EXPECT_EQ(t.x, -15);
    EXPECT_EQ(t.y, 7.1);
    EXPECT_EQ(t.points, 6);
    EXPECT_EQ(t.colour, graph_colours::ButtonText);
    EXPECT_EQ(t.linesBefore, 1u);
}

// Clearing and setting the background must both erase the drawing (the background fills the
// whole surface), while the coordinate system and the settings stay.
TEST(GraphSurface, ClearAndBackgroundEraseTheDrawing) {
    for (bool byBackground : {false, true}) {
        SCOPED_TRACE(byBackground ? "BackColor" : "Cls");
        GraphSurface g;
        g.Scale(-20, 8.75, 420, -8.75);
        g.Line(0, 0, 5, 5, graph_colours::Black);
        g.Print("x");
        const auto before = g.Revision();
        if (byBackground)
            g.SetBackColor(graph_colours::White);
        else
            g.Cls();
        EXPECT_TRUE(g.Lines().empty());
        EXPECT_TRUE(g.Texts().empty());
        EXPECT_GT(g.Revision(), before);
        EXPECT_EQ(g.CoordinateSystem().right, 420);
    }
}

// The two kinds of colour value are told apart by the high byte; the system index is the low.
TEST(GraphSurface, ColourValues) {
    EXPECT_TRUE(IsSystemColour(graph_colours::ButtonFace));
    EXPECT_EQ(SystemColourIndex(graph_colours::ButtonFace), 15);
    EXPECT_EQ(SystemColourIndex(0x8010000F), 15);
    EXPECT_FALSE(IsSystemColour(graph_colours::White));
    EXPECT_EQ(Rgb(0, 128, 0), graph_colours::Green);
    EXPECT_EQ(RedOf(graph_colours::Red), 255);
    EXPECT_EQ(BlueOf(graph_colours::Blue), 255);
}

} // namespace
