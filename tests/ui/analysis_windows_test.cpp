// The analyses in the windows: the step verdict after every run and the note of unstored steps
// in the status bar, the four analysis windows against the engine and the designed run, their
// cancel path, and the chart windows' readout, zoom, save and print.
#include "form1_fixture.h"
#include "scripted_dialogs.h"

#include "../support/cli_runner.h"
#include "../support/file_printer.h"
#include "../support/poppler.h"
#include "analyses/analysis_windows.h"
#include "analyses/characteristic_window.h"
#include "analyses/result_table.h"
#include "analyses/self_start_dialog.h"
#include "analyses/self_start_window.h"
#include "analyses/step_check_window.h"
#include "analyses/sweep_dialog.h"
#include "analyses/sweep_window.h"
#include "main_window/main_window.h"
#include "numbers/number_format.h"
#include "parameter_file.h"
#include "run/messages.h"
#include "studies/sweep_csv.h"
#include "unstored_steps.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QValueAxis>

#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>

namespace {

class AnalysisTest : public ::testing::Test {
protected:
    AnalysisTest() : window({folder.path()}) {
        Form().SetMessageBoxes(std::make_unique<RecordingBoxes>(boxes));
        Form().SetProgramEnd([this] { ++endRequests; });
        // The numbers the windows write, as a Russian desktop has them.
        Form().State().decimalSeparator = ',';
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        window.SetMenuDialogs(std::move(scripted));
    }

    Form1 &Form() { return window.Form(); }
    AnalysisWindows &Analyses() { return window.Analyses(); }
    InputState &Inputs() { return Form().State().input; }
    // A run with the verdict that follows it.
    void RunAndCheck() {
        Form().Command1_Click();
        ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
        Analyses().Verdict().Wait();
    }
    // The menu's entry, and the analysis it starts until it has its answer.
    void Analyse(QAction *entry) {
        entry->trigger();
        Analyses().Foreground().Wait();
        ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    }

    TempFolder folder;
    MainWindow window;
    std::vector<RecordedBox> boxes;
    int endRequests = 0;
    ScriptedDialogs *dialogs = nullptr;
};

QList<QPointF> Points(ChartWindow *window, const QString &name) {
    QXYSeries *series = window->Series(name);
    return series ? series->points() : QList<QPointF>();
}

QString Cell(const ResultTable *table, int row, int column) {
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

QString Fixed(double value, int decimals) {
    return Q(FormatFixed(value, decimals, ','));
}

// Catches a verdict that is missing, wrong, or names a number other than the engine's, or
// without its unit and share: the defaults are too coarse by the torque's 0,73 p.u., 15,9 % of
// its range, and want N = 24 (the engine says so on its own),
// N = 60 is fine; the line is a link only once there is a verdict.
TEST_F(AnalysisTest, TheStepVerdictFollowsEveryRun) {
    struct Case {
        const char *N;
        const char *verdict;
    };
    const Case cases[] = {
        {"6", "Шаг слишком велик: отклонение момента 0,73 о.е., 15,9 % размаха (N = 6); "
              "рекомендуется N = 24"},
        {"60", "Шаг достаточен"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.N);
        Controls(Form()).Text2->setText(c.N);
        Form().Command1_Click();
        EXPECT_EQ(window.VerdictText(), "Проверка шага…");
        EXPECT_FALSE(Analyses().Verdict().Clickable());
        Analyses().Verdict().Wait();
        EXPECT_EQ(window.VerdictText(), QString::fromUtf8(c.verdict));
        EXPECT_TRUE(Analyses().Verdict().Clickable());

        const StepCheck direct = CheckStep(Inputs());
        const StepCheck &shown = *Analyses().Verdict().Check();
        EXPECT_EQ(shown.recommendedN, direct.recommendedN);
        EXPECT_EQ(shown.comparisons.front().Me.max, direct.comparisons.front().Me.max);
    }
    EXPECT_TRUE(boxes.empty());
}

// Catches a check of the run before that lives on and overwrites the new run's verdict.
TEST_F(AnalysisTest, ANewRunStopsTheCheckOfTheRunBefore) {
    Form().Command1_Click();
    const QPointer<AnalysisTask> first = Analyses().Verdict().Task();
    ASSERT_FALSE(first.isNull());
    Controls(Form()).Text2->setText("60");
    Form().Command1_Click();
    EXPECT_TRUE(first.isNull()) << "the first check was not stopped";
    Analyses().Verdict().Wait();
    EXPECT_EQ(window.VerdictText(), "Шаг достаточен");
}

// Catches a long run that says nothing of the steps it did not store, or a check started for
// a run too long for it. 2 005 352 steps: beyond both limits.
TEST_F(AnalysisTest, ALongRunSaysWhatWasNotStoredAndIsNotChecked) {
    Controls(Form()).Text1[13]->setText("30000");
    Controls(Form()).Text2->setText("420");
    Form().Command1_Click();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    const CalculationState &run = Form().State();
    const std::optional<UnstoredSteps> unstored = FindUnstoredSteps(run);
    ASSERT_TRUE(unstored.has_value());
    EXPECT_EQ(
        window.StatusText(),
        "Сохранены первые 30000 шагов из 2005352 (до t = " + Fixed(unstored->lastStoredTime, 4) +
            " рад). Файл результатов записан: " + Q(folder.file("AD-REZ1.DAT")));
    const QLabel *line = window.statusBar()->findChild<QLabel *>();
    EXPECT_TRUE(line->toolTip().startsWith(Q(*UnstoredStepsWarning(run))));
    EXPECT_EQ(Analyses().Verdict().Task(), nullptr);
    EXPECT_EQ(window.VerdictText(), "Шаг не проверен: расчет длиннее 2 миллионов шагов");
    EXPECT_FALSE(Analyses().Verdict().Clickable());
}

// Catches an analysis failure that goes unsaid or still opens a window: a step divisor whose
// double is above 32767 leaves the run unchecked, with the engine's reason in the status bar
// and in the menu's message box; a rotor resistance of 0 breaks the closed forms.
TEST_F(AnalysisTest, AFailedAnalysisSaysWhyAndShowsNoWindow) {
    Controls(Form()).Text2->setText("20000");
    RunAndCheck();
    const QString reason =
        "Проверке шага нужен расчет с N = 40000, а N не может быть больше 32767 (h = 2 * Pi / = "
        "«20000»).";
    EXPECT_EQ(window.VerdictText(), "Шаг не проверен: " + reason);
    EXPECT_FALSE(Analyses().Verdict().Clickable());

    window.CheckStepAction()->trigger();
    Analyses().Foreground().Wait();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, reason);
    EXPECT_EQ(Analyses().StepCheckShown(), nullptr);

    Controls(Form()).Text2->setText("6");
    Controls(Form()).Text1[2]->setText("0");
    window.CharacteristicAction()->trigger();
    Analyses().Foreground().Wait();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[1].text.contains("Rf = «0»")) << boxes[1].text.toStdString();
    EXPECT_EQ(Analyses().CharacteristicShown(), nullptr);
}

// Catches a window that takes an infinite current or an empty run for an answer: with Rf = 0 and
// a negative Xsf the run, the step check and the self-start search each say the designed
// overflow and open no window; a run with Tmax below zero has nothing for the step check to
// compare, which the verdict line and the menu's check say.
TEST_F(AnalysisTest, NoVerdictOnAnInfiniteCurrentOrAnEmptyRun) {
    dialogs->onExec = [](QDialog &) { return true; };
    const QString overflow = Q(messages::StepTooLarge);
    Controls(Form()).Text1[2]->setText("0");
    Controls(Form()).Text1[3]->setText("-0.1");
    Form().Command1_Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, overflow);
    window.CheckStepAction()->trigger();
    Analyses().Foreground().Wait();
    window.SelfStartAction()->trigger();
    Analyses().Foreground().Wait();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].text, overflow);
    EXPECT_EQ(boxes[2].text, overflow);
    EXPECT_EQ(Analyses().StepCheckShown(), nullptr);
    EXPECT_EQ(Analyses().SelfStartShown(), nullptr);

    Controls(Form()).Text1[2]->setText("0,02");
    Controls(Form()).Text1[3]->setText("0,12");
    Controls(Form()).Text1[13]->setText("-100");
    Form().Command1_Click();
    ASSERT_EQ(boxes.size(), 3u) << boxes.back().text.toStdString();
    Analyses().Verdict().Wait();
    const QString reason = "Проверке шага нечего сравнивать: при Tmax = «-100»";
    EXPECT_TRUE(window.VerdictText().startsWith("Шаг не проверен: " + reason))
        << window.VerdictText().toStdString();
    window.CheckStepAction()->trigger();
    Analyses().Foreground().Wait();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_TRUE(boxes[3].text.startsWith(reason)) << boxes[3].text.toStdString();
    EXPECT_EQ(Analyses().StepCheckShown(), nullptr);
}

// Catches an exit that waits for the check under way, or a worker thread that brings the end
// down: ВЫХОД ends the program at once, with status 0, while the check runs.
TEST(StepVerdictExit, ExitWhileTheCheckRunsEndsTheProgramAtOnce) {
    const auto runThenExit = [] {
        TempFolder folder;
        MainWindow window({folder.path()});
        std::vector<RecordedBox> boxes;
        window.Form().SetMessageBoxes(std::make_unique<RecordingBoxes>(boxes));
        Controls(window.Form()).Text2->setText("2000");
        window.Form().Command1_Click();
        if (!window.Analyses().Verdict().Task())
            std::_Exit(4); // no check was under way
        QTest::mouseClick(Controls(window.Form()).Command2, Qt::LeftButton);
        std::_Exit(3); // reached only if the exit waited
    };
    EXPECT_EXIT(runThenExit(), ::testing::ExitedWithCode(0), "");
}

// Catches a step-check window whose table or curves are not the check's: the differences as
// the engine has them, the N curve the designed run's own torque step for step, the 2N curve
// twice as many steps; "Принять N = 24" types 24 into the step field.
TEST_F(AnalysisTest, TheVerdictOpensTheStepCheckWindow) {
    RunAndCheck();
    QTest::mouseClick(window.VerdictLabel(), Qt::LeftButton, {}, QPoint(10, 5));
    Analyses().Foreground().Wait();
    StepCheckWindow *shown = Analyses().StepCheckShown();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->windowFlags() & Qt::Tool);

    const StepComparison &first = Analyses().Verdict().Check()->comparisons.front();
    const ResultTable *table = shown->Differences();
    EXPECT_EQ(Cell(table, 0, 0), "скорость ω");
    EXPECT_EQ(Cell(table, 1, 1), Fixed(first.Me.max, 4));
    EXPECT_EQ(Cell(table, 1, 2), Fixed(first.Me.t, 4));
    EXPECT_EQ(Cell(table, 2, 3), Fixed(first.Is.range, 4));
    EXPECT_EQ(Cell(table, 1, 4), Fixed(100 * first.Me.max / first.Me.range, 2) + " %");

    const CalculationState &run = Form().State();
    const QList<QPointF> coarse = Points(shown, "N = 6");
    ASSERT_EQ(coarse.size(), StoredSamples(run.NextIndex));
    for (int i : {0, 100, int(coarse.size()) - 1}) {
        EXPECT_EQ(coarse[i].x(), run.Dat.t[i + 1]);
        EXPECT_EQ(coarse[i].y(), run.Dat.Me[i + 1]);
    }
    EXPECT_EQ(Points(shown, "N = 12").size(), 2 * coarse.size());

    ASSERT_TRUE(shown->AcceptButton()->isVisible());
    EXPECT_EQ(shown->AcceptButton()->text(), "Принять N = 24");
    QTest::mouseClick(shown->AcceptButton(), Qt::LeftButton);
    EXPECT_EQ(Controls(Form()).Text2->text(), "24");
    EXPECT_EQ(Inputs().Text2, "24");
}

// Catches a characteristic window off the engine's closed forms or off the run it draws over
// them: curve points, the start-up as the designed run stored it, the marked points, the table
// and the line that says whether the motor starts (a load above the breakdown torque stalls).
TEST_F(AnalysisTest, TheCharacteristicWindowDrawsTheEnginesCurvesAndTheRun) {
    Form().Command1_Click();
    Analyse(window.CharacteristicAction());
    CharacteristicWindow *shown = Analyses().CharacteristicShown();
    ASSERT_NE(shown, nullptr);
    const Probe probe = ReadProbe(Inputs());
    const Characteristic c = AnalyseCharacteristic(probe.p, Inputs());
    const std::vector<CurvePoint> curve = CharacteristicCurve(probe.p, Inputs());

    const QList<QPointF> torque = Points(shown, "момент Me(ω)");
    ASSERT_EQ(torque.size(), CharacteristicCurvePoints);
    for (int i : {0, 700, 1400}) {
        EXPECT_EQ(torque[i], QPointF(curve[i].speed, curve[i].Me));
        EXPECT_EQ(Points(shown, "ток статора |Is|(ω)")[i], QPointF(curve[i].speed, curve[i].Is));
        EXPECT_EQ(Points(shown, "момент нагрузки M(ω)")[i],
                  QPointF(curve[i].speed, curve[i].M_load));
    }
    const CalculationState &run = Form().State();
    const QList<QPointF> start = Points(shown, "пуск: Me(ω) расчета");
    ASSERT_EQ(start.size(), StoredSamples(run.NextIndex));
    for (int i : {0, 200, int(start.size()) - 1})
        EXPECT_EQ(start[i], QPointF(run.Dat.Y5[i + 1], run.Dat.Me[i + 1]));
    EXPECT_EQ(Points(shown, "критический момент"), QList<QPointF>{QPointF(1 - c.s_k, c.Me_max)});
    EXPECT_EQ(Points(shown, "рабочая точка"),
              QList<QPointF>{QPointF(1 - c.operating_point->slip, c.operating_point->Me)});
    EXPECT_EQ(Cell(shown->Numbers(), 0, 1), Fixed(c.s_k, 4));
    EXPECT_EQ(Cell(shown->Numbers(), 4, 1), Fixed(c.Is_start, 4));
    EXPECT_TRUE(shown->StartLine()->text().startsWith("Двигатель разгонится"));

    // The next run of the analysis replaces the window.
    const QPointer<CharacteristicWindow> before = shown;
    Controls(Form()).Text1[9]->setText("3");
    Analyse(window.CharacteristicAction());
    EXPECT_TRUE(before.isNull());
    shown = Analyses().CharacteristicShown();
    const Characteristic heavy = AnalyseCharacteristic(ReadProbe(Inputs()).p, Inputs());
    ASSERT_FALSE(heavy.starts);
    EXPECT_EQ(shown->StartLine()->text(),
              "Двигатель не разгонится: момент не превышает нагрузку на скорости ω = " +
                  Fixed(*heavy.stall_speed, 4) + ".");
    EXPECT_EQ(shown->Series("рабочая точка"), nullptr);
}

// Catches a characteristic readout that names the curve under the pointer by the axis' list
// of symbols ("Me, |Is|, M = 2,56") instead of its own quantity and unit.
TEST_F(AnalysisTest, TheCharacteristicReadoutNamesTheCurveAndItsUnit) {
    Analyse(window.CharacteristicAction());
    CharacteristicWindow *shown = Analyses().CharacteristicShown();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    QXYSeries *current = shown->Series("ток статора |Is|(ω)");
    ASSERT_NE(current, nullptr);
    const QPointF point = current->at(700);
    const QPointF onChart = shown->Chart()->mapToPosition(point, current);
    const QPoint onView = shown->View()->mapFromScene(shown->Chart()->mapToScene(onChart));
    QTest::mouseMove(shown->windowHandle(), shown->View()->viewport()->mapTo(shown, onView));
    const QString readout = shown->View()->ReadoutText();
    const QString line = readout.section('\n', -1);
    EXPECT_TRUE(line.startsWith("ток статора |Is|(ω): ω = ")) << readout.toStdString();
    EXPECT_TRUE(line.contains(" о.е., |Is| = ")) << readout.toStdString();
    EXPECT_TRUE(line.endsWith(" о.е.")) << readout.toStdString();
}

// The command line's report without its tables: the lines a window shows as labels (the
// table rows are the ones indented by two blanks).
std::vector<std::string> ReportLinesOf(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("  ", 0) != 0)
            lines.push_back(line);
    return lines;
}

// Catches a report worded twice: each analysis window shows, line for line, the report the
// command line prints for the same inputs (step check, characteristic, self-start).
TEST_F(AnalysisTest, TheWindowsShowTheCommandLinesReports) {
    TempFolder cliFolder;
    const auto cliLines = [&](const std::vector<std::string> &args) {
        const Result r = RunCli(cliFolder, args, "LANG=ru_RU.UTF-8");
        EXPECT_EQ(r.status, 0) << r.err;
        return ReportLinesOf(r.out);
    };

    Analyse(window.CheckStepAction());
    ASSERT_NE(Analyses().StepCheckShown(), nullptr);
    EXPECT_EQ(Analyses().StepCheckShown()->Report().LineTexts(), cliLines({"check-step"}));

    Analyse(window.CharacteristicAction());
    ASSERT_NE(Analyses().CharacteristicShown(), nullptr);
    EXPECT_EQ(Analyses().CharacteristicShown()->Report().LineTexts(), cliLines({"characteristic"}));

    dialogs->onExec = [](QDialog &shown) {
        dynamic_cast<SelfStartDialog &>(shown).WithinField()->setText("150");
        return true;
    };
    Analyse(window.SelfStartAction());
    ASSERT_NE(Analyses().SelfStartShown(), nullptr);
    EXPECT_EQ(Analyses().SelfStartShown()->Report().LineTexts(),
              cliLines({"self-start", "--within=150"}));
}

// Catches seconds of a 50 Hz supply shown whatever the supply: the dialog's seconds are the
// radians over 2π·f at the frequency it is given (6283 rad at 60 Hz: 16,67 s), and none when the
// frequency field holds no number.
TEST(SelfStartDialogSeconds, AtTheSupplyFrequency) {
    SelfStartDialog at60("250", 60.0, ',');
    EXPECT_EQ(at60.WithinSeconds()->text(), "= 16,67 с при 60 Гц");
    EXPECT_EQ(at60.MaxOutageSeconds()->text(), "= 8,33 с при 60 Гц");
    SelfStartDialog unknown("250", std::nullopt, ',');
    EXPECT_EQ(unknown.WithinSeconds()->text(), "");
    EXPECT_TRUE(unknown.SearchButton()->isEnabled());
}

// Catches a self-start dialog that does not show its defaults in seconds or takes a text that
// is no time, and a window that is not the search's: the critical outage, every probe, and
// the curve of the probe that recovers reaching the probe's lowest speed.
TEST_F(AnalysisTest, TheSelfStartDialogAndWindowShowTheSearch) {
    dialogs->onExec = [](QDialog &shown) {
        auto &dialog = dynamic_cast<SelfStartDialog &>(shown);
        EXPECT_EQ(dialog.WithinField()->text(), "6283");
        EXPECT_EQ(dialog.MaxOutageField()->text(), "3142");
        EXPECT_EQ(dialog.WithinSeconds()->text(), "= 20,00 с при 50 Гц");
        EXPECT_EQ(dialog.MaxOutageSeconds()->text(), "= 10,00 с при 50 Гц");
        dialog.WithinField()->setText("полсекунды");
        EXPECT_FALSE(dialog.SearchButton()->isEnabled());
        EXPECT_EQ(dialog.WithinSeconds()->text(), "введите число больше 0");
        dialog.WithinField()->setText("150");
        EXPECT_TRUE(dialog.SearchButton()->isEnabled());
        return true;
    };
    Analyse(window.SelfStartAction());
    SelfStartWindow *shown = Analyses().SelfStartShown();
    ASSERT_NE(shown, nullptr);
    const SelfStart direct = SearchSelfStart(Inputs(), {150, 3142});
    ASSERT_EQ(direct.finding, SelfStartFinding::Bracketed);
    EXPECT_TRUE(shown->Headline()->text().startsWith(
        "Критическая длительность перерыва: " + Fixed(*direct.critical_outage, 4) + " рад"));
    EXPECT_EQ(shown->Probes()->rowCount(), int(direct.probes.size()));
    EXPECT_EQ(Cell(shown->Probes(), 0, 0), "0,0000"); // sorted by the outage

    const QList<QPointF> recovering =
        Points(shown, "перерыв " + Fixed(*direct.critical_outage, 1) + " рад: восстановился");
    ASSERT_FALSE(recovering.isEmpty());
    const OutageProbe probe = RunOutageProbe(Inputs(), *direct.critical_outage, 150);
    double lowest = std::numeric_limits<double>::infinity();
    for (const QPointF &p : recovering)
        if (p.x() > direct.T1)
            lowest = std::min(lowest, p.y());
    EXPECT_EQ(lowest, probe.min_speed);
    EXPECT_FALSE(Points(shown, "перерыв " + Fixed(*direct.first_failing_outage, 1) +
                                   " рад: не восстановился")
                     .isEmpty());
}

// The sweep of the load over three values for two ends of the interruption, as a user picks it.
bool ChooseLoadAndT2(QDialog &shown) {
    auto &dialog = dynamic_cast<SweepDialog &>(shown);
    dialog.ChooseField(0, "Mc");
    dialog.Axis(0).from->setText("0,1");
    dialog.Axis(0).to->setText("0,3");
    dialog.Axis(0).count->setValue(3);
    dialog.SecondAxis()->setChecked(true);
    dialog.ChooseField(1, "T2");
    dialog.Axis(1).from->setText("300");
    dialog.Axis(1).to->setText("400");
    dialog.Axis(1).count->setValue(2);
    EXPECT_EQ(dialog.Total()->text(), "Всего расчетов: 6");
    EXPECT_TRUE(dialog.RunButton()->isEnabled());
    return true;
}

// Catches a sweep dialog that lets a bad number or one field twice through, and a sweep
// window whose rows, curves or CSV are not the engine's rows.
TEST_F(AnalysisTest, TheSweepDialogAndWindowShowTheEnginesRows) {
    dialogs->onExec = [](QDialog &shown) {
        auto &dialog = dynamic_cast<SweepDialog &>(shown);
        dialog.Axis(0).to->setText("0,3x");
        EXPECT_FALSE(dialog.RunButton()->isEnabled());
        EXPECT_EQ(dialog.Problem()->text(), "Поле «до»: «0,3x» — не число.");
        dialog.Axis(0).to->setText("0,3");
        dialog.SecondAxis()->setChecked(true);
        dialog.ChooseField(1, "Mc");
        EXPECT_EQ(dialog.Problem()->text(), "Второе поле совпадает с первым.");
        EXPECT_FALSE(dialog.RunButton()->isEnabled());
        return ChooseLoadAndT2(shown);
    };
    Analyse(window.SweepAction());
    SweepWindow *shown = Analyses().SweepShown();
    ASSERT_NE(shown, nullptr);
    const SweepSettings &settings = shown->Result().settings;
    ASSERT_EQ(shown->Rows()->rowCount(), 6);
    std::string csv = SweepCsvHeader(settings);
    for (long i = 0; i < 6; ++i) {
        const SweepRow row = RunSweepRow(Inputs(), settings, i);
        csv += SweepCsvRow(row);
        SCOPED_TRACE(i);
        EXPECT_EQ(Cell(shown->Rows(), int(i), 0), Q(SweepText(row.values[0], ',')));
        EXPECT_EQ(Cell(shown->Rows(), int(i), 1), Q(SweepText(row.values[1], ',')));
        EXPECT_EQ(Cell(shown->Rows(), int(i), 2), Fixed(row.metrics->peak_Me, 4));
        EXPECT_EQ(Cell(shown->Rows(), int(i), 10),
                  row.status == "ok" ? "ok" : "не разогнался до Т1");
        EXPECT_TRUE(row.status == "ok" || row.status == "not_started") << row.status;
        // One curve per T2, the load across.
        const QList<QPointF> curve = Points(shown, i % 2 ? "T2 = 400" : "T2 = 300");
        ASSERT_EQ(curve.size(), 3);
        EXPECT_EQ(curve[int(i / 2)], QPointF(row.values[0], row.metrics->peak_Me));
    }
    shown->MeasureChoice()->setCurrentIndex(5);
    const SweepRow last = RunSweepRow(Inputs(), settings, 5);
    EXPECT_EQ(Points(shown, "T2 = 400")[2].y(), *last.metrics->min_speed_after_T1);

    const std::string path = folder.file("серия.csv");
    shown->SetCsvFileChooser([&](QWidget *) { return Q(path); });
    QTest::mouseClick(shown->SaveCsvButton(), Qt::LeftButton);
    EXPECT_EQ(ReadBytes(path), csv);

    shown->Rows()->selectAll();
    const QString copied = shown->Rows()->SelectionText();
    EXPECT_TRUE(copied.startsWith("Mc\tT2\tMe max\t")) << copied.toStdString();
    EXPECT_EQ(copied.count('\n'), 7);
}

// Catches a chart that cannot show a sweep whose points stand at one value: a range around one
// value, or values a rounding apart (0,15 from 0,15 to 0,15 in 40 values), once made its ticks
// step below the numbers' resolution, and the window never came up (the memory ran out).
TEST(SweepWindowChart, ASweepOfOneValueOrEqualValuesShowsItsPoints) {
    struct Case {
        const char *name;
        double from, to;
        int count;
    };
    const Case cases[] = {{"one value", 0.15, 0.15, 1},
                          {"equal values a rounding apart", 0.15, 0.15, 40}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SweepSettings settings;
        settings.separator = ',';
        settings.axes.push_back({"Mc", c.from, c.to, c.count});
        SweepWindow shown(RunSweepRows(InputState{}, settings), ',');
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
        const auto *x = qobject_cast<QValueAxis *>(shown.Chart()->axes(Qt::Horizontal).value(0));
        EXPECT_LT(x->min(), 0.15);
        EXPECT_GT(x->max(), 0.15);
        EXPECT_EQ(shown.Series("Me max")->count(), c.count);
    }
}

// Catches varied values shown to the float's last digits (0,2636363636 for the grid 0,1 … 0,4
// in 12 values) in the table and the legend, or rounded so far that neighbours read alike.
TEST(SweepWindowValues, ShowAsTheGridsValues) {
    SweepSettings settings;
    settings.separator = ',';
    settings.axes.push_back({"T2", 300, 400, 2});
    settings.axes.push_back({"Mc", 0.1, 0.4, 12});
    const SweepWindow shown(RunSweepRows(InputState{}, settings), ',');
    struct Case {
        int row;
        const char *T2, *Mc;
    };
    // Row r: T2 of r / 12, Mc of r % 12; Mc = 0,1 + 0,3·k / 11.
    for (const Case &c : {Case{0, "300", "0,1"}, Case{17, "400", "0,2364"},
                          Case{18, "400", "0,2636"}, Case{23, "400", "0,4"}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Cell(shown.Rows(), c.row, 0), c.T2);
        EXPECT_EQ(Cell(shown.Rows(), c.row, 1), c.Mc);
        EXPECT_NE(shown.Series(QString("Mc = ") + c.Mc), nullptr);
    }
}

// Catches an analysis window that goes on showing its answer for inputs the main window no
// longer holds (a field typed, a parameter file opened), one that cries wolf over a curve box,
// and a "Пересчитать" that does not redo the same analysis on the inputs as they stand.
TEST_F(AnalysisTest, AWindowOfOtherInputsSaysSoAndRecomputes) {
    dialogs->onExec = ChooseLoadAndT2;
    Analyse(window.CheckStepAction());
    Analyse(window.CharacteristicAction());
    Analyse(window.SweepAction());
    const std::vector<std::pair<const char *, std::function<ChartWindow *()>>> windows = {
        {"step check", [&] { return Analyses().StepCheckShown(); }},
        {"characteristic", [&] { return Analyses().CharacteristicShown(); }},
        {"sweep", [&] { return Analyses().SweepShown(); }},
    };
    const auto stale = [&](bool expected) {
        for (const auto &[name, shown] : windows) {
            SCOPED_TRACE(name);
            EXPECT_EQ(shown()->Stale(), expected);
            EXPECT_EQ(shown()->StaleBar()->isVisible(), expected);
        }
    };
    stale(false);
    Controls(Form()).Check1[1]->setChecked(false);
    stale(false);
    Controls(Form()).Text2->setText("60");
    stale(true);
    const QList<QLabel *> texts = Analyses().StepCheckShown()->StaleBar()->findChildren<QLabel *>();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0]->text(), "Входные данные изменились после расчета.");
    EXPECT_EQ(Analyses().StepCheckShown()->RecomputeButton()->text(), "Пересчитать");
    Controls(Form()).Text2->setText("6");
    stale(false);

    // A parameter file's inputs.
    InputState other;
    other.Text1[9] = "0,5";
    const std::string path = folder.file("другие.toml");
    ASSERT_FALSE(SaveParameterFile(path, {other, {}}));
    ASSERT_TRUE(window.OpenParameters(Q(path)));
    stale(true);

    // Each window's "Пересчитать": the same analysis on these inputs, not stale any more.
    for (const auto &[name, shown] : windows) {
        SCOPED_TRACE(name);
        const QPointer<ChartWindow> before = shown();
        QTest::mouseClick(before->RecomputeButton(), Qt::LeftButton);
        Analyses().Foreground().Wait();
        ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
        EXPECT_TRUE(before.isNull());
        ASSERT_NE(shown(), nullptr);
        EXPECT_FALSE(shown()->Stale());
        EXPECT_EQ(shown()->Inputs().Text1[9], "0,5");
    }
    const SweepSettings &settings = Analyses().SweepShown()->Result().settings;
    ASSERT_EQ(settings.axes.size(), 2u);
    EXPECT_EQ(settings.axes[0].key, "Mc");
    EXPECT_EQ(Analyses().CharacteristicShown()->Result().characteristic.Me_max,
              AnalyseCharacteristic(ReadProbe(Inputs()).p, Inputs()).Me_max);
}

// Catches analysis windows that offer physical units without the motor's bases or say
// nothing of why, and ones that convert on a wrong base or forget an axis, the readout or the
// table. 9 kW, 380 V, 950 rpm, 50 Hz, η 0,9, cos φ 0,85: three pole pairs (1000 rpm),
// S_б = 9000 / 0,765 VA, M_б = S_б / (100π / 3) N·m, I_б = S_б / (√3·380) A, t / 100π s.
TEST_F(AnalysisTest, PhysicalUnitsWhereTheBasesAreKnown) {
    Analyse(window.CheckStepAction());
    StepCheckWindow *check = Analyses().StepCheckShown();
    EXPECT_FALSE(check->UnitsChoice()->isEnabled());
    EXPECT_TRUE(check->UnitsChoice()->toolTip().contains("cos φ"));
    EXPECT_TRUE(check->PerUnitButton()->isChecked());

    Inputs().eta = "0,9";
    Inputs().cosphi = "0,85";
    dialogs->onExec = ChooseLoadAndT2;
    Analyse(window.CheckStepAction());
    Analyse(window.CharacteristicAction());
    Analyse(window.SweepAction());
    const double pi = std::acos(-1.0), S = 9000 / (0.9 * 0.85);
    const double newtonMetres = S / (100 * pi / 3), amperes = S / (std::sqrt(3.0) * 380);

    check = Analyses().StepCheckShown();
    ASSERT_TRUE(check->UnitsChoice()->isEnabled());
    const QPointF perUnit = Points(check, "N = 6").last();
    check->PhysicalButton()->click();
    const auto axisTitle = [](ChartWindow *w, Qt::Orientation o) {
        return w->Chart()->axes(o).value(0)->titleText();
    };
    EXPECT_EQ(axisTitle(check, Qt::Horizontal), "t, с");
    EXPECT_EQ(axisTitle(check, Qt::Vertical), "Me, Н·м");
    const QPointF physical = Points(check, "N = 6").last();
    EXPECT_NEAR(physical.x(), perUnit.x() / (100 * pi), 1e-12);
    EXPECT_NEAR(physical.y(), perUnit.y() * newtonMetres, 1e-9);
    check->PerUnitButton()->click();
    EXPECT_EQ(Points(check, "N = 6").last(), perUnit);

    CharacteristicWindow *characteristic = Analyses().CharacteristicShown();
    const QPointF current = Points(characteristic, "ток статора |Is|(ω)")[700];
    const int perUnitColumns = characteristic->Numbers()->columnCount();
    characteristic->PhysicalButton()->click();
    EXPECT_EQ(axisTitle(characteristic, Qt::Horizontal), "частота вращения n, об/мин");
    const QList<QPointF> amperesCurve = Points(characteristic, "ток статора |Is|(n), А");
    ASSERT_GT(amperesCurve.size(), 700);
    const QPointF inAmperes = amperesCurve[700];
    EXPECT_NEAR(inAmperes.x(), 1000 * current.x(), 1e-9);
    EXPECT_NEAR(inAmperes.y(), amperes * current.y(), 1e-9);
    EXPECT_EQ(characteristic->Chart()->axes(Qt::Vertical).size(), 2);
    // The table's values in N·m, A and rpm beside the per-unit ones, as --si has them.
    EXPECT_GT(characteristic->Numbers()->columnCount(), perUnitColumns);

    SweepWindow *sweep = Analyses().SweepShown();
    const double peak = sweep->Result().rows[0].metrics->peak_Me;
    sweep->PhysicalButton()->click();
    EXPECT_EQ(sweep->Rows()->horizontalHeaderItem(2)->text(), "Me max, Н·м");
    EXPECT_EQ(sweep->Rows()->horizontalHeaderItem(8)->text(), "восстановление, с");
    EXPECT_EQ(Cell(sweep->Rows(), 0, 2), Q(FormatPhysical(peak * newtonMetres, ',')));
    EXPECT_EQ(Cell(sweep->Rows(), 0, 0), "0,1");
}

// Catches an analysis whose "Прервать" still shows a window, writes a file or says something:
// each analysis, stopped from its progress dialog, leaves everything as it was.
TEST_F(AnalysisTest, StoppingAnAnalysisLeavesNothing) {
    dialogs->onExec = [](QDialog &shown) {
        if (dynamic_cast<SweepDialog *>(&shown))
            return ChooseLoadAndT2(shown);
        return true;
    };
    Analyses().Foreground().SetDialogDelay(0);
    const std::vector<std::string> before = Names(folder.path());
    struct Case {
        const char *name;
        QAction *entry;
        std::function<QWidget *()> shown;
    };
    const Case cases[] = {
        {"step check", window.CheckStepAction(), [&] { return Analyses().StepCheckShown(); }},
        {"characteristic", window.CharacteristicAction(),
         [&] { return Analyses().CharacteristicShown(); }},
        {"self-start", window.SelfStartAction(), [&] { return Analyses().SelfStartShown(); }},
        {"sweep", window.SweepAction(), [&] { return Analyses().SweepShown(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.entry->trigger();
        QProgressDialog *progress = Analyses().Foreground().Dialog();
        ASSERT_NE(progress, nullptr);
        EXPECT_TRUE(progress->isVisible());
        QPushButton *stop = progress->findChild<QPushButton *>();
        ASSERT_NE(stop, nullptr);
        EXPECT_EQ(stop->text(), "Прервать");
        QTest::mouseClick(stop, Qt::LeftButton);
        Analyses().Foreground().Wait();
        EXPECT_FALSE(Analyses().Foreground().Busy());
        EXPECT_EQ(c.shown(), nullptr);
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Names(folder.path()), before);
}

class ChartWindowTest : public AnalysisTest {
protected:
    ChartWindowTest() {
        Form().Command1_Click();
        Analyse(window.CheckStepAction());
        shown = Analyses().StepCheckShown();
        shown->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(shown));
    }
    QWidget *Viewport() const { return shown->View()->viewport(); }
    QPoint InPlot(double x, double y) const {
        const QRectF plot = shown->Chart()->plotArea();
        const QPointF onChart(plot.left() + x * plot.width(), plot.top() + y * plot.height());
        return shown->View()->mapFromScene(shown->Chart()->mapToScene(onChart));
    }
    QValueAxis *TimeAxis() const {
        return qobject_cast<QValueAxis *>(shown->Chart()->axes(Qt::Horizontal).value(0));
    }

    StepCheckWindow *shown = nullptr;
};

// Catches a chart without its units, a readout that does not follow the pointer, and a zoom
// that cannot be undone or that the right button undoes behind the menu's back.
TEST_F(ChartWindowTest, ReadoutAndZoomFollowThePointer) {
    EXPECT_EQ(TimeAxis()->titleText(), "t, рад");
    EXPECT_EQ(shown->Chart()->axes(Qt::Vertical).value(0)->titleText(), "Me, о.е.");
    EXPECT_TRUE(shown->Chart()->legend()->isVisible());

    QTest::mouseMove(shown->windowHandle(), Viewport()->mapTo(shown, InPlot(0.5, 0.5)));
    const QString readout = shown->View()->ReadoutText();
    EXPECT_TRUE(readout.startsWith("t = ")) << readout.toStdString();
    EXPECT_TRUE(readout.contains("\nMe = ")) << readout.toStdString();

    const double fullRange = TimeAxis()->max() - TimeAxis()->min();
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, InPlot(0.2, 0.2));
    QTest::mouseMove(Viewport(), InPlot(0.4, 0.6));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, InPlot(0.4, 0.6));
    ASSERT_TRUE(shown->Chart()->isZoomed());
    EXPECT_NEAR(TimeAxis()->max() - TimeAxis()->min(), 0.2 * fullRange, 0.01 * fullRange);

    QTest::mouseClick(Viewport(), Qt::RightButton, {}, InPlot(0.5, 0.5));
    shown->ContextMenu()->hide();
    EXPECT_TRUE(shown->Chart()->isZoomed()) << "the right button zoomed out";
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, InPlot(0.5, 0.5));
    EXPECT_FALSE(shown->Chart()->isZoomed());
    EXPECT_DOUBLE_EQ(TimeAxis()->max() - TimeAxis()->min(), fullRange);
}

// Catches a chart that cannot be saved in each format from its menu, or whose failures go
// unsaid: a PNG of the chart's pixels, an SVG, a one-page PDF; a folder that does not exist.
TEST_F(ChartWindowTest, SaveAsWritesPngSvgAndPdf) {
    QString chosen;
    shown->SetSaveFileChooser([&](QWidget *) { return chosen; });
    for (const char *name : {"график.png", "график.svg", "график.pdf"}) {
        SCOPED_TRACE(name);
        chosen = Q(folder.file(name));
        shown->SaveAsAction()->trigger();
        ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
        ASSERT_TRUE(std::filesystem::exists(folder.file(name)));
    }
    const QImage png(Q(folder.file("график.png")));
    EXPECT_EQ(png.size(), Viewport()->size());
    EXPECT_NE(png.pixel(png.width() / 2, png.height() / 2), png.pixel(2, 2)); // drawn
    const std::string svg = ReadBytes(folder.file("график.svg"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("Проверка шага"), std::string::npos);
    if (HavePoppler()) {
        EXPECT_EQ(ReadPdfInfo(Q(folder.file("график.pdf"))).pages, 1);
    }

    EXPECT_FALSE(shown->SaveAs(Q(folder.file("нет/график.png"))));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Не удается сохранить график в файл"))
        << boxes[0].text.toStdString();
}

// Catches a PNG whose margins outside the chart's rounded background are whatever the memory
// held, and an SVG of a zoomed chart whose curves run over the axes and the legend: the PNG's
// corners are the window's, the SVG clips its curves to the plot area.
TEST_F(ChartWindowTest, ExportsFillTheMarginsAndClipTheZoomedCurves) {
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, InPlot(0.3, 0.3));
    QTest::mouseMove(Viewport(), InPlot(0.5, 0.6));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, InPlot(0.5, 0.6));
    ASSERT_TRUE(shown->Chart()->isZoomed());
    ASSERT_TRUE(shown->SaveAs(Q(folder.file("zoom.png"))));
    ASSERT_TRUE(shown->SaveAs(Q(folder.file("zoom.svg"))));
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();

    const QImage png(Q(folder.file("zoom.png")));
    const QImage onScreen = Viewport()->grab().toImage();
    ASSERT_EQ(png.size(), onScreen.size());
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(png.width() - 1, 0), QPoint(0, png.height() - 1),
          QPoint(png.width() - 1, png.height() - 1)}) {
        SCOPED_TRACE(corner.x() * 10000 + corner.y());
        EXPECT_EQ(QColor(png.pixel(corner)).name(), QColor(onScreen.pixel(corner)).name());
    }

    const QString svg = QString::fromStdString(ReadBytes(folder.file("zoom.svg")));
    const QString number = R"re(="([\d.]+)")re";
    const QRegularExpressionMatch clip =
        QRegularExpression(R"(<clipPath id="plotArea"><rect x)" + number + " y" + number +
                           " width" + number + " height" + number)
            .match(svg);
    ASSERT_TRUE(clip.hasMatch()) << svg.left(2000).toStdString();
    const QPoint topLeft = InPlot(0, 0), bottomRight = InPlot(1, 1);
    EXPECT_NEAR(clip.captured(1).toDouble(), topLeft.x(), 1.5);
    EXPECT_NEAR(clip.captured(2).toDouble(), topLeft.y(), 1.5);
    EXPECT_NEAR(clip.captured(3).toDouble(), bottomRight.x() - topLeft.x(), 2.5);
    EXPECT_NEAR(clip.captured(4).toDouble(), bottomRight.y() - topLeft.y(), 2.5);
    const qsizetype clipped = svg.indexOf(QStringLiteral("<g clip-path=\"url(#plotArea)\">"));
    ASSERT_GT(clipped, 0);
    // The curves are drawn only inside the clipped group: the frame before it has no line in
    // the colour of the N = 6 curve.
    const QString colour =
        Points(shown, "N = 6").isEmpty() ? QString() : shown->Series("N = 6")->pen().color().name();
    ASSERT_FALSE(colour.isEmpty());
    const QString stroke = "stroke=\"" + colour + "\"";
    EXPECT_FALSE(svg.left(clipped).contains(stroke)) << colour.toStdString();
    EXPECT_TRUE(svg.mid(clipped).contains(stroke)) << colour.toStdString();
}

// Catches a chart printed other than on one landscape page of the default printer, or a
// missing printer that goes unsaid.
TEST_F(ChartWindowTest, PrintGoesOnALandscapePageOfTheDefaultPrinter) {
    const std::string pdf = folder.file("печать.pdf");
    Form().SetPrinterAccess(std::make_unique<FilePrinter>(QStringLiteral("Файл"), Q(pdf)));
    shown->PrintAction()->trigger();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    if (HavePoppler()) {
        const PdfInfo info = ReadPdfInfo(Q(pdf));
        EXPECT_EQ(info.pages, 1);
        EXPECT_GT(info.pageSize.width(), info.pageSize.height()) << "not landscape";
    }

    Form().SetPrinterAccess(std::make_unique<FilePrinter>(std::nullopt, Q(pdf)));
    EXPECT_FALSE(shown->Print());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Q(messages::NoDefaultPrinter));
}

} // namespace
