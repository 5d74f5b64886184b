// Анализ ▸ Графики расчета: the last run's stacked panels against the CSV export of the same
// run, the units, the zoom kept in step across the panels, saving and printing, and a motor
// group's panels.
#include "form1_fixture.h"
#include "scripted_dialogs.h"

#include "../support/poppler.h"
#include "bases.h"
#include "group_chart.h"
#include "group_file.h"
#include "main_window/main_window.h"
#include "results_chart/results_chart_window.h"
#include "results_chart/stacked_chart.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPrinter>
#include <QSvgRenderer>
#include <QValueAxis>
#include <QWheelEvent>

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace {

std::string ReadAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The CSV's rows by their time, each row's numbers in its columns' order.
std::map<double, std::vector<double>> CsvRows(const std::string &text) {
    std::map<double, std::vector<double>> rows;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line); // the header
    while (std::getline(lines, line)) {
        std::vector<double> row;
        const char *at = line.data(), *end = line.data() + line.size();
        while (at < end) {
            double value = 0;
            const auto [next, ec] = std::from_chars(at, end, value);
            EXPECT_EQ(ec, std::errc()) << line;
            row.push_back(value);
            at = next + 1;
        }
        rows[row[0]] = row;
    }
    return rows;
}

// A point of a panel's plot, as a share of its width and height, in its view's pixels.
QPoint InPlot(StackedChart &chart, int panel, double x, double y = 0.5) {
    QChart *c = chart.View(panel)->chart();
    const QRectF plot = c->plotArea();
    const QPointF at(plot.left() + x * plot.width(), plot.top() + y * plot.height());
    return chart.View(panel)->mapFromScene(c->mapToScene(at));
}

void Mouse(StackedChart &chart, int panel, QEvent::Type type, const QPoint &at,
           Qt::MouseButton button, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget *viewport = chart.View(panel)->viewport();
    QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button, buttons,
                      modifiers);
    QApplication::sendEvent(viewport, &event);
}

std::pair<double, double> TimeRange(StackedChart &chart, int panel) {
    return {chart.TimeAxis(panel)->min(), chart.TimeAxis(panel)->max()};
}

class ResultsChartTest : public ::testing::Test {
protected:
    ResultsChartTest() : window({folder.path()}) {
        window.Form().SetMessageBoxes(std::make_unique<RecordingBoxes>(boxes));
        window.SetMenuDialogs(std::make_unique<ScriptedDialogs>());
    }

    // A run with the catalogue line that gives the bases; N = 600 runs past the stored steps.
    StackedChart &RunAndOpen(const std::string &N = "600") {
        InputState &in = window.Form().State().input;
        in.eta = "0,9";
        in.cosphi = "0,85";
        Controls(window.Form()).Text2->setText(Q(N));
        window.Form().Command1_Click();
        EXPECT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
        EXPECT_TRUE(window.ResultsChartAction()->isEnabled());
        window.ResultsChartAction()->trigger();
        ResultsChartWindow *shown = window.ResultsChartShown();
        EXPECT_TRUE(shown && shown->isVisible());
        QApplication::processEvents();
        return shown->Chart();
    }

    TempFolder folder;
    MainWindow window;
    std::vector<RecordedBox> boxes;
};

} // namespace

// Catches a chart that holds only the stored 30000 samples, reads another step than the
// pointer's, differs from the CSV export at the same step in per unit or in physical units, a
// readout line that is not at one time across the panels, or an entry offered before a run.
TEST_F(ResultsChartTest, ReadoutGivesTheCsvRowOfThePointersStep) {
    EXPECT_FALSE(window.ResultsChartAction()->isEnabled());
    StackedChart &chart = RunAndOpen();
    ASSERT_TRUE(window.ExportCsv(Q(folder.file("run.csv"))));
    const auto rows = CsvRows(ReadAll(folder.file("run.csv")));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(SeriesCapacity));

    const ChartPanels &panels = chart.Panels();
    EXPECT_EQ(panels.stride, 1);
    EXPECT_GT(panels.t.size(), static_cast<std::size_t>(SeriesCapacity));
    EXPECT_GE(panels.t.back(), 400.0) << "the run goes on to Tmax beyond the stored samples";
    ASSERT_EQ(chart.PanelCount(), 4);

    for (const bool physical : {false, true}) {
        chart.SetPhysical(physical);
        ASSERT_EQ(chart.Physical(), physical);
        // The stored samples end at 30000 h = 314 rad of the 400 shown.
        for (const double x : {0.02, 0.31, 0.55, 0.74}) {
            SCOPED_TRACE(testing::Message() << "physical " << physical << ", at " << x);
            const int panel = x < 0.5 ? 0 : 3;
            const QPoint at = InPlot(chart, panel, x);
            Mouse(chart, panel, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
            ASSERT_TRUE(chart.ReadoutSample());
            const double t = panels.t[*chart.ReadoutSample()];
            // The step under the pointer, within a pixel.
            const QValueAxis *axis = chart.TimeAxis(panel);
            EXPECT_NEAR(t, axis->min() + x * (axis->max() - axis->min()),
                        (axis->max() - axis->min()) /
                            chart.View(panel)->chart()->plotArea().width());
            ASSERT_TRUE(rows.count(t));
            const std::vector<double> &row = rows.at(t);
            const std::vector<double> shown = chart.ReadoutValues();
            ASSERT_EQ(shown.size(), 5u); // speed; torque and load; current; voltage
            if (physical) {
                EXPECT_EQ(shown[0], row[8]);  // n_rpm
                EXPECT_EQ(shown[1], row[9]);  // M_Nm
                EXPECT_EQ(shown[3], row[10]); // I_A
                EXPECT_EQ(shown[4], row[11]); // U_V
            } else {
                EXPECT_EQ(shown[0], row[2]);       // speed
                EXPECT_EQ(shown[1], row[3]);       // Me
                EXPECT_NEAR(shown[2], 0.15, 1e-7); // the constant load Mc
                EXPECT_EQ(shown[3], row[6]);       // Is
                EXPECT_EQ(shown[4], row[5]);       // Us
            }
            EXPECT_TRUE(chart.ReadoutText().contains("Момент нагрузки Mс"));
            // One vertical line in every panel, at the same place across them.
            std::vector<int> lines;
            for (int i = 0; i < chart.PanelCount(); ++i)
                for (const QFrame *line : chart.View(i)->viewport()->findChildren<QFrame *>())
                    if (line->isVisible() && line->width() == 1)
                        lines.push_back(line->x());
            ASSERT_EQ(lines.size(), 4u);
            EXPECT_LE(*std::max_element(lines.begin(), lines.end()) -
                          *std::min_element(lines.begin(), lines.end()),
                      1);
        }
    }
    // Steps beyond the stored ones are read as exactly.
    Mouse(chart, 1, QEvent::MouseMove, InPlot(chart, 1, 0.95), Qt::NoButton, Qt::NoButton);
    ASSERT_TRUE(chart.ReadoutSample());
    EXPECT_GT(panels.t[*chart.ReadoutSample()], 314.2);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart.View(1), &leave);
    EXPECT_TRUE(chart.ReadoutText().isEmpty());
}

// Catches a unit switch that leaves the axis' title, the curves or the axis' range in the other
// units, a time axis not in seconds, or physical units offered without the bases.
TEST_F(ResultsChartTest, UnitsRetitleTheAxesAndScaleByTheBases) {
    StackedChart &chart = RunAndOpen("60");
    const Bases bases = *KnownBases(window.Form().State().input);
    struct Panel {
        int index;
        const char *perUnit, *physical;
        double base;
    };
    const Panel panels[] = {{0, "ω, о.е.", "n, об/мин", bases.n_sync_rpm},
                            {1, "M, о.е.", "M, Н·м", bases.M_b_Nm},
                            {2, "I, о.е.", "I, А", bases.I_b_A},
                            {3, "U, о.е.", "U, В", bases.Un_V}};
    // Every drawn point is a step's value in the units shown (the time in radians here).
    const auto drawnAsKept = [&chart](int panel, double base) {
        const ChartPanels &kept = chart.Panels();
        const ChartCurve &curve = kept.panels[panel].curves[0];
        const QList<QPointF> points = chart.Series(panel, 0)->points();
        EXPECT_GT(points.size(), 100);
        for (qsizetype i = 0; i < points.size(); i += 37) {
            const std::size_t step = kept.NearestSample(points[i].x());
            ASSERT_EQ(kept.t[step], points[i].x());
            EXPECT_EQ(points[i].y(), curve.value[step] * base) << i;
        }
    };
    std::vector<double> perUnitHigh;
    for (const Panel &p : panels) {
        EXPECT_EQ(chart.ValueAxis(p.index)->titleText(), QString::fromUtf8(p.perUnit));
        drawnAsKept(p.index, 1);
        perUnitHigh.push_back(chart.ValueAxis(p.index)->max());
    }
    chart.UnitsBox()->setCurrentIndex(1); // "физические", as the user picks it
    ASSERT_TRUE(chart.Physical());
    for (const Panel &p : panels) {
        SCOPED_TRACE(p.physical);
        EXPECT_EQ(chart.ValueAxis(p.index)->titleText(), QString::fromUtf8(p.physical));
        drawnAsKept(p.index, p.base);
        EXPECT_NEAR(chart.ValueAxis(p.index)->max(), perUnitHigh[p.index] * p.base,
                    1e-9 * std::abs(perUnitHigh[p.index] * p.base));
    }

    const auto [from, to] = TimeRange(chart, 3);
    EXPECT_EQ(chart.TimeAxis(3)->titleText(), "t, рад");
    chart.TimeBox()->setCurrentIndex(1);
    EXPECT_EQ(chart.TimeAxis(3)->titleText(), "t, с");
    EXPECT_NEAR(chart.TimeAxis(0)->max(), to / bases.omega_b, 1e-12);
    EXPECT_NEAR(chart.TimeAxis(3)->min(), from / bases.omega_b, 1e-12);
    // 400 rad at 50 Hz.
    EXPECT_NEAR(chart.Series(0, 0)->points().last().x(), 400 / (100 * M_PI), 0.01);

    // Without η and cos φ there are no bases: per unit only, and the choice is disabled.
    StackedChart bare(',');
    bare.Show(MotorChartLayout(std::nullopt, std::nullopt));
    EXPECT_FALSE(bare.UnitsBox()->isEnabled());
    EXPECT_FALSE(bare.TimeBox()->isEnabled());
    bare.SetPhysical(true);
    bare.SetSeconds(true);
    EXPECT_EQ(bare.ValueAxis(0)->titleText(), "ω, о.е.");
    EXPECT_EQ(bare.TimeAxis(3)->titleText(), "t, рад");
}

// Catches a zoom, wheel or drag that moves one panel's time alone, a double click that does not
// bring back the whole run, or a long run drawn point by point.
TEST_F(ResultsChartTest, ZoomAndPanKeepThePanelsInStep) {
    StackedChart &chart = RunAndOpen();
    const auto full = TimeRange(chart, 0);
    const auto inStep = [&chart] {
        for (int i = 1; i < chart.PanelCount(); ++i)
            if (TimeRange(chart, i) != TimeRange(chart, 0))
                return false;
        return true;
    };
    // Drawn per pixel column: 38000 steps in some 800 columns.
    const double columns = chart.View(0)->chart()->plotArea().width();
    EXPECT_LE(chart.Series(0, 0)->count(), 2 * columns + 4);
    EXPECT_GT(chart.Series(0, 0)->count(), columns);

    // A rectangle dragged over the current's panel.
    const double torqueLow = chart.ValueAxis(1)->min();
    Mouse(chart, 2, QEvent::MouseButtonPress, InPlot(chart, 2, 0.3, 0.2), Qt::LeftButton,
          Qt::LeftButton);
    Mouse(chart, 2, QEvent::MouseMove, InPlot(chart, 2, 0.45, 0.6), Qt::NoButton, Qt::LeftButton);
    Mouse(chart, 2, QEvent::MouseMove, InPlot(chart, 2, 0.6, 0.8), Qt::NoButton, Qt::LeftButton);
    Mouse(chart, 2, QEvent::MouseButtonRelease, InPlot(chart, 2, 0.6, 0.8), Qt::LeftButton,
          Qt::NoButton);
    auto zoomed = TimeRange(chart, 2);
    EXPECT_NEAR(zoomed.first, full.first + 0.3 * (full.second - full.first), 2);
    EXPECT_NEAR(zoomed.second, full.first + 0.6 * (full.second - full.first), 2);
    EXPECT_TRUE(inStep());
    EXPECT_EQ(chart.ValueAxis(1)->min(), torqueLow) << "only the time follows";

    // The wheel on the speed's panel, about the pointer.
    const QPoint middle = InPlot(chart, 0, 0.5);
    const double centre = (zoomed.first + zoomed.second) / 2;
    QWheelEvent wheel(QPointF(middle), chart.View(0)->viewport()->mapToGlobal(QPointF(middle)),
                      QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(chart.View(0)->viewport(), &wheel);
    auto wheeled = TimeRange(chart, 0);
    EXPECT_NEAR(wheeled.second - wheeled.first, 0.8 * (zoomed.second - zoomed.first), 1e-6);
    EXPECT_NEAR((wheeled.first + wheeled.second) / 2, centre, 1);
    EXPECT_TRUE(inStep());

    // A drag with Shift on the voltage's panel, a quarter of the plot to the right: earlier times.
    Mouse(chart, 3, QEvent::MouseButtonPress, InPlot(chart, 3, 0.5), Qt::LeftButton, Qt::LeftButton,
          Qt::ShiftModifier);
    Mouse(chart, 3, QEvent::MouseMove, InPlot(chart, 3, 0.75), Qt::NoButton, Qt::LeftButton,
          Qt::ShiftModifier);
    Mouse(chart, 3, QEvent::MouseButtonRelease, InPlot(chart, 3, 0.75), Qt::LeftButton,
          Qt::NoButton, Qt::ShiftModifier);
    const auto panned = TimeRange(chart, 0);
    EXPECT_NEAR(panned.first, wheeled.first - 0.25 * (wheeled.second - wheeled.first), 1);
    EXPECT_NEAR(panned.second - panned.first, wheeled.second - wheeled.first, 1e-6);
    EXPECT_TRUE(inStep());

    Mouse(chart, 1, QEvent::MouseButtonDblClick, InPlot(chart, 1, 0.5), Qt::LeftButton,
          Qt::LeftButton);
    EXPECT_EQ(TimeRange(chart, 1), full);
    EXPECT_TRUE(inStep());
}

// Catches a save that writes no picture or a broken one, one with the readout in it or unfilled
// margins, a print that bypasses the dialog, or a failure that is not told.
TEST_F(ResultsChartTest, SavesPngSvgPdfAndPrintsThroughTheDialog) {
    StackedChart &chart = RunAndOpen("60");
    Mouse(chart, 0, QEvent::MouseMove, InPlot(chart, 0, 0.5), Qt::NoButton, Qt::NoButton);
    ASSERT_FALSE(chart.ReadoutText().isEmpty());
    std::vector<QString> failures;
    chart.SetFailureReporter([&](QWidget *, const QString &text) { failures.push_back(text); });

    const QString png = Q(folder.file("графики.png"));
    ASSERT_TRUE(chart.SaveAs(png));
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.height(), 4 * 140);
    EXPECT_EQ(image.pixelColor(0, 0), chart.palette().window().color());
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1),
              chart.palette().window().color());

    const QString svg = Q(folder.file("графики.svg"));
    ASSERT_TRUE(chart.SaveAs(svg));
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
    const std::string svgText = ReadAll(folder.file("графики.svg"));
    EXPECT_NE(svgText.find("Напряжение сети"), std::string::npos);
    EXPECT_EQ(svgText.find("t = "), std::string::npos) << "the readout is not saved";

    const QString pdf = Q(folder.file("графики.pdf"));
    ASSERT_TRUE(chart.SaveAs(pdf));
    EXPECT_EQ(ReadAll(folder.file("графики.pdf")).substr(0, 5), "%PDF-");
    if (HavePoppler()) {
        EXPECT_EQ(ReadPdfInfo(pdf).pages, 1);
    }

    ASSERT_TRUE(failures.empty());
    EXPECT_FALSE(chart.SaveAs(Q(folder.file("нет/графики.png"))));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].contains("графики.png")) << failures[0].toStdString();

    // The print dialog chooses a PDF file as the printer; a cancelled dialog prints nothing.
    const std::string printed = folder.file("печать.pdf");
    int dialogs = 0;
    chart.SetPrintDialog([&](QPrinter &printer, QWidget *) {
        ++dialogs;
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Q(printed));
        return true;
    });
    chart.PrintAction()->trigger();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(ReadAll(printed).substr(0, 5), "%PDF-");
    std::filesystem::remove(printed);
    chart.SetPrintDialog([](QPrinter &, QWidget *) { return false; });
    EXPECT_FALSE(chart.Print());
    EXPECT_FALSE(std::filesystem::exists(printed));
    EXPECT_EQ(failures.size(), 1u);
}

// Catches a group's panels that lose a group, mix groups up between panels, take values from
// another step than the group run's, scale the bus by anything but its line voltage, or lose
// the residual voltage's level.
TEST(ResultsChartGroup, OneCurvePerGroupInEachPanel) {
    auto loaded =
        LoadGroupFile(std::string(MOTORSTART_SOURCE_EXAMPLES) + "/groups/aux-bus-6kv.toml");
    ASSERT_TRUE(std::holds_alternative<GroupFile>(loaded)) << std::get<std::string>(loaded);
    InputState options;
    options.Text1[13] = "300"; // Tmax: enough for the outage from 50 to 238 rad
    const GroupStudy study = BuildGroupStudy(std::get<GroupFile>(loaded), options, {"Tmax"});
    const std::size_t groups = study.names.size();
    ASSERT_EQ(groups, 5u);

    GroupChartUnits units;
    units.f_Hz = 50;
    Bases base;
    base.n_sync_rpm = 1500;
    base.M_b_Nm = 2000;
    base.I_b_A = 100;
    units.groups.assign(groups, base);
    GroupChartRecord record(study, units);
    std::vector<GroupSample> samples;
    RunGroupStudy(study, [&](const GroupSample &s) {
        record.Add(s);
        samples.push_back(s);
    });
    const ChartPanels panels = record.Panels();
    ASSERT_EQ(panels.panels.size(), 5u);
    ASSERT_EQ(panels.t.size(), samples.size());
    for (int p = 0; p < 3; ++p) {
        ASSERT_EQ(panels.panels[p].curves.size(), groups);
        for (std::size_t k = 0; k < groups; ++k)
            EXPECT_EQ(panels.panels[p].curves[k].name, study.names[k]);
    }
    // The bus, and the level its residual voltage must fall to, at every step.
    ASSERT_EQ(panels.panels[3].curves.size(), 2u);
    EXPECT_EQ(panels.panels[3].curves[0].physicalScale, 6000.0);
    const ChartCurve &level = panels.panels[3].curves[1];
    EXPECT_EQ(level.name, "0,25: остаточное напряжение");
    EXPECT_EQ(level.physicalScale, 6000.0);
    EXPECT_EQ(level.value, std::vector<double>(samples.size(), 0.25));
    EXPECT_TRUE(panels.PhysicalKnown());
    for (std::size_t i : {std::size_t(0), samples.size() / 3, samples.size() - 1}) {
        EXPECT_EQ(panels.t[i], samples[i].t);
        EXPECT_EQ(panels.panels[3].curves[0].value[i], samples[i].U);
        EXPECT_EQ(panels.panels[4].curves[0].value[i], samples[i].angle);
        for (std::size_t k = 0; k < groups; ++k) {
            EXPECT_EQ(panels.panels[0].curves[k].value[i], samples[i].speed[k]);
            EXPECT_EQ(panels.panels[1].curves[k].value[i], samples[i].Me[k]);
            EXPECT_EQ(panels.panels[2].curves[k].value[i], samples[i].Is[k]);
        }
    }

    StackedChart chart(',');
    chart.Show(panels);
    ASSERT_EQ(chart.PanelCount(), 5);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(chart.View(p)->chart()->series().size(), static_cast<qsizetype>(groups));
    EXPECT_EQ(chart.View(3)->chart()->series().size(), 2);
    EXPECT_EQ(chart.View(4)->chart()->series().size(), 1);
    EXPECT_TRUE(chart.UnitsBox()->isEnabled());
    // Without the groups' bases, per unit only.
    chart.Show(GroupChartRecord(study).Panels());
    EXPECT_FALSE(chart.UnitsBox()->isEnabled());
}
