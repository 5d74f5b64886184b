// The program's shell around Form1: the main window with its status line, where the results
// go, and Qt's own texts in Russian.
#include "form1_fixture.h"

#include "files/file_dialog_texts.h"
#include "inputs/captions.h"
#include "main_window/main_window.h"
#include "main_window/results_folder.h"
#include "shared/qt_translations.h"
#include "shared/twips.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTranslator>

#include <filesystem>

namespace {

// Catches Qt's standard texts left in English beside the program's Russian ones.
TEST(QtTranslations, StandardButtonsSpeakRussian) {
    QTranslator *translator = InstallQtTranslations(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "qtbase_ru.qm (qt6-translations-l10n) is not installed";
    QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("Сохранить"));
    QMessageBox message(QMessageBox::Critical, "", "", QMessageBox::Ok | QMessageBox::Close);
    EXPECT_EQ(message.button(QMessageBox::Close)->text(), QStringLiteral("Закрыть"));
    // The context menu of a text field.
    QLineEdit field("текст");
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList entries;
    for (const QAction *action : menu->actions())
        entries << action->text();
    EXPECT_TRUE(entries.join('|').contains(QStringLiteral("Копировать")))
        << entries.join('|').toStdString();
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() : window({folder.path()}) {
        window.Form().SetMessageBoxes(std::make_unique<RecordingBoxes>(boxes));
        window.Form().SetProgramEnd([this] { ++endRequests; });
    }

    TempFolder folder;
    MainWindow window;
    std::vector<RecordedBox> boxes;
    int endRequests = 0;
};

// Catches a main window that squeezes Form1's designed client area for its menu or status
// line, or centres only Form1 inside it instead of the window on the screen.
TEST_F(MainWindowTest, HoldsFormOneAtItsDesignedSizeCentredBetweenMenuAndStatusLine) {
    Form1 &form = window.Form();
    const QSize designed = TwipScale(&form).Size(8700, 8025);
    const QRect screen = window.screen()->geometry();
    const auto check = [&] {
        const int menu = window.menuBar()->height();
        EXPECT_GT(menu, 0);
        EXPECT_EQ(window.menuBar()->geometry().top(), 0);
        EXPECT_EQ(form.size(), designed);
        EXPECT_EQ(form.pos(), QPoint(0, menu));
        EXPECT_EQ(window.statusBar()->geometry().top(), menu + designed.height());
        EXPECT_EQ(window.height(), menu + designed.height() + window.statusBar()->height());
        const QRect outer = window.frameGeometry();
        EXPECT_NEAR(outer.center().x(), screen.center().x(), 1);
        EXPECT_NEAR(outer.center().y(), screen.center().y(), 1);
    };
    check();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    check();
    EXPECT_EQ(form.parentWidget(), &window);
}

// Catches a window whose caption or icon is not the program's, or that stops following the
// captions a run gives Form1.
TEST_F(MainWindowTest, CaptionFollowsFormOneAndTheIconIsTheProgramsOwn) {
    EXPECT_EQ(window.windowTitle(), Q(captions::ProgramTitle));
    EXPECT_FALSE(window.windowIcon().isNull());
    window.Form().Command1_Click();
    EXPECT_EQ(window.Form().windowTitle(), Q(captions::CaptionDone));
    EXPECT_EQ(window.windowTitle(), Q(captions::CaptionDone));
}

// Catches a close box on the new window that leaves the program running.
TEST_F(MainWindowTest, ClosingTheWindowEndsTheProgram) {
    window.show();
    window.close();
    EXPECT_EQ(endRequests, 1);
}

// Catches a status line that does not say where the results go, or goes on naming the folder
// after a run wrote its file.
TEST_F(MainWindowTest, StatusLineNamesTheResultsFolderThenTheFileARunWrote) {
    EXPECT_EQ(window.StatusText(), Q(window_texts::ResultsBesideProgram) + Q(folder.path()));
    Controls(window.Form()).Text1[14]->setText("РЕЗ.DAT");
    window.Form().Command1_Click();
    ASSERT_TRUE(boxes.empty());
    EXPECT_EQ(window.StatusText(), Q(window_texts::ResultsFileWritten) + Q(folder.file("РЕЗ.DAT")));
    EXPECT_TRUE(std::filesystem::exists(folder.file("РЕЗ.DAT")));
}

// Catches a long path that widens the window or pushes the file name out of sight: the line
// gives up the middle of its text, and its tooltip holds all of it.
TEST(MainWindowStatusLine, ALongPathKeepsTheWindowsWidthAndItsEnds) {
    const std::string folder =
        "/home/" + std::string(60, 'u') + "/Документы/" + std::string(60, 'd') + "/motorstart";
    MainWindow window({folder, true});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.width(), TwipScale(&window).X(8700));
    const QLabel *line = window.statusBar()->findChild<QLabel *>();
    ASSERT_NE(line, nullptr);
    const QString whole = Q(window_texts::ResultsInDocuments) + Q(folder);
    EXPECT_EQ(window.StatusText(), whole);
    EXPECT_EQ(line->toolTip(), whole);
    EXPECT_TRUE(line->text().contains(QChar(0x2026))) << line->text().toStdString();
    EXPECT_TRUE(line->text().startsWith(Q(window_texts::ResultsInDocuments).left(10)));
    EXPECT_TRUE(line->text().endsWith("/motorstart"));
    EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->width());
}

// Catches results written into a folder that cannot take them, or silently elsewhere. Tests
// run as root, whom permissions do not stop: a folder under a regular file can hold nothing.
TEST(ResultsFolderChoice, BesideTheProgramWhereItCanOtherwiseInTheDocuments) {
    TempFolder root;
    WriteBytes(root.file("файл"), "not a folder");
    const QString regularFile = Q(root.file("файл"));
    std::filesystem::create_directory(root.file("Документы"));
    const QString documents = Q(root.file("Документы"));

    struct Case {
        const char *name;
        QString executableFolder, documentsFolder;
        QString expected;
        bool inDocuments;
    };
    const std::array<Case, 3> cases = {{
        {"a writable program folder", Q(root.path()), documents, Q(root.path()), false},
        {"a program folder that takes no file", regularFile + "/bin", documents,
         documents + "/motorstart", true},
        {"no documents folder can be made either", regularFile + "/bin", regularFile + "/Д",
         regularFile + "/Д/motorstart", true},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ResultsFolder chosen = ChooseResultsFolder(c.executableFolder, c.documentsFolder);
        EXPECT_EQ(Q(chosen.path), c.expected);
        EXPECT_EQ(chosen.inDocuments, c.inDocuments);
    }
    // The folder in the documents was created, and a second start finds it again.
    EXPECT_TRUE(std::filesystem::is_directory(root.file("Документы/motorstart")));
    EXPECT_EQ(ChooseResultsFolder(regularFile + "/bin", documents).path,
              root.file("Документы/motorstart"));
    // The probe leaves nothing behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.path()),
                            std::filesystem::directory_iterator()),
              2);
}

// Catches a fallback folder that the window does not name, or a run that still writes beside
// the program.
TEST(ResultsFolderChoice, AWindowWritingIntoTheDocumentsSaysSo) {
    TempFolder root;
    WriteBytes(root.file("файл"), "not a folder");
    const ResultsFolder results = ChooseResultsFolder(Q(root.file("файл")), Q(root.path()));
    MainWindow window(results);
    std::vector<RecordedBox> boxes;
    window.Form().SetMessageBoxes(std::make_unique<RecordingBoxes>(boxes));
    EXPECT_EQ(window.StatusText(),
              Q(window_texts::ResultsInDocuments) + Q(root.file("motorstart")));
    window.Form().Command1_Click();
    ASSERT_TRUE(boxes.empty());
    EXPECT_TRUE(std::filesystem::exists(root.file("motorstart/AD-REZ1.DAT")));
    EXPECT_EQ(window.StatusText(),
              Q(window_texts::ResultsFileWritten) + Q(root.file("motorstart/AD-REZ1.DAT")));
}

} // namespace
