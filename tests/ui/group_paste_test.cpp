// A section from catalogue lines to its verdict in the group window alone: rows pasted from a
// spreadsheet, times typed in seconds, loads in shares of Mн, against the command line's run and
// search of the same section's group file.
#include "group_window_fixture.h"

#include "../support/cli_runner.h"
#include "analyses/analysis_windows.h"
#include "analyses/self_start_dialog.h"
#include "group/group_outage_window.h"
#include "group/group_table.h"
#include "group/group_window.h"
#include "main_window/main_window.h"
#include "results_chart/stacked_chart.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

// The five kinds of the section as a spreadsheet copies them: tab-separated, decimal commas,
// no header, in the table's column order (name, count, Pн, n, η, cos φ, Iп/Iн, Mп/Mн, Mmax/Mн,
// J, Jмех, load, Mc and M0 in shares of Mн, the protection's level and delay).
const char *const SectionRows =
    "Питательный насос\t1\t4000\t2985\t0,975\t0,90\t5,5\t0,9\t2,3\t60\t40\tнасос\t0,85\t0,1\r\n"
    "Дымососы\t2\t1600\t745\t0,955\t0,84\t5,8\t1,0\t2,2\t350\t4000\tвентилятор\t0,8\r\n"
    "Дутьевые вентиляторы\t2\t800\t990\t0,95\t0,86\t6,0\t1,1\t2,4\t60\t600\tвентилятор\t0,8\r\n"
    "Циркуляционные насосы\t2\t1250\t496\t0,95\t0,82\t5,2\t0,9\t2,0\t300\t200\tнасос\t0,9\r\n"
    "Мельницы\t3\t630\t740\t0,945\t0,83\t5,5\t1,6\t2,2\t80\t1500\tпостоянная\t0,8\t\t0,7\t0,5\r\n";

class GroupPasteTest : public GroupWindowFixture {
protected:
    void Paste(GroupWindow &g, const QString &rows) {
        QApplication::clipboard()->setText(rows);
        g.Table()->setFocus();
        QTest::keyClick(g.Table(), Qt::Key_V, Qt::ControlModifier);
    }
};

} // namespace

// Catches a pasted section that is not the file's section: the five lines pasted into a new
// window, the bus and the open transfer typed with times in seconds, give the command line's
// verdict for the section's group file (each group's recovery and trip, every group recovered)
// and its critical outage, probe for probe.
TEST_F(GroupPasteTest, FivePastedLinesGiveTheCommandLinesVerdictAndCriticalOutage) {
    const std::string file = std::string(MOTORSTART_SOURCE_EXAMPLES) +
                             "/groups/section-6kv-catalogue.toml";
    const Result run = RunCli(folder, {"group", file, "--json=run.json", "--quiet"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Result search = RunCli(folder, {"group", file, "self-start", "--within=942",
                                          "--max-outage=1000", "--json=s.json", "--quiet"});
    ASSERT_EQ(search.status, 0) << search.err;
    const auto ran = nlohmann::json::parse(ReadBytes(folder.file("run.json")));
    const auto searched = nlohmann::json::parse(ReadBytes(folder.file("s.json")));

    GroupWindow &g = Group();
    g.TimeChoice()->setCurrentIndex(1);
    g.Field("Un")->setText("6000");
    g.Field("f")->setText("50");
    g.SourceChoice()->setCurrentIndex(1);
    g.Field("Sk")->setText("200");
    g.Field("XR")->setText("20");
    g.KindChoice()->setCurrentIndex(1);
    g.Field("N")->setText("40");
    g.Field("T1")->setText("0,2");
    g.Field("T2")->setText("1,2");
    g.Field("Tmax")->setText("5");
    Paste(g, QString::fromUtf8(SectionRows));
    EXPECT_EQ(g.PasteLine()->text().toStdString(), "Вставлено строк: 5.");
    ASSERT_EQ(g.Table()->rowCount(), 5);
    for (int row = 0; row < 5; ++row)
        EXPECT_TRUE(g.Table()->IsCatalogueRow(row)) << row;

    g.RunButton()->click();
    g.Foreground().Wait();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    ASSERT_TRUE(g.Outcome());
    const GroupOutcome &o = *g.Outcome();
    ASSERT_EQ(o.members.size(), ran["groups"].size());
    for (std::size_t k = 0; k < o.members.size(); ++k) {
        const auto &c = ran["groups"][k];
        SCOPED_TRACE(c["name"].get<std::string>());
        EXPECT_EQ(o.members[k].name, c["name"].get<std::string>());
        EXPECT_EQ(o.members[k].recovered, c["recovered"].get<bool>());
        EXPECT_EQ(o.members[k].tripTime.has_value(), !c["trip_time"].is_null());
        EXPECT_EQ(o.members[k].recoveryTime.value_or(NAN) == JsonNumber(c["recovery_time"]),
                  !c["recovery_time"].is_null());
    }
    EXPECT_EQ(o.allRecovered, ran["all_recovered"].get<bool>());
    // The chart's time follows the form's: seconds.
    EXPECT_EQ(g.Chart()->TimeBox()->currentIndex(), 1);
    // The form's times convert with the switch: 0,2 s is 62,83185 rad at 50 Hz, and back.
    g.TimeChoice()->setCurrentIndex(0);
    EXPECT_EQ(g.Field("T1")->text().toStdString(), "62,83185");
    EXPECT_EQ(g.Table()->Text(4, GroupTable::TripAfter).toStdString(), "157,0796");
    EXPECT_EQ(g.Chart()->TimeBox()->currentIndex(), 0);
    g.TimeChoice()->setCurrentIndex(1);
    EXPECT_EQ(g.Field("T1")->text().toStdString(), "0,2 с");
    EXPECT_EQ(g.Table()->Text(4, GroupTable::TripAfter).toStdString(), "0,5 с");

    dialogs->onExec = [](QDialog &dialog) {
        auto &settings = dynamic_cast<SelfStartDialog &>(dialog);
        settings.WithinField()->setText("942");
        settings.MaxOutageField()->setText("1000");
        return true;
    };
    g.OutageButton()->click();
    g.Foreground().Wait();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    ASSERT_NE(g.OutageShown(), nullptr);
    const SelfStart &found = g.OutageShown()->Result().result.search;
    EXPECT_EQ(found.critical_outage.value_or(NAN) == JsonNumber(searched["critical_outage"]),
              !searched["critical_outage"].is_null());
    ASSERT_EQ(found.probes.size(), searched["probes"].size());
    for (std::size_t k = 0; k < found.probes.size(); ++k)
        EXPECT_EQ(found.probes[k].recovered, searched["probes"][k]["recovered"].get<bool>()) << k;
}

// Catches a paste that loses good rows to a bad one, takes a header for a motor or a share of Mн
// for a per-unit torque: a header naming the columns by the catalogue's signs, by key and by the
// table's caption ("Mc, доли Mн" is the share's column, not Mc's), decimal points, and a row with
// a word for a number: every row is kept, the bad one marked with its reason in the row and the
// summary; each catalogue row's fit report opens from the row.
TEST_F(GroupPasteTest, ABadRowIsMarkedAndTheRestAreKept) {
    GroupWindow &g = Group();
    g.Field("Un")->setText("6000");
    Paste(g, "name\tPн, кВт\tn\tη\tcos φ\tIп/Iн\tMп/Mн\tMmax/Mн\tMc, доли Mн\tM0_Mn\n"
             "А\t630\t740\t0.945\t0.83\t5.5\t1.6\t2.2\t0.8\n"
             "Б\t630\t740\tвысокий\t0.83\t5.5\t1.6\t2.2\t0.8\n"
             "В\t800\t990\t0.95\t0.86\t6.0\t1.1\t2.4\t0.8\n");
    GroupTable &table = *g.Table();
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.Text(0, GroupTable::Eta), "0.945");
    EXPECT_EQ(table.Text(0, GroupTable::McShare), "0.8");
    EXPECT_EQ(table.Text(0, GroupTable::Mc), "");
    EXPECT_EQ(table.Text(2, GroupTable::Speed), "990");
    EXPECT_TRUE(table.item(1, GroupTable::Name)->toolTip().contains("высокий"));
    EXPECT_TRUE(table.item(0, GroupTable::Name)->toolTip().isEmpty());
    const std::string summary = g.PasteLine()->text().toStdString();
    EXPECT_NE(summary.find("строка 3"), std::string::npos) << summary;
    EXPECT_NE(summary.find("«η» = «высокий»"), std::string::npos) << summary;

    ASSERT_TRUE(g.ShowFitReport(0)) << (boxes.empty() ? "" : boxes[0].text.toStdString());
    ASSERT_NE(g.FitReportShown(), nullptr);
    EXPECT_TRUE(g.FitReportShown()->windowTitle().contains("«А»"));
    EXPECT_FALSE(g.ShowFitReport(1));
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().text.toStdString().find("«Б»"), std::string::npos);
}
