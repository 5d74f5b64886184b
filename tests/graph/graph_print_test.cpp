#include "../support/file_printer.h"
#include "../support/poppler.h"
#include "../support/test_printer.h"
#include "graph_fixture.h"
#include "graph_print.h"
#include "pixels.h"
#include "run/messages.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A desktop with no printer installed.
class NoPrinter : public PrinterAccess {
public:
    std::optional<QString> DefaultPrinterName() const override { return std::nullopt; }
};

// A default printer that cannot be opened (switched off, queue gone).
class DeadPrinter : public PrinterAccess {
public:
    std::optional<QString> DefaultPrinterName() const override {
        return QStringLiteral("Кабинет 12");
    }
    bool Begin(QPainter &, QPrinter &) const override { return false; }
};

// With no printer, or one that cannot be opened, the user is told in Russian (naming the
// printer where there is one) instead of the print failing silently.
TEST(PrintGraph, FailuresAreReportedNamingThePrinter) {
    GraphSurface graph;
    const PrintOutcome none = PrintGraph(graph, GraphWindowSize, NoPrinter());
    EXPECT_FALSE(none.printed);
    EXPECT_EQ(none.message, messages::NoDefaultPrinter);
    const PrintOutcome dead = PrintGraph(graph, GraphWindowSize, DeadPrinter());
    EXPECT_FALSE(dead.printed);
    EXPECT_EQ(dead.printer, QStringLiteral("Кабинет 12"));
    EXPECT_EQ(dead.message, messages::PrinterCannotBeOpened("Кабинет 12"));
    EXPECT_NE(dead.message.find("«Кабинет 12»"), std::string::npos);
}

// Catches a page in portrait, or a graph stretched to the page's shape: landscape, one page,
// the graph of the maximised window scaled as a whole into the printable area with its
// proportions kept, and its curves in their colours.
TEST(PrintGraph, LandscapePageKeepsTheWindowsProportions) {
    if (!HavePoppler())
        GTEST_SKIP() << "pdfinfo and pdftoppm (poppler-utils) are not installed";
    DefaultGraph g;
    TempFolder folder;
    const QString path = QString::fromStdString(folder.file("page.pdf"));
    const QSize maximised(1280, 700);
    const PrintOutcome outcome =
        PrintGraph(g.graph, maximised, FilePrinter(QStringLiteral("Файл"), path),
                   TestOptions(QSizeF(maximised)));
    ASSERT_TRUE(outcome.printed) << outcome.message;
    const PdfInfo info = ReadPdfInfo(path);
    EXPECT_EQ(info.pages, 1);
    EXPECT_GT(info.pageSize.width(), info.pageSize.height());
    const QImage page = RenderPdf(path, QString::fromStdString(folder.file("page")), 72);
    ASSERT_FALSE(page.isNull());
    // The white background of the graph is the one large white area; measure it by the
    // coloured content instead: the grid spans most of the page's width.
    const auto notWhite = [](QColor c) { return c != Qt::white; };
    const QRect content = BoundingBox(page, page.rect(), notWhite);
    ASSERT_FALSE(content.isEmpty());
    EXPECT_GT(content.width(), page.width() * 0.8);
    // Proportions kept: the drawing has the shape it has in the maximised window, not the
    // page's own (a graph stretched to fill the page would be a quarter taller).
    const QImage window = Rendered(g.graph, maximised, QSizeF(maximised));
    const QRect shown = BoundingBox(window, window.rect(), notWhite);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_NEAR(double(content.width()) / content.height(), double(shown.width()) / shown.height(),
                0.05 * shown.width() / shown.height());
    EXPECT_GT(CountPixels(page, page.rect(), Reddish), 100);
    EXPECT_GT(CountPixels(page, page.rect(), Bluish), 100);
    EXPECT_GT(CountPixels(page, page.rect(), Greenish), 100);
    // The zero axis stands in the middle of the graph's height, as in the window.
    int zeroRow = -1, zeroCount = 0;
    for (int y = 0; y < page.height(); ++y) {
        const int n = CountColour(page, QRect(0, y, page.width(), 1), ZeroColour(), 24);
        if (n > zeroCount) {
            zeroRow = y;
            zeroCount = n;
        }
    }
    EXPECT_GT(zeroCount, page.width() / 2);
    const QRectF graphArea = FitKeepingAspect(QSizeF(maximised), QRectF(page.rect()));
    EXPECT_NEAR(zeroRow, graphArea.center().y(), page.height() * 0.05);
}

// A default run's graph printed on a real CUPS queue: exactly one page arrives, the document
// sent is landscape, and its rendering shows the curves. Only where a test queue is named.
TEST(PrintGraph, DefaultRunOnTheTestPrinter) {
    const std::optional<TestPrinter> printer = TestPrinterFromEnvironment();
    if (!printer)
        GTEST_SKIP() << NoTestPrinterReason;
    if (!HavePoppler())
        GTEST_SKIP() << "pdfinfo and pdftoppm (poppler-utils) are not installed";
    ASSERT_EQ(QPrinterInfo::defaultPrinter().printerName(), printer->queue)
        << "the named test queue must be the default printer";
    const PrintedJob job(*printer);

    DefaultGraph g;
    const PrintOutcome outcome = PrintGraph(g.graph, QSize(1280, 700));
    ASSERT_TRUE(outcome.printed) << outcome.message;
    EXPECT_EQ(outcome.printer, printer->queue);

    const QStringList arrived = job.WaitForPages();
    ASSERT_EQ(arrived.size(), 1) << "in " << printer->output.toStdString();
    EXPECT_EQ(ReadPdfInfo(arrived[0]).pages, 1);
    if (const std::optional<QStringList> sent = job.SentDocuments()) {
        ASSERT_EQ(sent->size(), 1);
        const PdfInfo document = ReadPdfInfo(sent->at(0));
        EXPECT_GT(document.pageSize.width(), document.pageSize.height()) << "not landscape";
    }

    TempFolder folder;
    const QImage page = RenderPdf(arrived[0], QString::fromStdString(folder.file("page")), 72);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(CountPixels(page, page.rect(), Reddish), 100);
    EXPECT_GT(CountPixels(page, page.rect(), Bluish), 100);
    EXPECT_GT(CountPixels(page, page.rect(), Greenish), 100);
}

} // namespace
