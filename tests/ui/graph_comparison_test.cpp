// The graph window's comparison with the previous run, as the main window keeps that run: which
// run it shows, across runs that succeed and fail, and the print that includes it when shown.
#include "form1_fixture.h"

#include "draw_axes.h"
#include "graph_print.h"
#include "graph_table/graph_window.h"
#include "plot_curves.h"

#include "../graph/pixels.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QPrinter>

#include <algorithm>
#include <map>

namespace {

// The lines a comparison draws, curve by curve: each curve joins the stored samples of the run
// in turn, 1 to 2, 2 to 3, ..., in single precision, for the boxes that run had ticked.
void ExpectCurvesOf(const CalculationState &run, const GraphSurface &curves) {
    std::map<GraphColour, int> next; // the sample each curve's next segment must end on
    std::size_t ticked = 0;
    for (const CurveRow &row : CurveRows)
        if (run.input.Check1[row.checkBox]) {
            next[row.colour] = 2;
            ++ticked;
        }
    const int M = StoredSamples(run.NextIndex);
    ASSERT_EQ(curves.Lines().size(), ticked * (M - 1));
    for (const GraphLine &l : curves.Lines()) {
        const auto row = std::find_if(CurveRows.begin(), CurveRows.end(),
                                      [&](const CurveRow &r) { return r.colour == l.colour; });
        ASSERT_TRUE(row != CurveRows.end() && next.count(l.colour));
        const std::vector<double> &S = run.Dat.*row->series;
        const int i = next[l.colour]++;
        ASSERT_EQ(l.x1, static_cast<float>(run.Dat.t[i - 1])) << i;
        ASSERT_EQ(l.y1, static_cast<float>(S[i - 1])) << i;
        ASSERT_EQ(l.x2, static_cast<float>(run.Dat.t[i])) << i;
        ASSERT_EQ(l.y2, static_cast<float>(S[i])) << i;
    }
}

std::size_t GridLinesOf(const CalculationState &run) {
    GraphSurface axes;
    DrawAxes(axes, run.params, run.decimalSeparator);
    return axes.Lines().size();
}

const GraphSurface &ComparedCurves(const Form1 &form) {
    static const GraphSurface none;
    const std::optional<GraphUnderlay> underlay = form.GraphWindow()->GraphRenderOptions().underlay;
    return underlay && underlay->curves ? *underlay->curves : none;
}

// Catches a comparison offered with no previous run, one drawn from anything but the previous
// run's samples and ticks, a pair that the next run does not replace, a failed run that loses
// the run to compare with, and a choice that the next run's window forgets.
TEST_F(Form1Test, TheGraphComparesWithThePreviousRunsSamples) {
    form.Command1_Click();
    ASSERT_TRUE(boxes.empty());
    EXPECT_FALSE(form.GraphWindow()->CompareAction()->isEnabled());
    const CalculationState first = form.State();

    Controls(form).Check1[4]->setChecked(
        false); // this run without the voltage; the first one had it
    Controls(form).Text1[9]->setText("0,5");
    form.Command1_Click();
    QAction *compare = form.GraphWindow()->CompareAction();
    EXPECT_TRUE(compare->isEnabled());
    EXPECT_FALSE(compare->isChecked());
    compare->trigger();
    ExpectCurvesOf(first, ComparedCurves(form));
    EXPECT_EQ(form.GraphWindow()->GraphRenderOptions().underlay->atLine, GridLinesOf(form.State()));

    const CalculationState second = form.State();
    Controls(form).Text1[9]->setText("0,3");
    form.Command1_Click();
    EXPECT_TRUE(form.GraphWindow()->CompareAction()->isChecked());
    ExpectCurvesOf(second, ComparedCurves(form));

    const CalculationState third = form.State();
    WriteBytes(folder.file("файл"), "not a folder");
    form.State().resultsFolder = folder.file("файл") + "/папка";
    form.Command1_Click();
    ASSERT_EQ(boxes.size(), 1u);
    form.State().resultsFolder = folder.path();
    form.Command1_Click();
    ExpectCurvesOf(third, ComparedCurves(form));
}

// The default printer as a recorded picture of the page, so the page can be looked at without
// a printer and without the anti-aliasing of a PDF viewer.
class PagePicture : public PrinterAccess {
public:
    std::optional<QString> DefaultPrinterName() const override { return QString("Тестовый"); }
    bool Begin(QPainter &painter, QPrinter &printer) const override {
        page_ = QPicture();
        printable_ = printer.pageRect(QPrinter::DevicePixel).size().toSize();
        return painter.begin(&page_);
    }
    // The printable area shrunk onto an image of a tenth of the printer's pixels.
    QImage Shrunk() const {
        QImage image(printable_ / 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.1, 0.1);
        painter.drawPicture(0, 0, page_);
        return image;
    }

private:
    mutable QPicture page_;
    mutable QSize printable_;
};

// Catches a print that leaves out the comparison the window shows, or adds one it does not.
TEST_F(Form1Test, ThePrintedPageHoldsTheComparisonOnlyWhileItIsShown) {
    auto printer = std::make_unique<PagePicture>();
    const PagePicture &page = *printer;
    form.SetPrinterAccess(std::move(printer));
    form.Command1_Click();
    Controls(form).Text1[9]->setText("0,5");
    form.Command1_Click();
    const QColor fadedBlue = UnderlayColour(Qt::blue);

    form.Command3_Click();
    ASSERT_TRUE(boxes.empty());
    const QImage plain = page.Shrunk();
    ASSERT_GT(plain.width(), 500);
    EXPECT_GT(CountPixels(plain, plain.rect(), Bluish), 100);
    EXPECT_EQ(CountColour(plain, plain.rect(), fadedBlue), 0);

    form.GraphWindow()->CompareAction()->trigger();
    form.Command3_Click();
    const QImage compared = page.Shrunk();
    EXPECT_GT(CountColour(compared, compared.rect(), fadedBlue), 100);
}

} // namespace
