// The table window, the splash window and the twips conversion on their own.
#include "graph_table/table_window.h"
#include "results_writer.h"
#include "shared/twips.h"
#include "splash/splash_picture.h"
#include "splash/splash_window.h"

#include "inputs/window_captions.h"
#include "shared/qt_text.h"

#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Catches a conversion that ignores the screen's dpi or rounds the wrong way.
TEST(Twips, FifteenToAPixelAt96DpiAndScaledWithTheScreen) {
    struct Case {
        int twips;
        double dpi;
        int pixels;
    };
    const std::array<Case, 6> cases = {{
        {8700, 96, 580},
        {8025, 96, 535},
        {135, 96, 9},
        {7, 96, 0},
        {8, 96, 1},
        {8700, 144, 870},
    }};
    for (const Case &c : cases)
        EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
    EXPECT_EQ(TwipScale(192, 96).Rect(1515, 5460, 4365, 2025), QRect(202, 364, 582, 135));
}

// Catches a table window with the wrong style, place, size or a box that wraps its lines.
TEST(Form3, FixedToolWindowAtItsDesignedPlaceWithAnUnwrappedBox) {
    Form3 table;
    EXPECT_EQ(table.windowTitle(), Q(captions::Form3));
    EXPECT_EQ(table.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(table.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(table.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    const TwipScale twips(&table);
    EXPECT_EQ(table.geometry(), twips.Rect(1515, 5460, 4365, 2025));
    EXPECT_EQ(table.minimumSize(), table.maximumSize());
    EXPECT_EQ(table.Text1->geometry(), twips.Rect(0, 0, 4335, 1935));
    EXPECT_EQ(table.Text1->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(table.Text1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(table.Text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(table.Text1->isReadOnly());
    EXPECT_EQ(table.parent(), nullptr);
}

// Catches a limit counted in UTF-16 units or bytes, or lines counted as one character.
TEST(Form3, TheTextBoxHoldsAtMostTheLimitCountingALineBreakAsTwo) {
    Form3 table;
    std::string text = "заголовок\r\n";
    while (text.size() < 3 * TableTextLimit)
        text += "1,0000   1,0000   0,0000        0,0000    0,0000 \r\n";
    // What the writer hands over is already cut; a box that cut again would lose more.
    table.Text1->SetText(text.substr(0, 1000));
    EXPECT_EQ(table.Text1->Text(), Q(text.substr(0, 1000)));
    EXPECT_EQ(table.Text1->Length(), QString::fromUtf8(text.substr(0, 1000)).size());

    // Typing or pasting past the limit keeps only what fits.
    table.Text1->SetText("");
    table.Text1->insertPlainText(Q(text).replace("\r\n", "\n"));
    EXPECT_EQ(table.Text1->Length(), TableTextLimit);
    EXPECT_TRUE(Q(text).startsWith(table.Text1->Text()));
    QTest::keyClicks(table.Text1, "123");
    EXPECT_EQ(table.Text1->Length(), TableTextLimit);
}

// Catches a splash window with a title bar, the wrong size, or a picture drawn blank.
TEST(Form4, FramelessSplashOfTheDesignedSizeWithItsPicture) {
    Form4 splash;
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
    EXPECT_EQ(splash.size(), TwipScale(&splash).Size(7110, 5280));
    EXPECT_EQ(splash.Picture().size(), QSize(480, 360));
    // Sand in a corner and red somewhere in the title band.
    const QColor corner = splash.Picture().pixelColor(30, 200);
    EXPECT_GT(corner.red(), corner.blue() + 40);
    bool red = false;
    for (int x = 60; x < 420 && !red; ++x) {
        const QColor c = splash.Picture().pixelColor(x, 60);
        red = c.red() > 150 && c.green() < 80 && c.blue() < 80;
    }
    EXPECT_TRUE(red);
}

// Catches a splash that does not end its modal loop on a click, or that is not centred.
TEST(Form4, AClickAnywhereHidesTheModalSplash) {
    Form4 splash;
    bool shownModal = false;
    QPoint centre;
    QTimer::singleShot(0, &splash, [&] {
        shownModal = splash.isVisible() && splash.isModal();
        centre = splash.frameGeometry().center();
        QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(400, 40));
    });
    splash.ShowModal();
    EXPECT_TRUE(shownModal);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_NEAR(centre.x(), splash.screen()->geometry().center().x(), 1);
    EXPECT_NEAR(centre.y(), splash.screen()->geometry().center().y(), 1);
}

} // namespace
