#include "graph_fixture.h"
#include "unseen_lines.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pixels = std::set<std::pair<int, int>>;

constexpr int Width = 40, Height = 30;

// What Qt paints for one line drawn as the render routine draws a thin recorded line.
Pixels PaintedByQt(const PixelLine &l) {
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawLines(QVector<QLineF>{QLineF(l.x1, l.y1, l.x2, l.y2)});
    painter.end();
    Pixels painted;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                painted.insert({x, y});
    return painted;
}

// A line across the middle of one pixel: offered without painting over, it asks whether that
// pixel is covered; offered painting over, it covers that pixel alone.
PixelLine Probe(int x, int y, bool paintsOver) {
    return {x + 0.25, y + 0.5, x + 0.75, y + 0.5, true, paintsOver};
}

bool CoveredAt(UnseenLines &cover, int x, int y) {
    return cover.Offer(Probe(x, y, false));
}

void CoverAllBut(UnseenLines &cover, const Pixels &open) {
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (!open.count({x, y}))
                cover.Offer(Probe(x, y, true));
}

// Lines along an axis near and on pixel edges, short and long, partly and wholly outside, then
// slanted lines and dots, which the Certain rule does not judge.
std::vector<PixelLine> TrickyLines() {
    std::vector<PixelLine> lines;
    const double tiny = 1.0 / 256;
    std::mt19937 random(8);
    std::uniform_real_distribution<double> anywhere(-3, 43), offset(0, 1);
    for (double edge : {10.0, 10.0 + tiny, 10.0 - tiny, 10.5, 10.0 + 1.0 / 64, 0.0, -tiny}) {
        for (auto [from, to] : {std::pair{5.0, 25.0},
                                {5.0 + tiny, 6.0 - tiny},
                                {-2.0, 45.0},
                                {7.0, 7.03},
                                {7.0, 7.07},
                                {12.5, 12.51}}) {
            lines.push_back({from, edge, to, edge, true, true});
            lines.push_back({edge, to, edge, from, true, true});
        }
    }
    for (int i = 0; i < 300; ++i) {
        const double a = anywhere(random), b = anywhere(random);
        const double at = std::floor(anywhere(random)) + (i % 3 ? offset(random) : 0);
        lines.push_back(i % 2 ? PixelLine{a, at, b, at, true, true}
                              : PixelLine{at, a, at, b, true, true});
    }
    lines.push_back({3.2, 4.7, 30.9, 20.1, true, true});
    lines.push_back({12.3, 8.6, 12.3001, 20.2, true, true});
    lines.push_back({17.5, 17.5, 17.5, 17.5, true, true});
    return lines;
}

// The Certain rule keeps the window and the PNG the same to the pixel only if it never counts
// a pixel as painted that Qt leaves alone, never leaves out a line while a pixel Qt paints for
// it is still open, and does leave out a line along an axis once all is painted over.
TEST(UnseenLines, CertainRuleNeverClaimsMoreThanQtPaints) {
    for (const PixelLine &line : TrickyLines()) {
        SCOPED_TRACE(::testing::Message()
                     << line.x1 << ',' << line.y1 << " - " << line.x2 << ',' << line.y2);
        const Pixels painted = PaintedByQt(line);
        const bool alongAnAxis = line.x1 == line.x2 || line.y1 == line.y2;
        const bool dot = line.x1 == line.x2 && line.y1 == line.y2;

        UnseenLines alone(Width, Height, PixelRule::Certain);
        if (alone.Offer(line)) {
            EXPECT_TRUE(painted.empty()); // only a line that paints nothing in the picture
        }
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                EXPECT_TRUE(!CoveredAt(alone, x, y) || painted.count({x, y}))
                    << "claimed " << x << ',' << y;

        UnseenLines allButPainted(Width, Height, PixelRule::Certain);
        CoverAllBut(allButPainted, painted);
        for (const auto &open : painted) {
            UnseenLines oneOpen = allButPainted;
            for (const auto &[x, y] : painted)
                if (std::pair{x, y} != open)
                    oneOpen.Offer(Probe(x, y, true));
            EXPECT_FALSE(oneOpen.Offer(line))
                << "left out with " << open.first << ',' << open.second << " open";
        }

        UnseenLines all(Width, Height, PixelRule::Certain);
        CoverAllBut(all, {});
        EXPECT_EQ(all.Offer(line), alongAnAxis && !dot);
    }
}

// The Window rule judges every thin line; a wide one is drawn as an outline and never judged.
TEST(UnseenLines, WindowRuleJudgesSlantedLinesButNotWideOnes) {
    UnseenLines cover(Width, Height, PixelRule::Window);
    const PixelLine slanted{3.2, 4.7, 30.9, 20.1, true, true};
    EXPECT_FALSE(cover.Offer(slanted));
    EXPECT_TRUE(cover.Offer(slanted));
    EXPECT_FALSE(cover.Offer({3.2, 4.7, 30.9, 20.1, false, true}));
    EXPECT_FALSE(cover.Offer({3.2, 14.7, 30.9, 30.1, true, true}));
}

// A small graph recorded at random: lines along the axes on and near pixel edges in a few
// colours (one of them translucent), slanted lines, dots, wide and dashed lines, and texts
// between them.
GraphSurface RandomGraph(unsigned number, int width, int height) {
    std::mt19937 random(number);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto pick = [&](int n) { return static_cast<int>(unit(random) * n); };
    // On an edge, a hair either side of it, or anywhere in the pixel.
    const auto position = [&](int extent) {
        const double edge = pick(extent + 6) - 3;
        const double hairs[] = {0, 1e-5, -1e-5, 1.0 / 64, unit(random), unit(random)};
        return static_cast<float>(edge + hairs[pick(6)]);
    };
    const GraphColour colours[] = {graph_colours::Red, graph_colours::Blue,
                                   graph_colours::ButtonFace, graph_colours::ButtonText};
    const LineStyle styles[] = {LineStyle::Solid, LineStyle::Solid, LineStyle::Solid,
                                LineStyle::Dash,  LineStyle::Dot,   LineStyle::Transparent};
    GraphSurface g;
    g.SetBackColor(graph_colours::White);
    g.Scale(0, 0, width, height);
    for (int i = 0; i < 3000; ++i) {
        g.SetDrawWidth(pick(10) == 0 ? 2 : pick(2));
        g.SetDrawStyle(styles[pick(6)]);
        const GraphColour colour = colours[pick(4)];
        const float x = position(width), y = position(height);
        switch (pick(8)) {
        case 0:
            g.Line(x, y, x, y, colour); // a dot
            break;
        case 1:
            g.Line(x, y, position(width), position(height), colour);
            break;
        case 2:
        case 3:
        case 4:
            g.Line(x, y, x, position(height), colour);
            break;
        default:
            g.Line(x, y, position(width), y, colour);
        }
        if (pick(200) == 0) {
            g.CurrentX = position(width);
            g.CurrentY = position(height);
            g.Print("Mc 0,15");
        }
    }
    return g;
}

QImage RenderedAtItsPixels(const GraphSurface &g, QSize size, bool skipUnseen,
                           const QPalette &palette) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    RenderOptions options;
    options.palette = palette;
    options.skipUnseen = skipUnseen;
    RenderGraph(g, painter, QRectF(image.rect()), options);
    painter.end();
    return image;
}

// Whatever the display list, the picture on the device's own pixels is the same to the pixel
// with the skipping and without it.
TEST(UnseenLines, RandomGraphsStayTheSameToThePixel) {
    QPalette translucent = TestPalette();
    translucent.setColor(QPalette::Button, QColor(0x40, 0x80, 0x40, 0x80));
    struct Case {
        unsigned number; // which of the random graphs
        QSize size;
        QPalette palette;
    };
    const Case cases[] = {
        {1, {60, 40}, TestPalette()},
        {2, {120, 30}, TestPalette()},
        {3, {31, 77}, TestPalette()},
        {4, {60, 40}, translucent},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        const GraphSurface g = RandomGraph(c.number, c.size.width(), c.size.height());
        EXPECT_EQ(RenderedAtItsPixels(g, c.size, true, c.palette),
                  RenderedAtItsPixels(g, c.size, false, c.palette));
    }
}

} // namespace
