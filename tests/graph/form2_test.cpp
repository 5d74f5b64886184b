#include "form2.h"

#include "graph_fixture.h"
#include "messages.h"
#include "pixels.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>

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

// A right click opens the menu "Сохранить как…" / "Печать…"; "Печать…" asks the main window
// to print, as its print button does.
TEST_F(Form2Window, RightClickMenu) {
    ShowActive();
    QSignalSpy prints(form.get(), &Form2::PrintRequested);
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, QPoint(300, 200));
    QApplication::processEvents();
    QMenu *menu = form->ContextMenu();
    ASSERT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Сохранить как…"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Печать…"));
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
