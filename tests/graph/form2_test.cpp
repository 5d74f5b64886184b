#include "graph_table/graph_window.h"

#include "graph_fixture.h"
#include "integration.h"
#include "numbers/number_format.h"
#include "parameter_set.h"
#include "pixels.h"
#include "results_writer.h"
#include "run/messages.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

class Form2Window : public ::testing::Test {
protected:
    DefaultGraph g;
    TempFolder folder;
    std::unique_ptr<Form2> form = std::make_unique<Form2>(g.graph);
    QStringList failures;

    void SetUp() override {
        form->SetFailureReporter([this](QWidget *, const QString &text) { failures << text; });
        form->SetSaveFileChooser([](QWidget *) { return QString(); });
    }
    void ShowActive() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    QImage Shown() { return form->grab().toImage(); }
    QColor Grid() const { return form->palette().color(QPalette::Active, QPalette::Button); }
};

// The designed window: caption, a tool window with only a close box, the client area of
// 11655 x 6180 twips at 180, 375 twips, and no resizing by dragging.
TEST_F(Form2Window, DesignedWindow) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Графики"));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(form->geometry(), QRect(12, 25, 777, 412));
    EXPECT_EQ(form->minimumSize(), QSize(777, 412));
    EXPECT_EQ(form->maximumSize(), QSize(777, 412));
}

// The window shows the run's drawing, and what is drawn later (the curves after the axes, a
// second plot for a print) appears once the window is updated.
TEST_F(Form2Window, ShowsTheRunsDrawing) {
    ShowActive();
    QImage image = Shown();
    ASSERT_EQ(image.size(), QSize(777, 412));
    EXPECT_GT(CountColour(image, QRect(DefaultColumn(402.5) - 1, DefaultRow(0) - 1, 3, 3),
                          ResolveColour(ZeroLineColour, form->palette())),
              0);
    EXPECT_GT(CountColour(image, QRect(DefaultColumn(101), DefaultRow(7) - 1, 6, 3), Grid()), 3);
    EXPECT_GT(CountPixels(image, image.rect(), Reddish), 150);
    EXPECT_EQ(CountPixels(image, QRect(0, DefaultRow(8) - 1, 777, 3), Bluish), 0);
    g.graph.Line(0, 8, 400, 8, graph_colours::Blue);
    form->update();
    image = Shown();
    EXPECT_GT(CountPixels(image, QRect(0, DefaultRow(8) - 1, 777, 3), Bluish), 600);
}

// The drawing belongs to the run: closing the window with its close box, or making a new
// window, loses nothing.
TEST_F(Form2Window, DrawingSurvivesClosingTheWindow) {
    ShowActive();
    form->close();
    EXPECT_FALSE(form->isVisible());
    form->show();
    EXPECT_GT(CountPixels(Shown(), QRect(0, 0, 777, 412), Reddish), 150);
    form = std::make_unique<Form2>(g.graph);
    EXPECT_GT(CountPixels(Shown(), QRect(0, 0, 777, 412), Reddish), 150);
}

// Code can maximise the fixed window (the print does) and restore it to its designed size;
// the coordinate system spans the larger area.
TEST_F(Form2Window, MaximiseAndRestore) {
    ShowActive();
    form->Maximise();
    QTest::qWait(50);
    const QSize maximised = form->size();
    EXPECT_TRUE(form->isMaximized());
    EXPECT_GT(maximised.width(), 777);
    EXPECT_GT(maximised.height(), 412);
    EXPECT_EQ(form->GraphRenderOptions().view, QSizeF(maximised));
    const QImage big = Shown();
    const int zeroRow = int(8.75 / 17.5 * maximised.height());
    EXPECT_GT(CountColour(big, QRect(0, zeroRow - 1, maximised.width(), 3),
                          ResolveColour(ZeroLineColour, form->palette())),
              maximised.width() / 2);
    form->Restore();
    QTest::qWait(50);
    EXPECT_FALSE(form->isMaximized());
    EXPECT_EQ(form->size(), QSize(777, 412));
    EXPECT_EQ(form->maximumSize(), QSize(777, 412));
}

// A left click does nothing: no menu, no print, the drawing untouched.
TEST_F(Form2Window, LeftClickDoesNothing) {
    ShowActive();
    QSignalSpy prints(form.get(), &Form2::PrintRequested);
    const auto revision = g.graph.Revision();
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, QPoint(300, 200));
    QApplication::processEvents();
    EXPECT_FALSE(form->ContextMenu()->isVisible());
    EXPECT_EQ(prints.count(), 0);
    EXPECT_EQ(g.graph.Revision(), revision);
}

// A right click opens the menu "Сохранить как…" / "Печать…" / "Сравнить с предыдущим
// расчетом"; "Печать…" asks the main window to print, as its print button does.
TEST_F(Form2Window, RightClickMenu) {
    ShowActive();
    QSignalSpy prints(form.get(), &Form2::PrintRequested);
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, QPoint(300, 200));
    QApplication::processEvents();
    QMenu *menu = form->ContextMenu();
    ASSERT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Сохранить как…"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Печать…"));
    EXPECT_TRUE(menu->actions()[2]->isSeparator());
    EXPECT_EQ(menu->actions()[3]->text(), QStringLiteral("Сравнить с предыдущим расчетом"));
    EXPECT_TRUE(menu->actions()[3]->isCheckable());
    menu->actions()[1]->trigger();
    menu->hide();
    EXPECT_EQ(prints.count(), 1);
}

// Ctrl+P prints and Ctrl+S saves into the chosen file, as the window shows the graph.
TEST_F(Form2Window, KeyboardShortcuts) {
    ShowActive();
    QSignalSpy prints(form.get(), &Form2::PrintRequested);
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(prints.count(), 1);
    const QString path = QString::fromStdString(folder.file("graph.png"));
    form->SetSaveFileChooser([&](QWidget *) { return path; });
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(777, 412));
    EXPECT_GT(CountPixels(saved, saved.rect(), Reddish), 150);
    EXPECT_TRUE(failures.isEmpty());
}

// Saving: a cancelled dialog does nothing; a file that cannot be written is reported to the
// user in Russian instead of being lost silently.
TEST_F(Form2Window, SaveAsFailuresAreReported) {
    form->SaveAsAction()->trigger();
    EXPECT_TRUE(failures.isEmpty());
    const std::string bad = folder.file("graph.bmp");
    form->SetSaveFileChooser([&](QWidget *) { return QString::fromStdString(bad); });
    form->SaveAsAction()->trigger();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0].toStdString(), messages::GraphFormatUnknown(bad));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(bad)));
}

// The window of a run that lends its samples, and another run's curves to compare with: the
// default run with the load torque raised to 0,5.
class Form2Readout : public ::testing::Test {
protected:
    DefaultGraph g;
    TempFolder folder;
    std::size_t gridLines = GridLines(*g.run.s);
    GraphSurface previousCurves = PreviousCurves();
    std::unique_ptr<Form2> form;

    void Open(const GraphRun &run) {
        form = std::make_unique<Form2>(g.graph, run);
        form->SetFailureReporter(
            [](QWidget *, const QString &text) { FAIL() << text.toStdString(); });
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    GraphRun Run(bool slip = false) const { return {g.run.s.get(), slip, nullptr, gridLines}; }
    GraphRun Compared() const { return {g.run.s.get(), false, &previousCurves, gridLines}; }

    static std::size_t GridLines(const CalculationState &s) {
        GraphSurface axes;
        DrawAxes(axes, s.params, ',');
        return axes.Lines().size();
    }
    GraphSurface PreviousCurves() {
        CalculationState other;
        other.resultsFolder = folder.path();
        other.input.Text1[9] = "0,5";
        ReadParameterSet(other.input, other.params, other.NextIndex);
        Integrate(other);
        GraphSurface curves;
        PlotCurves(curves, other);
        return curves;
    }
    QImage Saved(const char *name) {
        const QString path = QString::fromStdString(folder.file(name));
        EXPECT_TRUE(form->SaveAs(path));
        return QImage(path);
    }
};

// The stored sample nearest in time to the pointer, found by a plain scan; the times of the
// default graph span -20..420 over the 777 pixels of the window.
int NearestByScan(const CalculationState &s, int column) {
    const double t = -20 + column * 440.0 / 777;
    int best = 1;
    for (int i = 2; i <= StoredSamples(s.NextIndex); ++i)
        if (std::fabs(s.Dat.t[i] - t) < std::fabs(s.Dat.t[best] - t))
            best = i;
    return best;
}

// The numbers of row i of the results file: t, Uc, Y5, Me, I.
QStringList RowFields(const CalculationState &s, int i) {
    return QString::fromStdString(ResultsRow(s.Dat, i, s.decimalSeparator))
        .split(' ', Qt::SkipEmptyParts)
        .replaceInStrings("\r\n", "");
}

// Catches a readout that reads the wrong sample (off by one, clamped wrong in the margins), a
// value that differs from the results file's row, a curve in the wrong colour, or one shown
// that is not ticked.
TEST_F(Form2Readout, ShowsTheNearestSampleOfTheTickedCurvesAsTheResultsFileWritesThem) {
    struct Case {
        const char *name;
        QPoint pointer;
        bool slip;
        bool torqueTicked;
        char separator;
    };
    const std::array<Case, 5> cases = {{
        {"left margin, before the first sample", {3, 200}, false, true, ','},
        {"a quarter in", {200, 100}, false, true, ','},
        {"the middle, torque not ticked", {389, 300}, false, false, ','},
        {"three quarters, slip, decimal point", {583, 40}, true, true, '.'},
        {"right margin, after the last sample", {774, 400}, false, true, ','},
    }};
    CalculationState &s = *g.run.s;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        s.input.Check1[1] = c.torqueTicked;
        s.decimalSeparator = c.separator;
        Open(Run(c.slip));
        QTest::mouseMove(form.get(), c.pointer);
        const GraphReadout &readout = form->Readout();
        const int i = NearestByScan(s, c.pointer.x());
        ASSERT_EQ(readout.sample, i);
        const QStringList row = RowFields(s, i);
        struct Expected {
            QString text;
            QColor colour;
        };
        std::vector<Expected> expected = {
            {"t = " + row[0] + " рад.", Qt::black},
            {"Напряжение сети: " + row[1], Qt::red},
            {"Электромагнитный момент: " + row[3], Qt::blue},
            {(c.slip ? "Скольжение ротора: " : "Скорость вращ. ротора: ") + row[2], Qt::black},
            {"Ток статора: " + row[4], QColor(0, 128, 0)},
        };
        if (!c.torqueTicked)
            expected.erase(expected.begin() + 2);
        ASSERT_EQ(readout.lines.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(readout.lines[k].text, expected[k].text);
            EXPECT_EQ(readout.lines[k].colour, expected[k].colour)
                << expected[k].text.toStdString();
        }
        EXPECT_TRUE(row[0].contains(c.separator));
    }
    EXPECT_EQ(NearestByScan(s, 3), 1);
    EXPECT_EQ(NearestByScan(s, 774), 382);
}

// Catches a readout that leaves out the physical values where the inputs give the motor's
// bases, or converts one on the wrong base: 9 kW, 380 V, 950 rpm, 50 Hz, η 0,9, cos φ 0,85 give
// three pole pairs (1000 rpm), S_б = 9000 / 0,765 VA, M_б = S_б / (100π / 3) N·m and
// I_б = S_б / (√3·380) A; the time in seconds is t / 100π.
TEST_F(Form2Readout, WithTheMotorsBasesGivesThePhysicalValuesToo) {
    CalculationState &s = *g.run.s;
    s.input.eta = "0,9";
    s.input.cosphi = "0,85";
    for (const bool slip : {false, true}) {
        SCOPED_TRACE(slip);
        Open(Run(slip));
        QTest::mouseMove(form.get(), QPoint(slip ? 500 : 300, 150));
        const GraphReadout &readout = form->Readout();
        const int i = readout.sample;
        ASSERT_NE(i, 0);
        const double S = 9000 / (0.9 * 0.85), pi = std::acos(-1.0);
        const auto physical = [](double value, const char *unit) {
            return " (" + QString::fromStdString(FormatPhysical(value, ',')) + " " +
                   QString::fromUtf8(unit) + ")";
        };
        const double speed = slip ? 1 - s.Dat.Y5[i] : s.Dat.Y5[i];
        const QStringList expected = {
            physical(s.Dat.t[i] / (100 * pi), "с"),
            physical(380 * s.Dat.Uc[i], "В"),
            physical(s.Dat.Me[i] * S / (100 * pi / 3), "Н·м"),
            physical(1000 * speed, "об/мин"),
            physical(s.Dat.I[i] * S / (std::sqrt(3.0) * 380), "А"),
        };
        ASSERT_EQ(readout.lines.size(), std::size_t(expected.size()));
        for (qsizetype k = 0; k < expected.size(); ++k)
            EXPECT_TRUE(readout.lines[std::size_t(k)].text.endsWith(expected[k]))
                << readout.lines[std::size_t(k)].text.toStdString() << " | "
                << expected[k].toStdString();
    }
}

// Catches a readout that stays after the pointer left, or one that finds its way into the
// recorded drawing or a saved picture; on the screen it shows beside the pointer.
TEST_F(Form2Readout, ShowsOnTheWindowOnlyAndGoesWhenThePointerLeaves) {
    Open(Run());
    const QImage before = Saved("before.png");
    const QImage shownBefore = form->grab().toImage();
    const auto revision = g.graph.Revision();
    const std::size_t lines = g.graph.Lines().size();
    QTest::mouseMove(form.get(), QPoint(300, 150));
    ASSERT_NE(form->Readout().sample, 0);
    const QImage shown = form->grab().toImage();
    // The box right of and below the pointer covers the picture there.
    const QRect box(320, 170, 60, 40);
    EXPECT_NE(shown.copy(box), shownBefore.copy(box));
    EXPECT_EQ(g.graph.Revision(), revision);
    EXPECT_EQ(g.graph.Lines().size(), lines);
    EXPECT_EQ(Saved("during.png"), before);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form.get(), &leave);
    EXPECT_EQ(form->Readout().sample, 0);
    EXPECT_EQ(form->grab().toImage(), shownBefore);
}

// Catches a comparison that is on before it is asked for, offered with nothing to compare,
// drawn into the run's own display list, or left out of (or forced into) a saved picture.
TEST_F(Form2Readout, ComparisonDrawsThePreviousRunUnderThisOneOnlyWhenTicked) {
    Open(Run());
    EXPECT_FALSE(form->CompareAction()->isEnabled());
    EXPECT_FALSE(form->GraphRenderOptions().underlay);

    Open(Compared());
    QAction *compare = form->CompareAction();
    EXPECT_TRUE(compare->isEnabled());
    EXPECT_FALSE(compare->isChecked());
    EXPECT_FALSE(form->GraphRenderOptions().underlay);
    const QImage plain = Saved("plain.png");
    const QColor fadedBlue = UnderlayColour(Qt::blue);
    EXPECT_EQ(CountColour(plain, plain.rect(), fadedBlue), 0);

    QSignalSpy toggled(form.get(), &Form2::ComparisonToggled);
    const auto revision = g.graph.Revision();
    const std::vector<GraphLine> lines = g.graph.Lines();
    compare->trigger();
    EXPECT_EQ(toggled.count(), 1);
    const std::optional<GraphUnderlay> underlay = form->GraphRenderOptions().underlay;
    ASSERT_TRUE(underlay);
    EXPECT_EQ(underlay->curves, &previousCurves);
    EXPECT_EQ(underlay->atLine, gridLines);
    EXPECT_EQ(underlay->currentKey, QStringLiteral("текущий расчет"));
    EXPECT_EQ(underlay->underlayKey, QStringLiteral("предыдущий расчет"));
    EXPECT_EQ(g.graph.Revision(), revision);
    EXPECT_EQ(g.graph.Lines().size(), lines.size());
    EXPECT_TRUE(std::equal(
        lines.begin(), lines.end(), g.graph.Lines().begin(),
        [](const GraphLine &a, const GraphLine &b) { return std::memcmp(&a, &b, sizeof a) == 0; }));
    const QImage compared = Saved("compared.png");
    EXPECT_GT(CountColour(compared, compared.rect(), fadedBlue), 100);
    EXPECT_GT(CountColour(form->grab().toImage(), compared.rect(), fadedBlue), 100);

    compare->trigger();
    EXPECT_EQ(Saved("again.png"), plain);
}

// Catches "Сохранить как…" putting a picture where a FIFO, a device or a folder was (or waiting
// on the FIFO for ever), or replacing a link to a picture with a file: such a target is
// refused with the reason, and a link to a regular file is written through.
TEST_F(Form2Window, SaveAsNeverReplacesWhatIsNotAFile) {
    ASSERT_EQ(mkfifo(folder.file("fifo.png").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/null", folder.file("null.svg"));
    std::filesystem::create_directory(folder.file("folder.pdf"));
    WriteBytes(folder.file("old.png"), "old");
    std::filesystem::create_symlink("old.png", folder.file("link.png"));
    struct Case {
        const char *name;
        const char *reason; // empty: saved
    };
    const Case cases[] = {
        {"fifo.png", "это именованный канал, а не обычный файл"},
        {"null.svg", "это устройство, а не обычный файл"},
        {"folder.pdf", "это папка, а не файл"},
        {"link.png", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        failures.clear();
        const std::string path = folder.file(c.name);
        EXPECT_EQ(form->SaveAs(QString::fromStdString(path)), *c.reason == '\0');
        if (*c.reason != '\0') {
            ASSERT_EQ(failures.size(), 1);
            EXPECT_EQ(failures[0].toStdString(), messages::GraphCannotBeSaved(path, c.reason));
        }
    }
    EXPECT_TRUE(std::filesystem::is_fifo(folder.file("fifo.png")));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.png")));
    EXPECT_EQ(QImage(QString::fromStdString(folder.file("old.png"))).size(), QSize(777, 412));
}

} // namespace
