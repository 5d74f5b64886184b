// Graphs far denser than the window's pixels: the picture is the same with the unseen lines left
// out, to the pixel on the window and the PNG, to the eye on SVG and PDF.
#include "graph_table/graph_window.h"

#include "../support/poppler.h"
#include "display_list.h"
#include "graph_fixture.h"
#include "pixels.h"

#include <QPixmap>
#include <QSvgRenderer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The shipped inputs run to Tmax with the step 2 * Pi / N, drawn as the run draws them.
struct RunGraph {
    DefaultRun run;
    GraphSurface graph;
    RunGraph(const char *Tmax, const char *N)
        : run([&](InputState &in) {
              in.Text1[13] = Tmax;
              in.Text2 = N;
          }) {
        DrawAxes(graph, run.s->params, ',');
        PlotCurves(graph, *run.s);
    }
};

// To Tmax = 1000000: some 200,000 grid lines and 40,000 time labels over the window's 777
// pixels, and 120,000 curve segments in its first 25 columns.
const GraphSurface &LongRun() {
    static const auto g = std::make_unique<RunGraph>("1000000", "6");
    return g->graph;
}
// A step of 2 * Pi / 600: the 30,000 samples fill most of the width, some 40 to a pixel.
const GraphSurface &FineStep() {
    static const auto g = std::make_unique<RunGraph>("400", "600");
    return g->graph;
}

RenderOptions Skipping(bool skipUnseen) {
    RenderOptions options = TestOptions();
    options.skipUnseen = skipUnseen;
    return options;
}

QImage Exported(const GraphSurface &g, const TempFolder &folder, const char *name,
                bool skipUnseen) {
    const QString path = QString::fromStdString(folder.file(name));
    EXPECT_EQ(ExportGraph(g, path, Skipping(skipUnseen)), std::nullopt);
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// The PNG with the unseen lines left out is the PNG with every line drawn, pixel for pixel.
TEST(DenseGraph, PngIsTheSameToThePixel) {
    TempFolder folder;
    struct Case {
        const char *name;
        const GraphSurface &(*graph)();
    };
    for (const Case &c : {Case{"long run", LongRun}, Case{"fine step", FineStep}}) {
        SCOPED_TRACE(c.name);
        const QImage skipping = Exported(c.graph(), folder, "skipping.png", true);
        ASSERT_EQ(skipping.size(), GraphWindowSize);
        EXPECT_EQ(skipping, Exported(c.graph(), folder, "every-line.png", false));
    }
}

// The window shows what it showed with every line drawn, normal and maximised.
TEST(DenseGraph, WindowIsTheSameToThePixel) {
    Form2 form(LongRun());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (bool maximised : {false, true}) {
        SCOPED_TRACE(maximised);
        if (maximised)
            form.Maximise();
        QTest::qWait(50);
        const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QPixmap everyLine(form.size());
        QPainter painter(&everyLine);
        RenderOptions options = form.GraphRenderOptions();
        options.skipUnseen = false;
        RenderGraph(LongRun(), painter, QRectF(everyLine.rect()), options);
        painter.end();
        EXPECT_EQ(shown, everyLine.toImage().convertToFormat(QImage::Format_RGB32));
    }
}

// The long run's SVG and PDF follow the window's pixels, not the record's length: the SVG was
// 85 MB with every line and label in it.
TEST(DenseGraph, LongRunVectorFilesFollowTheWindowsPixels) {
    TempFolder folder;
    for (const char *name : {"g.svg", "g.pdf"}) {
        SCOPED_TRACE(name);
        const QString path = QString::fromStdString(folder.file(name));
        ASSERT_EQ(ExportGraph(LongRun(), path, TestOptions()), std::nullopt);
        EXPECT_LT(QFileInfo(path).size(), 5'000'000);
    }
}

// The dense parts of a long run, small enough to write in full as well: a grid of 6000
// vertical lines, eight to a pixel, and 1200 labels, under the default run's curves squeezed
// into the first ten columns.
const GraphSurface &DenseButSmall() {
    static const auto g = [] {
        DefaultRun run;
        auto g = std::make_unique<GraphSurface>();
        DrawAxes(*g, Extents(7, 30000), ',');
        PlotCurves(*g, *run.s);
        return g;
    }();
    return *g;
}

// Pixels where some channel differs by more than tolerance.
int PixelsApart(const QImage &a, const QImage &b, int tolerance) {
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            n += std::abs(p.red() - q.red()) > tolerance ||
                 std::abs(p.green() - q.green()) > tolerance ||
                 std::abs(p.blue() - q.blue()) > tolerance;
        }
    return n;
}

QImage SvgAsShown(const QString &path) {
    QSvgRenderer svg(path);
    QImage image(GraphWindowSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

int Count(const std::string &text, const std::string &what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Left out or not, SVG and PDF look the same at the window's size (seen antialiased, where
// the full file's hundreds of overlapping edges add up to a shade or two more): no more than
// one pixel in a thousand differs by more than a quarter of a channel. And far less is written.
TEST(DenseGraph, SvgAndPdfLookTheSame) {
    TempFolder folder;
    const auto file = [&](const char *name) { return QString::fromStdString(folder.file(name)); };
    for (const char *name : {"skipping.svg", "every-line.svg", "skipping.pdf", "every-line.pdf"})
        ASSERT_EQ(ExportGraph(DenseButSmall(), file(name), Skipping(name[0] == 's')), std::nullopt);
    const int allowed = GraphWindowSize.width() * GraphWindowSize.height() / 1000;

    EXPECT_LE(PixelsApart(SvgAsShown(file("skipping.svg")), SvgAsShown(file("every-line.svg")), 64),
              allowed);
    const std::string skipping = ReadBytes(file("skipping.svg").toStdString());
    const std::string everyLine = ReadBytes(file("every-line.svg").toStdString());
    EXPECT_LT(Count(skipping, "<polyline"), Count(everyLine, "<polyline") / 2);
    EXPECT_LT(Count(skipping, "<text"), Count(everyLine, "<text"));

    if (!HavePoppler())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const auto page = [&](const char *name) {
        return RenderPdf(file(name), file(name) + "-page", 96)
            .convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_LE(PixelsApart(page("skipping.pdf"), page("every-line.pdf"), 64), allowed);
}

// On SVG, PDF and the printer a text is left out where an earlier one of its colour and size
// started at the same window pixel and is no shorter; any other text is written.
TEST(DenseGraph, ATextRepeatedAtItsPixelIsWrittenOnce) {
    GraphSurface g;
    g.SetBackColor(graph_colours::White);
    g.Scale(0, 0, 777, 412); // user units are the window's pixels
    g.SetFontSize(6);
    struct Print {
        double x, y;
        const char *text;
        GraphColour colour;
        float points;
        bool written;
    };
    const Print prints[] = {
        {10.2, 5.3, "25", graph_colours::Black, 6, true},
        {10.7, 5.9, "25", graph_colours::Black, 6, false}, // the same pixel
        {10.9, 5.1, "26", graph_colours::Black, 6, false}, // no longer
        {10.5, 5.5, "250", graph_colours::Black, 6, true}, // longer
        {10.5, 5.5, "25", graph_colours::Black, 6, false}, // shorter than the one now there
        {11.0, 5.3, "25", graph_colours::Black, 6, true},  // the next pixel
        {10.2, 5.3, "25", graph_colours::Red, 6, true},    // another colour
        {10.2, 5.3, "25", graph_colours::Black, 8, true},  // another size
    };
    int written = 0;
    for (const Print &p : prints) {
        g.CurrentX = p.x;
        g.CurrentY = p.y;
        g.SetForeColor(p.colour);
        g.SetFontSize(p.points);
        g.Print(p.text);
        written += p.written;
    }
    TempFolder folder;
    const QString path = QString::fromStdString(folder.file("g.svg"));
    ASSERT_EQ(ExportGraph(g, path, TestOptions()), std::nullopt);
    EXPECT_EQ(Count(ReadBytes(path.toStdString()), "<text"), written);
    ASSERT_EQ(ExportGraph(g, path, Skipping(false)), std::nullopt);
    EXPECT_EQ(Count(ReadBytes(path.toStdString()), "<text"), int(std::size(prints)));
}

} // namespace
