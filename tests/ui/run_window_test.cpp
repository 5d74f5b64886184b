// РАСЧЕТ and the print button on the real windows: a complete run, its failures, the long run
// that can be stopped, presses dispatched at the event points, ВЫХОД in the middle of a run,
// and printing.
#include "form1_fixture.h"

#include "graph_print.h"
#include "graph_table/graph_window.h"
#include "graph_table/table_window.h"
#include "inputs/window_captions.h"
#include "run/messages.h"

#include "../support/file_printer.h"
#include "../support/poppler.h"
#include "../support/test_printer.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

namespace {

// Rows of a results file: the lines that start with a time in "#0.0000".
int RowsInFile(const std::string &bytes) {
    const QRegularExpression row(R"(^-?\d+[.,]\d{4}   )");
    int rows = 0;
    for (const QString &line : QString::fromLatin1(bytes.data(), bytes.size()).split("\r\n"))
        rows += row.match(line).hasMatch();
    return rows;
}

// The table's lines, the last one ended like every other.
QStringList TableLines(const Form1 &form) {
    QStringList lines = form.TableWindow()->Text1->Text().split("\r\n");
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

constexpr int HeaderLines = 19;

// A landscape page: its media box wider than high.
bool HasOneLandscapePage(const std::string &pdf) {
    const QRegularExpression box(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])");
    const auto matches = box.globalMatch(QString::fromLatin1(pdf.data(), pdf.size()));
    int pages = 0;
    bool landscape = true;
    for (auto it = matches; it.hasNext();) {
        const auto m = it.next();
        ++pages;
        landscape = landscape && m.captured(1).toDouble() > m.captured(2).toDouble();
    }
    return pages == 1 && landscape;
}

// Catches a nameplate check that runs on, changes state, or shows the wrong box.
TEST_F(Form1Test, EmptyRatedVoltageStopsTheRunWithTheNameplateMessage) {
    Controls(form).Text4->setPlainText("старый отчет");
    Controls(form).Text1[16]->clear();
    Controls(form).Command1->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, Q(captions::ProgramTitle));
    EXPECT_EQ(boxes[0].text, Q(messages::NameplateEmpty));
    EXPECT_TRUE(Controls(form).Text4->toPlainText().isEmpty());
    EXPECT_EQ(form.State().params.r, 0);
    EXPECT_EQ(form.windowTitle(), Q(captions::ProgramTitle));
    EXPECT_FALSE(Controls(form).Command3->isEnabled());
    EXPECT_EQ(form.GraphWindow(), nullptr);
    EXPECT_EQ(form.TableWindow(), nullptr); // no table window built only to be cleared
    EXPECT_FALSE(std::filesystem::exists(ResultsFile()));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(endRequests, 0);
}

// Catches a nameplate check that trims blanks, or a header that loses the blank.
TEST_F(Form1Test, ANameplateOfOneBlankPassesAndReachesTheHeader) {
    Controls(form).Text1[15]->setText(" ");
    Controls(form).Command1->click();
    EXPECT_TRUE(boxes.empty());
    const QStringList lines = TableLines(form);
    ASSERT_GT(lines.size(), 4);
    EXPECT_EQ(lines[3], "Pн= КВт");
}

// Catches any step of the run left out or out of place on the windows.
TEST_F(Form1Test, ADefaultRunFillsEveryWindowAndTheFile) {
    bool dialogDuringRun = true;
    QTimer::singleShot(0, &form,
                       [&] { dialogDuringRun = QApplication::activeModalWidget() != nullptr; });
    form.show();
    QTest::mouseClick(Controls(form).Command1, Qt::LeftButton);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(dialogDuringRun) << "a short run shows no progress dialog";

    const QString timing = Controls(form).Text4->toPlainText();
    const QRegularExpression report(
        R"(^расчет занял: [-0-9.,E+]+ сек\.\n  графика:[-0-9.,E+]+ сек\.\n)"
        R"(  таблицы:[-0-9.,E+]+ сек\.\nвсего затрачено:[-0-9.,E+]+ сек\.$)");
    EXPECT_TRUE(report.match(timing).hasMatch()) << timing.toStdString();
    EXPECT_EQ(form.windowTitle(), Q(captions::CaptionDone));
    EXPECT_TRUE(Controls(form).Command3->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    ASSERT_NE(form.GraphWindow(), nullptr);
    ASSERT_NE(form.TableWindow(), nullptr);
    EXPECT_TRUE(form.GraphWindow()->isVisible());
    EXPECT_TRUE(form.TableWindow()->isVisible());
    EXPECT_EQ(form.GraphWindow()->parent(), nullptr);
    EXPECT_EQ(form.TableWindow()->parent(), nullptr);
    EXPECT_GT(form.Graph().Lines().size(), 4u * 381);

    EXPECT_EQ(RowsInFile(ReadBytes(ResultsFile())), 382);
    const QStringList table = TableLines(form);
    EXPECT_EQ(table.size(), HeaderLines + 38);
    EXPECT_TRUE(table[0].startsWith(QString(21, ' ')));
}

// Catches a results file written anywhere but next to the executable.
TEST(Form1RealFolder, TheResultsFileGoesNextToTheExecutable) {
    const std::string folder = QCoreApplication::applicationDirPath().toStdString();
    const std::string file = folder + "/AD-REZ1.DAT";
    std::filesystem::remove(file);
    {
        Form1 form(folder);
        std::vector<RecordedBox> boxes;
        form.SetMessageBoxes(std::make_unique<RecordingBoxes>(boxes));
        form.Command1_Click();
        EXPECT_TRUE(boxes.empty());
    }
    EXPECT_EQ(RowsInFile(ReadBytes(file)), 382);
    std::filesystem::remove(file);
}

// Catches windows of an earlier run left open beside the new ones.
TEST_F(Form1Test, ASecondRunReplacesTheGraphAndTableWindows) {
    form.Command1_Click();
    const QPointer<Form2> firstGraph = form.GraphWindow();
    const QPointer<Form3> firstTable = form.TableWindow();
    ASSERT_TRUE(firstGraph && firstTable);
    form.Command1_Click();
    EXPECT_TRUE(firstGraph.isNull());
    EXPECT_TRUE(firstTable.isNull());
    EXPECT_TRUE(form.GraphWindow()->isVisible());
    EXPECT_TRUE(form.TableWindow()->isVisible());
    EXPECT_EQ(TableLines(form).size(), HeaderLines + 38);
}

// Catches a failed run that leaves the hourglass, the waiting caption, or changed inputs, or
// that ends the program.
TEST_F(Form1Test, AFailedRunSaysWhyAndTheProgramGoesOn) {
    struct Case {
        const char *name;
        int field; // Text1 index typed wrong, or -1 for the results folder
        QString text;
        QString expectedInMessage;
    };
    const std::string unwritable = folder.file("обычный файл") + "/папка";
    WriteBytes(folder.file("обычный файл"), "not a folder");
    const std::array<Case, 4> cases = {{
        {"a field that is not a number", 0, "0,0З5", Q(captions::Label1[2])},
        {"a division by zero in the coefficients", 4, "0", ""},
        {"an inertia constant of 0", 5, "0", "Hj = «0»"},
        {"a results folder that cannot hold a file", -1, "", Q(unwritable)},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Form1 fresh(folder.path());
        std::vector<RecordedBox> seen;
        int ends = 0;
        fresh.SetMessageBoxes(std::make_unique<RecordingBoxes>(seen));
        fresh.SetProgramEnd([&ends] { ++ends; });
        if (c.field >= 0) {
            Controls(fresh).Text1[c.field]->setText(c.text);
            Controls(fresh).Text1[1]->setText(c.field == 4 ? "0"
                                                           : "0,071"); // Xs = Xm = 0: Delta = 0
            Controls(fresh).Text1[3]->setText(c.field == 4 ? "0" : "0,12");
        } else {
            fresh.State().resultsFolder = unwritable;
        }
        const std::array<std::string, 19> typed = fresh.State().input.Text1;
        fresh.Command1_Click();

        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].title, Q(captions::ProgramTitle));
        EXPECT_TRUE(seen[0].text.contains(c.expectedInMessage)) << seen[0].text.toStdString();
        if (c.field == 0) {
            EXPECT_TRUE(seen[0].text.contains(c.text));
        }
        EXPECT_EQ(fresh.windowTitle(), Q(captions::ProgramTitle));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(Controls(fresh).Command3->isEnabled());
        EXPECT_EQ(fresh.State().input.Text1, typed);
        for (int i = 0; i < 19; ++i)
            EXPECT_EQ(Controls(fresh).Text1[i]->text().toStdString(), typed[i]);
        EXPECT_EQ(ends, 0);

        // Put right, the next press runs.
        fresh.State().resultsFolder = folder.path();
        Controls(fresh).Text1[0]->setText("0,035");
        Controls(fresh).Text1[1]->setText("0,071");
        Controls(fresh).Text1[3]->setText("0,12");
        Controls(fresh).Text1[4]->setText("2");
        Controls(fresh).Text1[5]->setText("157");
        fresh.Command1_Click();
        EXPECT_EQ(seen.size(), 1u);
        EXPECT_EQ(fresh.windowTitle(), Q(captions::CaptionDone));
    }
}

// Catches an overflow in the motor equations that ends the program (losing every input), leaves
// the wait pointer or the waiting caption, or empties the previous results: it is reported
// with its designed message, and the program goes on like after any failed run.
TEST_F(Form1Test, AnOverflowInTheMotorEquationsKeepsTheProgramAndTheInputs) {
    form.Command1_Click();
    const std::string previous = ReadBytes(ResultsFile());
    Controls(form).Text1[5]->setText("1E-30"); // Hj: the speed leaps out of range at the first step
    Controls(form).Text2->setText("1");
    const std::array<std::string, 19> typed = form.State().input.Text1;
    form.Command1_Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, Q(captions::ProgramTitle));
    EXPECT_EQ(boxes[0].text, Q(messages::StepTooLarge));
    EXPECT_EQ(endRequests, 0);
    EXPECT_EQ(form.windowTitle(), Q(captions::CaptionDone)); // the caption before this run
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(form.State().input.Text1, typed);
    EXPECT_EQ(Controls(form).Text1[5]->text(), "1E-30");
    EXPECT_EQ(Controls(form).Text2->text(), "1");
    EXPECT_EQ(ReadBytes(ResultsFile()), previous);

    // Put right, the next press runs.
    Controls(form).Text1[5]->setText("157");
    Controls(form).Text2->setText("6");
    form.Command1_Click();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(form.windowTitle(), Q(captions::CaptionDone));
}

// Catches an end of the program in the middle of a run that leaves the run's temporary results
// file behind (the process ends at once, without the run's own clean-up).
TEST_F(Form1Test, AnExitDuringARunLeavesNoTemporaryBehind) {
    bool ended = false;
    std::vector<std::string> namesAtTheEnd;
    form.SetProgramEnd([&] {
        ended = true;
        for (const auto &entry : std::filesystem::directory_iterator(folder.path()))
            namesAtTheEnd.push_back(entry.path().filename().string());
    });
    form.show();
    QTimer::singleShot(0, &form,
                       [&] { QTest::mouseClick(Controls(form).Command2, Qt::LeftButton); });
    form.Command1_Click();
    EXPECT_TRUE(ended);
    EXPECT_EQ(namesAtTheEnd, std::vector<std::string>{});
}

// Catches a long run that freezes the window with no way out, or loses what it had reached.
TEST_F(Form1Test, ALongRunCanBeStoppedAndKeepsTheSamplesReached) {
    Controls(form).Text1[13]->setText("1000000");
    Controls(form).Text2->setText("1000");
    bool cancelled = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &form, [&] {
        auto *dialog = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!dialog || cancelled)
            return;
        EXPECT_EQ(dialog->labelText(), Q(captions::ProgressLabel));
        const auto buttons = dialog->findChildren<QPushButton *>();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->text(), Q(captions::ProgressCancel));
        QTest::mouseClick(buttons[0], Qt::LeftButton);
        cancelled = true;
    });
    poll.start(10);
    form.Command1_Click();
    poll.stop();

    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form.windowTitle(), Q(captions::CaptionStopped));
    EXPECT_TRUE(Controls(form).Command3->isEnabled());
    EXPECT_EQ(Controls(form).Text4->toPlainText().count('\n'), 3);
    // Stopped well before the end; the file holds the samples reached, as far as the series
    // can hold them.
    const double reached = form.State().NextIndex - 1;
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, 1000000 / (2 * 3.141594 / 1000) / 2);
    EXPECT_EQ(RowsInFile(ReadBytes(ResultsFile())), std::min(static_cast<int>(reached), 30000));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Catches a long run's progress dialog still saying "Идет расчет…" beside the message of the
// failure that stopped the run (it would show up while the message box waits).
TEST_F(Form1Test, ALongRunThatFailsClosesItsProgressBeforeSayingWhy) {
    class ProgressCheckingBoxes : public MessageBoxes {
    public:
        explicit ProgressCheckingBoxes(std::vector<bool> &progressShown) : shown_(progressShown) {}
        void Critical(QWidget *, const QString &, const QString &) override {
            QCoreApplication::processEvents(); // as the box's own loop would
            bool shown = false;
            for (QWidget *w : QApplication::allWidgets())
                shown = shown || (qobject_cast<QProgressDialog *>(w) && w->isVisible());
            shown_.push_back(shown);
        }

    private:
        std::vector<bool> &shown_;
    };
    std::vector<bool> progressShown;
    form.SetMessageBoxes(std::make_unique<ProgressCheckingBoxes>(progressShown));
    Controls(form).Text1[13]->setText("1000000");
    Controls(form).Text2->setText("1000");
    WriteBytes(folder.file("обычный файл"), "not a folder");
    form.State().resultsFolder = folder.file("обычный файл") + "/папка";
    form.Command1_Click();
    ASSERT_EQ(progressShown.size(), 1u);
    EXPECT_FALSE(progressShown[0]);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Catches a press of РАСЧЕТ dispatched inside a run starting a nested run whose last row would
// take the header's place in the outer run's file.
TEST_F(Form1Test, RunPressedDuringARunIsIgnored) {
    form.show();
    bool pressedWhileBusy = false;
    QTimer::singleShot(0, &form, [&] {
        pressedWhileBusy = form.Busy();
        QTest::mouseClick(Controls(form).Command1, Qt::LeftButton);
    });
    form.Command1_Click();
    EXPECT_TRUE(pressedWhileBusy);
    const std::string file = ReadBytes(ResultsFile());
    EXPECT_EQ(file.substr(0, 21), std::string(21, ' '));
    EXPECT_EQ(RowsInFile(file), 382);
    EXPECT_EQ(TableLines(form).size(), HeaderLines + 38);
    EXPECT_TRUE(boxes.empty());
}

// Catches a run or a second print started from inside a print.
TEST_F(Form1Test, RunAndPrintPressedDuringAPrintAreIgnored) {
    const std::string pdf = folder.file("page.pdf");
    form.SetPrinterAccess(
        std::make_unique<FilePrinter>(QString("Тестовый"), QString::fromStdString(pdf)));
    form.show();
    form.Command1_Click();
    const QPointer<Form2> graph = form.GraphWindow();
    const QString timing = Controls(form).Text4->toPlainText();
    int pressesWhileBusy = 0;
    QTimer::singleShot(0, &form, [&] {
        pressesWhileBusy += form.Busy();
        QTest::mouseClick(Controls(form).Command1, Qt::LeftButton);
        QTest::mouseClick(Controls(form).Command3, Qt::LeftButton);
    });
    form.Command3_Click();
    EXPECT_EQ(pressesWhileBusy, 1);
    EXPECT_EQ(form.GraphWindow(), graph.data());
    EXPECT_FALSE(graph.isNull());
    EXPECT_EQ(Controls(form).Text4->toPlainText(), timing);
    EXPECT_TRUE(HasOneLandscapePage(ReadBytes(pdf)));
    EXPECT_TRUE(boxes.empty());
}

// Catches a print that needs the graph window open, or leaves it maximised or hidden.
TEST_F(Form1Test, PrintingAfterTheGraphWindowWasClosedPrintsTheRunsGraph) {
    const std::string pdf = folder.file("page.pdf");
    form.SetPrinterAccess(
        std::make_unique<FilePrinter>(QString("Тестовый"), QString::fromStdString(pdf)));
    form.Command1_Click();
    form.GraphWindow()->close();
    const std::size_t lines = form.Graph().Lines().size();
    QTest::mouseClick(Controls(form).Command3, Qt::LeftButton);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(HasOneLandscapePage(ReadBytes(pdf)));
    EXPECT_TRUE(form.GraphWindow()->isVisible());
    EXPECT_FALSE(form.GraphWindow()->windowState() & Qt::WindowMaximized);
    // The kept drawing already holds the run's curves: the print does not draw them again.
    EXPECT_EQ(form.Graph().Lines().size(), lines);
}

// Catches prints that pile the same curves up in the drawing, or lose a curve ticked after
// the run: a print adds the newly ticked curve once (381 segments of the default run), and a
// second print adds nothing.
TEST_F(Form1Test, PrintAddsOnlyTheCurvesTickedSinceTheRun) {
    form.SetPrinterAccess(std::make_unique<FilePrinter>(
        QString("Тестовый"), QString::fromStdString(folder.file("p.pdf"))));
    Controls(form).Check1[1]->setChecked(false);
    form.Command1_Click();
    const std::size_t lines = form.Graph().Lines().size();
    Controls(form).Check1[1]->setChecked(true);
    form.Command3_Click();
    EXPECT_EQ(form.Graph().Lines().size(), lines + 381);
    form.Command3_Click();
    EXPECT_EQ(form.Graph().Lines().size(), lines + 381);
    EXPECT_TRUE(boxes.empty());
}

// Catches a missing printer that fails silently, or a message that does not say why.
TEST_F(Form1Test, PrintingWithoutADefaultPrinterSaysSoAndLosesNothing) {
    form.SetPrinterAccess(std::make_unique<FilePrinter>(std::nullopt, QString()));
    form.Command1_Click();
    form.Command3_Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, Q(captions::ProgramTitle));
    EXPECT_EQ(boxes[0].text, Q(messages::NoDefaultPrinter));
    EXPECT_TRUE(Controls(form).Command3->isEnabled());
    EXPECT_EQ(form.windowTitle(), Q(captions::CaptionDone));
    EXPECT_EQ(endRequests, 0);
}

// Catches a print button whose page never reaches the machine's default printer, or reaches
// it in portrait: the test queue that .ci/run sets up as the default.
TEST_F(Form1Test, ThePrintButtonSendsOneLandscapePageToTheDefaultPrinter) {
    const std::optional<TestPrinter> printer = TestPrinterFromEnvironment();
    if (!printer)
        GTEST_SKIP() << NoTestPrinterReason;
    if (!HavePoppler())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    const PrintedJob job(*printer);

    form.show();
    form.Command1_Click();
    QTest::mouseClick(Controls(form).Command3, Qt::LeftButton);
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();

    const QStringList arrived = job.WaitForPages();
    ASSERT_EQ(arrived.size(), 1);
    EXPECT_EQ(ReadPdfInfo(arrived[0]).pages, 1);
    if (const std::optional<QStringList> sent = job.SentDocuments()) {
        ASSERT_EQ(sent->size(), 1);
        const PdfInfo document = ReadPdfInfo(sent->at(0));
        EXPECT_GT(document.pageSize.width(), document.pageSize.height()) << "not landscape";
    }
}

// Catches an exit that waits for the run to return: ВЫХОД or closing the main window at an
// event point ends the process there, with status 0, before the run could go on.
TEST(Form1Exit, ExitAtAnEventPointOfARunEndsTheProgramThere) {
    const auto runAndPress = [](bool closeWindow) {
        TempFolder folder;
        Form1 form(folder.path());
        std::vector<RecordedBox> boxes;
        form.SetMessageBoxes(std::make_unique<RecordingBoxes>(boxes));
        form.show();
        QTimer::singleShot(0, &form, [&form, closeWindow] {
            if (closeWindow)
                form.close();
            else
                QTest::mouseClick(Controls(form).Command2, Qt::LeftButton);
        });
        form.Command1_Click();
        std::_Exit(3); // reached only if the run went on
    };
    EXPECT_EXIT(runAndPress(false), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(runAndPress(true), ::testing::ExitedWithCode(0), "");
}

} // namespace
