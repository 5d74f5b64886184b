#include "../support/poppler.h"
#include "graph_fixture.h"
#include "pixels.h"
#include "run/messages.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QString In(const TempFolder &folder, const char *name) {
    return QString::fromStdString(folder.file(name));
}

class Export : public ::testing::Test {
protected:
    DefaultGraph g;
    TempFolder folder;
};

// The PNG is the window's picture: 777 x 412 pixels with the grid, the zero line and the curves.
TEST_F(Export, PngAtTheWindowSize) {
    for (const char *name : {"graph.png", "GRAPH.PNG"}) {
        SCOPED_TRACE(name);
        const QString path = In(folder, name);
        ASSERT_EQ(ExportGraph(g.graph, path, TestOptions()), std::nullopt);
        const QImage image(path);
        ASSERT_EQ(image.size(), QSize(777, 412));
        EXPECT_EQ(image.pixelColor(770, 5), QColor(Qt::white));
        EXPECT_GT(CountColour(image, QRect(DefaultColumn(402.5) - 1, DefaultRow(0) - 1, 3, 3),
                              ZeroColour()),
                  0);
        EXPECT_GT(CountPixels(image, image.rect(), Reddish), 150);
        EXPECT_GT(CountPixels(image, image.rect(), Bluish), 100);
    }
}

// SVG keeps vectors and texts: the window's view box, the labels, the caption, red strokes.
TEST_F(Export, SvgIsVector) {
    const QString path = In(folder, "graph.svg");
    ASSERT_EQ(ExportGraph(g.graph, path, TestOptions()), std::nullopt);
    const std::string svg = ReadBytes(path.toStdString());
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 777 412\""), std::string::npos);
    EXPECT_NE(svg.find(">7,0<"), std::string::npos);
    EXPECT_NE(svg.find("T(c)"), std::string::npos);
    EXPECT_NE(svg.find("#ff0000"), std::string::npos);
    EXPECT_EQ(svg.find("<image"), std::string::npos);
}

// PDF: one page the window's size in points, drawn as vectors that render with the curves.
TEST_F(Export, PdfIsOneWindowSizedPage) {
    const QString path = In(folder, "graph.pdf");
    ASSERT_EQ(ExportGraph(g.graph, path, TestOptions()), std::nullopt);
    EXPECT_EQ(ReadBytes(path.toStdString()).substr(0, 5), "%PDF-");
    if (!HavePoppler())
        GTEST_SKIP() << "pdfinfo and pdftoppm (poppler-utils) are not installed";
    const PdfInfo info = ReadPdfInfo(path);
    EXPECT_EQ(info.pages, 1);
    EXPECT_NEAR(info.pageSize.width(), 777 * 0.75, 1);
    EXPECT_NEAR(info.pageSize.height(), 412 * 0.75, 1);
    const QImage page = RenderPdf(path, In(folder, "page"), 192);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(CountPixels(page, page.rect(), Reddish), 300);
    EXPECT_GT(CountPixels(page, page.rect(), Greenish), 200);
}

// A name without a known extension, or a folder that does not exist, is reported in Russian
// with the path; nothing is written and an existing file is left as it was.
TEST_F(Export, FailuresNameThePathAndKeepTheOldFile) {
    WriteBytes(folder.file("old.bmp"), "old picture");
    struct Case {
        QString path;
        std::string expectedStart;
    };
    const Case cases[] = {
        {In(folder, "old.bmp"), messages::GraphFormatUnknown(folder.file("old.bmp"))},
        {In(folder, "graph"), messages::GraphFormatUnknown(folder.file("graph"))},
        {In(folder, "missing/graph.png"),
         "Не удается сохранить график в файл «" + folder.file("missing/graph.png") + "»: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const auto failure = ExportGraph(g.graph, c.path, TestOptions());
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->substr(0, c.expectedStart.size()), c.expectedStart);
    }
    EXPECT_EQ(ReadBytes(folder.file("old.bmp")), "old picture");
    EXPECT_FALSE(QFileInfo::exists(In(folder, "graph")));
}

} // namespace
