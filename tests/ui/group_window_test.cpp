// The motor group window driven as a user drives it: a group typed into its fields and table
// against the same group file run from the command line, a group file opened and saved back, and
// the message a bad entry gets.
#include "group_window_fixture.h"

#include "../support/cli_runner.h"
#include "analyses/analysis_windows.h"
#include "analyses/result_table.h"
#include "analyses/self_start_dialog.h"
#include "analyses/step_verdict.h"
#include "group/group_outage_window.h"
#include "group/group_table.h"
#include "group/group_window.h"
#include "input_fields.h"
#include "main_window/main_window.h"
#include "parameter_file_table.h"
#include "results_chart/stacked_chart.h"

#include <QAbstractSeries>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

const std::string Examples = MOTORSTART_SOURCE_EXAMPLES;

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

class GroupWindowTest : public GroupWindowFixture {
protected:
    void Type(GroupWindow &g, const std::map<std::string, QString> &fields) {
        for (const auto &[key, text] : fields)
            g.Field(key)->setText(text);
    }
    // Two groups on a 6 kV bus behind 120 MVA, an open outage: a fan from its file with its load
    // overridden, and three pumps with an override and undervoltage protection.
    void WriteGroup() {
        Copy("condensate-pump.toml");
        Copy("draft-fan.toml");
        WriteBytes(folder.file("g.toml"),
                   "[bus]\n"
                   "Un = \"6000\"\nf = \"50\"\nSk = \"120\"\nXR = \"15\"\n"
                   "N = \"20\"\nTmax = \"400\"\nT1 = \"50\"\nT2 = \"150\"\n"
                   "interruption = \"open\"\n\n"
                   "[[motor]]\nname = \"Вентилятор\"\n"
                   "params = \"draft-fan.toml\"\nload = \"constant\"\n\n"
                   "[[motor]]\nname = \"Насосы\"\n"
                   "params = \"condensate-pump.toml\"\ncount = \"3\"\n"
                   "Mc = \"0,6\"\ntrip_below = \"0,6\"\ntrip_after = \"20\"\n");
    }
    void Copy(const std::string &name) {
        std::filesystem::copy_file(Examples + "/groups/" + name, folder.file(name));
    }
};

double Or(const std::optional<double> &value) {
    return value ? *value : NAN;
}

void ExpectSame(double window, double cli, const char *what) {
    if (std::isnan(cli))
        EXPECT_TRUE(std::isnan(window)) << what;
    else
        EXPECT_NEAR(window, cli, 1e-12 * (1 + std::abs(cli))) << what;
}

// Catches a window whose group is not the file's: the bus and its source, the event, a motor
// from a parameter file with its load overridden and undervoltage protection, and one that is
// the main window's inputs with another load, typed in, give the command line's numbers for the
// same group file, group by group and for the bus; the report shows them.
TEST_F(GroupWindowTest, AGroupTypedInIsTheCommandLinesGroupFile) {
    WriteGroup();
    const Result cli = RunCli(folder, {"group", "g.toml", "--json=g.json", "--quiet"});
    ASSERT_EQ(cli.status, 0) << cli.err;
    const auto json = nlohmann::json::parse(ReadBytes(folder.file("g.json")));

    ASSERT_TRUE(window.OpenParameters(Q(folder.file("draft-fan.toml"))));
    GroupWindow &g = Group();
    Type(g,
         {{"Un", "6000"}, {"f", "50"}, {"N", "20"}, {"Tmax", "400"}, {"T1", "50"}, {"T2", "150"}});
    g.SourceChoice()->setCurrentIndex(1);
    Type(g, {{"Sk", "120"}, {"XR", "15"}});
    g.KindChoice()->setCurrentIndex(1);
    g.StartChoice()->setCurrentIndex(0);
    GroupTable &table = *g.Table();
    ASSERT_EQ(table.rowCount(), 1); // the main window's motor to start from
    table.SetText(0, GroupTable::Name, "Вентилятор");
    table.LoadChoice(0)->setCurrentIndex(1); // постоянный
    g.TableButton(GroupWindow::AddRow)->click();
    table.SetText(1, GroupTable::Name, "Насосы");
    table.SetText(1, GroupTable::Count, "3");
    table.SetText(1, GroupTable::Mc, "0,6");
    table.SetText(1, GroupTable::TripBelow, "0,6");
    table.SetText(1, GroupTable::TripAfter, "20");
    dialogs->file = Q(folder.file("condensate-pump.toml"));
    table.setCurrentCell(1, GroupTable::Name);
    g.TableButton(GroupWindow::FileForRow)->click();
    EXPECT_EQ(table.Text(1, GroupTable::Params), "condensate-pump.toml");

    g.RunButton()->click();
    g.Foreground().Wait();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    ASSERT_TRUE(g.Outcome());
    const GroupOutcome &o = *g.Outcome();
    const auto &bus = json["bus"];
    ExpectSame(Or(o.UminAfterReclosing), JsonNumber(bus["U_min_after_reclosing"]), "U min");
    ExpectSame(Or(o.UresidualAtReclosing), JsonNumber(bus["U_residual_at_reclosing"]), "residual");
    ExpectSame(Or(o.phaseAtReclosingDeg), JsonNumber(bus["phase_at_reclosing_deg"]), "phase");
    ExpectSame(Or(o.vHzResultant), JsonNumber(bus["v_hz_resultant"]), "V/Hz");
    ExpectSame(Or(o.residualDecayTime), JsonNumber(bus["residual_decay_time"]), "decay");
    EXPECT_EQ(o.allRecovered, json["all_recovered"].get<bool>());
    ASSERT_EQ(o.members.size(), json["groups"].size());
    for (std::size_t k = 0; k < o.members.size(); ++k) {
        const GroupMemberOutcome &m = o.members[k];
        const auto &c = json["groups"][k];
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.name, c["name"].get<std::string>());
        EXPECT_EQ(m.count, c["count"].get<int>());
        ExpectSame(m.speedBefore, JsonNumber(c["speed_before"]), "speed before");
        ExpectSame(m.minSpeed, JsonNumber(c["min_speed"]), "min speed");
        EXPECT_EQ(m.recovered, c["recovered"].get<bool>());
        ExpectSame(Or(m.recoveryTime), JsonNumber(c["recovery_time"]), "recovery");
        ExpectSame(Or(m.tripTime), JsonNumber(c["trip_time"]), "trip");
    }
    // The report's table names the groups in the table's order, and reclosing is judged.
    const ResultTable *groups = g.Report().tables.front();
    EXPECT_EQ(groups->item(1, 0)->text(), "Насосы");
    EXPECT_EQ(groups->item(1, 1)->text(), "3");
    EXPECT_TRUE(g.Reclosing()->text().startsWith("Повторное включение"))
        << g.Reclosing()->text().toStdString();
    // One report, worded once: the window shows, line for line, the one the command line prints
    // for the same file, its reclosing verdict included.
    const Result said = RunCli(folder, {"group", "g.toml"}, "LANG=ru_RU.UTF-8");
    ASSERT_EQ(said.status, 0) << said.err;
    EXPECT_EQ(g.Report().LineTexts(), ReportLinesOf(said.out));
    // The charts: each group's speed, torque and current, the bus with its 0,25 level and its
    // angle to the supply, in physical units too (both motors have their catalogue lines).
    const ChartPanels &panels = g.Chart()->Panels();
    ASSERT_EQ(panels.panels.size(), 5u);
    EXPECT_EQ(panels.panels[4].quantity, ChartQuantity::Angle);
    EXPECT_EQ(panels.panels[0].curves.size(), 2u);
    ASSERT_EQ(panels.panels[3].curves.size(), 2u);
    EXPECT_EQ(panels.panels[3].curves[1].value.back(), 0.25);
    EXPECT_TRUE(panels.PhysicalKnown());
}

// Catches a save that loses or alters what the window holds, or names the motors' files from the
// wrong folder: the shipped auxiliary bus opened, one override typed and one group taken from
// the main window, saved into another folder (the extension added), reads back through the
// command line's reader as the same group, and opens again into the same window contents.
TEST_F(GroupWindowTest, AGroupFileOpensAndSavesBackAsTheSameGroup) {
    const std::string shipped = Examples + "/groups/aux-bus-6kv.toml";
    GroupWindow &g = Group();
    dialogs->file = Q(shipped);
    g.OpenAction()->trigger();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    EXPECT_TRUE(g.windowTitle().endsWith("aux-bus-6kv.toml"));
    GroupTable &table = *g.Table();
    ASSERT_EQ(table.rowCount(), 5);
    EXPECT_EQ(table.Text(3, GroupTable::TripBelow), "0,7");
    table.SetText(0, GroupTable::Mc, "0,7");
    table.setCurrentCell(4, GroupTable::Name);
    g.TableButton(GroupWindow::DuplicateRow)->click();
    g.TableButton(GroupWindow::MainWindowForRow)->click();
    table.SetText(5, GroupTable::S, "250");

    std::filesystem::create_directory(folder.file("saved"));
    dialogs->file = Q(folder.file("saved/копия"));
    g.SaveAsAction()->trigger();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    const std::string saved = folder.file("saved/копия.toml");
    const GroupFile held = g.Group();
    EXPECT_EQ(ReadBytes(saved), GroupFileText(held));

    auto original = std::get<GroupFile>(LoadGroupFile(shipped));
    auto reread = LoadGroupFile(saved);
    ASSERT_TRUE(std::holds_alternative<GroupFile>(reread)) << std::get<std::string>(reread);
    const GroupFile &back = std::get<GroupFile>(reread);
    ASSERT_EQ(back.motors.size(), 6u);
    FindInputField("Mc")->Text(original.motors[0].motor.input) = "0,7";
    original.motors.push_back(original.motors[4]);
    original.motors[5].motor.input = window.Form().State().input;
    original.motors[5].S = "250";
    original.motors[5].name += " (2)"; // a copy's name is numbered: the names differ
    EXPECT_EQ(ParameterKeysText(back.bus.run), ParameterKeysText(original.bus.run));
    EXPECT_EQ(back.bus.Sk + back.bus.XR + back.bus.E, original.bus.Sk + original.bus.XR + "1");
    for (std::size_t k = 0; k < back.motors.size(); ++k) {
        SCOPED_TRACE(k);
        const GroupFileMotor &b = back.motors[k], &o = original.motors[k];
        EXPECT_EQ(ParameterKeysText(b.motor.input), ParameterKeysText(o.motor.input));
        EXPECT_EQ(b.name + "|" + b.count + "|" + b.S + "|" + b.tripBelow + "|" + b.tripAfter,
                  o.name + "|" + o.count + "|" + o.S + "|" + o.tripBelow + "|" + o.tripAfter);
    }
    // A motor's file is named from the new folder; the main window's motor is written inline.
    const std::string &named = back.motors[1].params;
    EXPECT_TRUE(std::filesystem::path(named).is_relative()) << named;
    EXPECT_TRUE(std::filesystem::equivalent(ParamsPathFrom(saved, named),
                                            Examples + "/groups/draft-fan.toml"))
        << named;
    EXPECT_TRUE(back.motors[5].params.empty());

    dialogs->file = Q(saved);
    g.OpenAction()->trigger();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    EXPECT_EQ(GroupFileText(g.Group()), GroupFileText(held));
    EXPECT_EQ(g.Table()->Text(0, GroupTable::Mc), "0,7");
}

// Catches a group's start, restart, feeder or device that the window drops: the shipped
// section starting its feed pump through a reactor shows them in their own columns, saves back
// as the same group, and the time switch writes the times in seconds and back.
TEST_F(GroupWindowTest, AStartsTimesAndDeviceHaveTheirColumns) {
    GroupWindow &g = Group();
    dialogs->file = Q(Examples + "/groups/feed-pump-start.toml");
    g.OpenAction()->trigger();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    GroupTable &table = *g.Table();
    EXPECT_EQ(table.Text(0, GroupTable::StartAt), "30");
    EXPECT_EQ(table.Text(0, GroupTable::Device), "reactor");
    EXPECT_EQ(table.Text(0, GroupTable::DeviceX), "8%");
    EXPECT_EQ(table.Text(0, GroupTable::DeviceBypassAt), "1500");
    const std::string before = GroupFileText(g.Group());
    EXPECT_NE(before.find("restart_after = \"150\""), std::string::npos) << before;

    g.TimeChoice()->setCurrentIndex(1); // seconds at the bus's 50 Hz: 30 rad is 0,0955 s
    EXPECT_TRUE(table.Text(0, GroupTable::StartAt).startsWith("0,0954"))
        << table.Text(0, GroupTable::StartAt).toStdString();
    EXPECT_TRUE(table.horizontalHeaderItem(GroupTable::StartAt)->text().endsWith(", с"));
    g.TimeChoice()->setCurrentIndex(0);
    EXPECT_NEAR(table.Text(0, GroupTable::StartAt).replace(',', '.').toDouble(), 30, 1e-4);
    EXPECT_EQ(table.Text(0, GroupTable::Device), "reactor");
}

// Catches a bad entry that fails silently or with a message that does not say where: each
// names the group and the field, and nothing runs.
TEST_F(GroupWindowTest, ABadEntryIsToldWithItsGroupAndField) {
    struct Case {
        GroupTable::Column column;
        const char *text;
        const char *field;
    };
    const Case cases[] = {
        {GroupTable::Count, "-1", "count"},
        {GroupTable::Mc, "абв", "момент сопротивления"},
        {GroupTable::S, "0", "S"},
        {GroupTable::TripBelow, "x", "trip_below"},
    };
    GroupWindow &g = Group();
    Type(g, {{"Un", "380"}, {"N", "20"}, {"T1", "20"}, {"T2", "40"}, {"Tmax", "60"}});
    g.StartChoice()->setCurrentIndex(1);
    GroupTable &table = *g.Table();
    table.SetText(0, GroupTable::Name, "Насосы");
    table.SetText(0, GroupTable::S, "100");
    table.SetText(0, GroupTable::TripAfter, "10");
    table.SetText(0, GroupTable::TripBelow, "0,5");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        const QString good = table.Text(0, c.column);
        table.SetText(0, c.column, c.text);
        boxes.clear();
        g.RunButton()->click();
        g.Foreground().Wait();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.contains("«Насосы»")) << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains(c.field)) << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains(c.text)) << boxes[0].text.toStdString();
        EXPECT_FALSE(g.Outcome());
        table.SetText(0, c.column, good);
    }
    boxes.clear();
    g.RunButton()->click();
    g.Foreground().Wait();
    EXPECT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    EXPECT_TRUE(g.Outcome());
}

// Catches two groups of one name run from the window (a sweep of the saved file could vary only
// the first): refused naming the name, nothing run.
TEST_F(GroupWindowTest, TwoGroupsOfOneNameAreRefused) {
    GroupWindow &g = Group();
    Type(g, {{"Un", "380"}, {"N", "20"}, {"T1", "20"}, {"T2", "40"}, {"Tmax", "60"}});
    GroupTable &table = *g.Table();
    g.TableButton(GroupWindow::AddRow)->click();
    for (int row : {0, 1}) {
        table.SetText(row, GroupTable::Name, "Насосы");
        table.SetText(row, GroupTable::S, "100");
    }
    g.RunButton()->click();
    g.Foreground().Wait();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("«Насосы» названа дважды")) << boxes[0].text.toStdString();
    EXPECT_FALSE(g.Outcome());
}

// Catches a window search that is not the command line's: the group's critical outage, the
// first failing one and every probe are the command line's for the same file, the probes are
// listed, and the chart follows the group that limits it.
TEST_F(GroupWindowTest, TheCriticalOutageIsTheCommandLinesSearch) {
    WriteGroup();
    const Result cli = RunCli(folder, {"group", "g.toml", "self-start", "--within=300",
                                       "--max-outage=1000", "--json=s.json", "--quiet"});
    ASSERT_EQ(cli.status, 0) << cli.err;
    const auto json = nlohmann::json::parse(ReadBytes(folder.file("s.json")));

    GroupWindow &g = Group();
    ASSERT_TRUE(g.OpenGroup(Q(folder.file("g.toml"))));
    dialogs->onExec = [](QDialog &dialog) {
        auto &settings = dynamic_cast<SelfStartDialog &>(dialog);
        settings.WithinField()->setText("300");
        settings.MaxOutageField()->setText("1000");
        return true;
    };
    g.OutageButton()->click();
    g.Foreground().Wait();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    ASSERT_NE(g.OutageShown(), nullptr);
    const SelfStart &search = g.OutageShown()->Result().result.search;
    ExpectSame(Or(search.critical_outage), JsonNumber(json["critical_outage"]), "critical");
    ExpectSame(Or(search.first_failing_outage), JsonNumber(json["first_failing_outage"]),
               "failing");
    ASSERT_EQ(search.finding, SelfStartFinding::Bracketed);
    ASSERT_EQ(search.probes.size(), json["probes"].size());
    for (std::size_t k = 0; k < search.probes.size(); ++k) {
        SCOPED_TRACE(k);
        ExpectSame(search.probes[k].outage, JsonNumber(json["probes"][k]["outage"]), "outage");
        EXPECT_EQ(search.probes[k].recovered, json["probes"][k]["recovered"].get<bool>());
    }
    EXPECT_EQ(g.OutageShown()->Probes()->rowCount(), int(search.probes.size()));
    ASSERT_TRUE(g.OutageShown()->Result().limiting);
    const char *names[] = {"«Вентилятор»", "«Насосы»"};
    const std::size_t limiting = *g.OutageShown()->Result().limiting;
    ASSERT_LT(limiting, 2u);
    const QList<QAbstractSeries *> curves = g.OutageShown()->Chart()->series();
    ASSERT_FALSE(curves.empty());
    EXPECT_TRUE(curves.front()->name().startsWith(names[limiting]))
        << curves.front()->name().toStdString();
}

// Catches a typed text that lands in another cell while the table is driven by keyboard: keys
// typed on after "Добавить" or "Дублировать" land in the column they were typed in before (not
// in the new row's name), the only cell shown selected; and after rows are added, duplicated
// and removed, each typed column of each row is reached with the arrow keys from the table's
// first cell, typed into and left with Tab or Return, and every cell then holds what was typed
// into it.
TEST_F(GroupWindowTest, TypingIntoEveryColumnLandsInItsCellAfterRowsMove) {
    GroupWindow &g = Group();
    g.show();
    QApplication::setActiveWindow(&g);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    GroupTable &table = *g.Table();
    g.LoadBaseChoice()->setCurrentIndex(1); // the load's per-unit columns shown
    // The arrow keys go through the shown columns in their shown order.
    const auto rightPresses = [&](int column) {
        int presses = 0;
        for (int c = 0; c < table.columnCount(); ++c)
            presses +=
                !table.isColumnHidden(c) && table.horizontalHeader()->visualIndex(c) <
                                                table.horizontalHeader()->visualIndex(column);
        return presses;
    };
    const std::vector<GroupTable::Column> typed = {
        GroupTable::Name, GroupTable::Count,     GroupTable::S,        GroupTable::Mc,
        GroupTable::M0,   GroupTable::TripBelow, GroupTable::TripAfter};
    const auto press = [&](Qt::Key key) {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &table, key);
    };
    const auto typeAll = [&](int row, const QString &tag) {
        for (std::size_t k = 0; k < typed.size(); ++k) {
            table.setFocus();
            QTest::keyClick(&table, Qt::Key_Home, Qt::ControlModifier);
            for (int r = 0; r < row; ++r)
                press(Qt::Key_Down);
            for (int c = 0; c < rightPresses(typed[k]); ++c)
                press(Qt::Key_Right);
            const QString text = tag + QString::number(k);
            for (const QChar ch : text)
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            press(k % 2 ? Qt::Key_Tab : Qt::Key_Return);
            QCoreApplication::processEvents();
        }
    };
    // What each row should hold: its typed cells by column.
    std::vector<std::map<int, QString>> expected;
    const auto remember = [&](int row, const QString &tag) {
        for (std::size_t k = 0; k < typed.size(); ++k)
            expected[std::size_t(row)][typed[k]] = tag + QString::number(k);
    };
    const auto check = [&](const char *step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(table.rowCount(), int(expected.size()));
        for (int row = 0; row < table.rowCount(); ++row)
            for (GroupTable::Column column : typed)
                EXPECT_EQ(table.Text(row, column).toStdString(),
                          expected[std::size_t(row)][column].toStdString())
                    << "row " << row << ", column " << column;
    };
    expected.resize(1);
    typeAll(0, "a");
    remember(0, "a");
    check("first row");

    // Typing on after a row is added or duplicated goes to the column the keys were in: the
    // count typed after "Добавить" is the new group's count, not its name.
    const auto typeOn = [&](const QString &text) {
        table.setFocus();
        for (const QChar ch : text)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        press(Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    table.setCurrentCell(0, GroupTable::Count);
    g.TableButton(GroupWindow::AddRow)->click();
    EXPECT_EQ(table.selectedItems(), QList<QTableWidgetItem *>{table.item(1, GroupTable::Count)});
    typeOn("7");
    expected.emplace_back();
    expected[1][GroupTable::Name] = "Группа 2";
    expected[1][GroupTable::Count] = "7";
    check("typed on after adding");
    typeAll(1, "b");
    remember(1, "b");
    check("added");

    table.setCurrentCell(0, GroupTable::Count);
    g.TableButton(GroupWindow::DuplicateRow)->click();
    typeOn("9");
    expected.insert(expected.begin() + 1, expected[0]);
    expected[1][GroupTable::Name] = "a0 (2)";
    expected[1][GroupTable::Count] = "9";
    check("duplicated");
    typeAll(1, "c");
    remember(1, "c");
    check("typed into the copy");

    table.setCurrentCell(0, GroupTable::Name);
    g.TableButton(GroupWindow::RemoveRow)->click();
    expected.erase(expected.begin());
    typeAll(0, "d");
    remember(0, "d");
    typeAll(1, "e");
    remember(1, "e");
    check("removed");
}

// Catches a group file beyond what a run can take filling the window's table: it is refused
// before the table changes, naming the file and the limit.
TEST_F(GroupWindowTest, AGroupFileOfTooManyGroupsIsRefusedBeforeTheTableFills) {
    std::string text = "[bus]\nUn = \"380\"\n";
    for (int k = 0; k < 501; ++k)
        text += "[[motor]]\nname = \"М" + std::to_string(k) + "\"\nS = \"10\"\n";
    WriteBytes(folder.file("много.toml"), text);
    GroupWindow &g = Group();
    EXPECT_FALSE(g.OpenGroup(Q(folder.file("много.toml"))));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("много.toml") && boxes[0].text.contains("500"))
        << boxes[0].text.toStdString();
    EXPECT_EQ(g.Table()->rowCount(), 1);
}

// Catches a group run at a step nobody checked: the shipped 6 kV section run at N = 6 gets the
// command line's step check under its table, in the main window's words (too coarse, the N to
// use), and the button beside it takes that N into the field; a run at that N is sufficient.
TEST_F(GroupWindowTest, TheStepVerdictOffersTheRecommendedN) {
    const Result cli =
        RunCli(folder, {"check-step", "--group=" + Examples + "/groups/aux-bus-6kv.toml", "--N=6",
                        "--json=-", "--quiet"});
    ASSERT_EQ(cli.status, 0) << cli.err;
    const int recommended = nlohmann::json::parse(cli.out)["recommended_N"].get<int>();

    GroupWindow &g = Group();
    ASSERT_TRUE(g.OpenGroup(Q(Examples + "/groups/aux-bus-6kv.toml")));
    EXPECT_EQ(g.Field("N")->text(), "40");
    g.Field("N")->setText("6");
    g.RunButton()->click();
    g.Foreground().Wait();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    g.Verdict().Wait();
    ASSERT_TRUE(g.Verdict().Check());
    EXPECT_FALSE(g.Verdict().Check()->sufficient);
    EXPECT_EQ(g.Verdict().Check()->recommendedN, recommended);
    const QString line = g.VerdictLine()->text();
    EXPECT_TRUE(line.startsWith("Шаг слишком велик"));
    EXPECT_TRUE(line.endsWith("рекомендуется N = " + QString::number(recommended)))
        << line.toStdString();
    ASSERT_TRUE(g.TakeNButton()->isVisibleTo(&g));
    g.TakeNButton()->click();
    EXPECT_EQ(g.Field("N")->text(), QString::number(recommended));

    g.RunButton()->click();
    g.Foreground().Wait();
    g.Verdict().Wait();
    ASSERT_TRUE(g.Verdict().Check());
    EXPECT_TRUE(g.Verdict().Check()->sufficient);
    EXPECT_EQ(g.VerdictLine()->text(), "Шаг достаточен");
    EXPECT_FALSE(g.TakeNButton()->isVisibleTo(&g));
}

// The axes' words of a panel that the chart cut short: its value labels and title left of the
// plot, its time labels and title under it (the legend above may shorten long names).
QStringList CutAxisWords(QChartView *view) {
    const QChart *chart = view->chart();
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    QStringList cut;
    for (QGraphicsItem *item : view->scene()->items()) {
        const auto *text = dynamic_cast<QGraphicsTextItem *>(item);
        if (!text || !text->isVisible() || text->toPlainText().isEmpty())
            continue;
        const QRectF at = text->sceneBoundingRect();
        const bool axis = at.right() <= plot.left() + 1 || at.top() >= plot.bottom() - 1;
        const QString words = text->toPlainText();
        if (axis && (words.contains("...") || words.contains(QChar(0x2026))))
            cut.append(words);
    }
    return cut;
}

// Catches axes without the room their labels need: the shipped section's run in the window as
// a 1600 × 1000 screen lays it out (1500 × 900, the chart 9/20 of it) shows every panel's tick
// labels whole, in per unit and in physical units.
TEST_F(GroupWindowTest, EveryPanelsTickLabelsShowWhole) {
    GroupWindow &g = Group();
    ASSERT_TRUE(g.OpenGroup(Q(Examples + "/groups/aux-bus-6kv.toml")));
    g.resize(1500, 900);
    for (QSplitter *splitter : g.findChildren<QSplitter *>())
        if (splitter->orientation() == Qt::Horizontal)
            splitter->setSizes({825, 675});
    g.show();
    g.RunButton()->click();
    g.Foreground().Wait();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    StackedChart &chart = *g.Chart();
    for (const bool physical : {false, true}) {
        SCOPED_TRACE(physical ? "physical" : "per unit");
        chart.SetPhysical(physical);
        // The panels lay out, then their axes follow the size they got.
        for (int pass = 0; pass < 3; ++pass)
            QApplication::processEvents();
        ASSERT_EQ(chart.PanelCount(), 5);
        for (int p = 0; p < chart.PanelCount(); ++p)
            EXPECT_TRUE(CutAxisWords(chart.View(p)).isEmpty())
                << "panel " << p << ": " << CutAxisWords(chart.View(p)).join(" | ").toStdString();
    }
    g.Verdict().Wait();
}

} // namespace

namespace {

// Catches a window that drops the transfer or the reserve, or a chart without the closing: the
// shipped section with its reserve opens in its mode; run, its angle panel holds the fast
// window and the reserve's closing (a step at the transfer's closing time); another mode chosen
// is saved with the [reserve] the window has no fields for.
TEST_F(GroupWindowTest, TheTransferIsChosenRunMarkedAndSaved) {
    GroupWindow &g = Group();
    dialogs->file = Q(Examples + "/groups/aux-bus-6kv-reserve.toml");
    g.OpenAction()->trigger();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    EXPECT_EQ(g.TransferChoice()->currentIndex(), 3); // in_phase
    Type(g, {{"Tmax", "400"}});
    g.RunButton()->click();
    g.Foreground().Wait();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    ASSERT_TRUE(g.Outcome() && g.Outcome()->transfer);
    const double closed = g.Outcome()->transfer->closeTime;
    const ChartPanels &panels = g.Chart()->Panels();
    const ChartPanel &angle = panels.panels[4];
    ASSERT_EQ(angle.curves.size(), 4u);
    EXPECT_NEAR(angle.curves[1].value.front(), 10, 1e-9); // 30° ± 20°
    EXPECT_NEAR(angle.curves[2].value.front(), 50, 1e-9);
    const ChartCurve &mark = angle.curves[3];
    for (std::size_t i = 0; i < panels.t.size(); ++i)
        ASSERT_EQ(mark.value[i], panels.t[i] < closed ? -180 : 180) << i;

    g.TransferChoice()->setCurrentIndex(4); // residual
    const GroupFile held = g.Group();
    EXPECT_EQ(held.bus.transfer, "residual");
    EXPECT_TRUE(held.bus.reserve);
    EXPECT_EQ(held.bus.reserveAngle + "|" + held.bus.reserveSk, "30|90");
    EXPECT_NE(GroupFileText(held).find("\n[reserve]\nSk = \"90\"\nXR = \"15\"\nangle = \"30\"\n"),
              std::string::npos);
}

} // namespace
