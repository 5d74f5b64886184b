// The main window without a run: start-up state, layout, relabelling, scroll bars, the fields
// writing through to the input state, and the ends of the program.
#include "form1_fixture.h"

#include "input_fields.h"
#include "inputs/window_captions.h"
#include "main_window/vscroll_bar.h"
#include "shared/twips.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <array>
#include <string_view>

namespace {

// Catches a start-up default that drifted: selection, captions, ticks, print button, title.
TEST_F(Form1Test, StartsWithSpeedCaptionsAllCurvesTickedAndPrintDisabled) {
    EXPECT_TRUE(Controls(form).Option2->isChecked());
    EXPECT_FALSE(Controls(form).Option1->isChecked());
    EXPECT_EQ(Controls(form).Check1[2]->text(), Q(captions::Check1[2]));
    EXPECT_EQ(Controls(form).Label6->text(), Q(captions::Label6Speed));
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(Controls(form).Check1[i]->isChecked()) << "Check1(" << i << ")";
    EXPECT_FALSE(Controls(form).Command3->isEnabled());
    EXPECT_EQ(form.windowTitle(), Q(captions::ProgramTitle));
    EXPECT_FALSE(form.windowIcon().isNull());
    EXPECT_EQ(Controls(form).Text1[13]->text(), "400");
    EXPECT_EQ(Controls(form).Text2->text(), "6");
    EXPECT_EQ(Controls(form).Text3->text(), "10");
}

// Catches a window centred on its client size or on the work area instead of the screen, or
// one left off centre by the frame it gets when shown (the offscreen frame is 2 pixels wide).
TEST_F(Form1Test, IsCentredOnTheScreen) {
    const QRect screen = form.screen()->geometry();
    const auto expectCentred = [&] {
        const QRect outer = form.frameGeometry();
        EXPECT_NEAR(outer.center().x(), screen.center().x(), 1);
        EXPECT_NEAR(outer.center().y(), screen.center().y(), 1);
    };
    expectCentred();
    form.show();
    QCoreApplication::processEvents();
    expectCentred();
    EXPECT_EQ(form.size(), TwipScale(&form).Size(8700, 8025));
}

// Catches a control placed or sized off its designed twips (15 twips per pixel at 96 dpi).
TEST_F(Form1Test, ControlsStandAtTheirDesignedTwips) {
    struct Case {
        const char *name;
        QWidget *control;
        QRect twips;
    };
    const std::array<Case, 14> cases = {{
        {"Label1(0)", Controls(form).Label1[0], {240, 0, 4455, 375}},
        {"Text1(0)", Controls(form).Text1[0], {3360, 720, 1455, 405}},
        {"Text1(7)", Controls(form).Text1[7], {3000, 3840, 1455, 405}},
        {"Text1(13)", Controls(form).Text1[13], {3120, 6360, 1455, 405}},
        {"Frame1", Controls(form).Frame1, {120, 5640, 2055, 1095}},
        {"Option2 in Frame1", Controls(form).Option2, {120, 600, 1695, 255}},
        {"Text1(14)", Controls(form).Text1[14], {5520, 840, 2535, 405}},
        {"VScroll1", Controls(form).VScroll1, {8040, 1560, 255, 375}},
        {"Text5", Controls(form).Text5, {7440, 3960, 855, 375}},
        {"VScroll5", Controls(form).VScroll5, {6960, 4560, 135, 375}},
        {"Frame3", Controls(form).Frame3, {5400, 5280, 3015, 1335}},
        {"Text4", Controls(form).Text4, {120, 6960, 3735, 975}},
        {"Command3", Controls(form).Command3, {4080, 7200, 1935, 495}},
        {"Command2", Controls(form).Command2, {7800, 7200, 855, 495}},
    }};
    const TwipScale twips(&form);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control->geometry(),
                  twips.Rect(c.twips.x(), c.twips.y(), c.twips.width(), c.twips.height()));
    }
    // Resizing the window leaves every control where it was.
    const QRect before = Controls(form).Command1->geometry();
    form.resize(form.width() + 200, form.height() + 100);
    EXPECT_EQ(Controls(form).Command1->geometry(), before);
}

// Catches a font stand-in too wide for the designed boxes: every visible caption must show
// whole, and stay readable.
TEST_F(Form1Test, EveryCaptionFitsItsBox) {
    const auto check = [](QWidget *control, const QString &text, bool fits) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(fits);
        EXPECT_GE(control->font().pointSizeF(), 7.0);
    };
    const auto checkAll = [&] {
        for (QLabel *label : form.findChildren<QLabel *>())
            if (label->isVisibleTo(&form))
                check(label, label->text(), CaptionFits(label));
        for (QAbstractButton *button : form.findChildren<QAbstractButton *>())
            if (button->isVisibleTo(&form))
                check(button, button->text(), CaptionFits(button));
    };
    checkAll();
    Controls(form).Option1->click(); // the slip captions
    checkAll();
}

// Catches relabelling that goes one way only, or a handler that ignores its own button.
TEST_F(Form1Test, CoordinateButtonsRelabelBothWays) {
    QTest::mouseClick(Controls(form).Option1, Qt::LeftButton);
    EXPECT_EQ(Controls(form).Check1[2]->text(), Q(captions::Check1SlipCaption));
    EXPECT_EQ(Controls(form).Label6->text(), Q(captions::Label6Slip));
    EXPECT_TRUE(form.State().input.Option1);
    EXPECT_FALSE(form.State().input.Option2);

    QTest::mouseClick(Controls(form).Option2, Qt::LeftButton);
    EXPECT_EQ(Controls(form).Check1[2]->text(), Q(captions::Check1[2]));
    EXPECT_EQ(Controls(form).Label6->text(), Q(captions::Label6Speed));
    EXPECT_FALSE(form.State().input.Option1);
    EXPECT_TRUE(form.State().input.Option2);
}

// Catches the hidden presentation buttons enabling or disabling the wrong frames.
TEST_F(Form1Test, HiddenPresentationButtonsEnableAndDisableTheCurveFrames) {
    EXPECT_FALSE(Controls(form).Frame2->isVisibleTo(&form));
    EXPECT_FALSE(Controls(form).Frame4->isVisibleTo(&form));
    Controls(form).Option4->click();
    EXPECT_FALSE(Controls(form).Frame3->isEnabled());
    EXPECT_FALSE(Controls(form).Frame4->isEnabled());
    Controls(form).Option3->click();
    EXPECT_TRUE(Controls(form).Frame3->isEnabled());
    EXPECT_TRUE(Controls(form).Frame4->isEnabled());
}

// Catches a bar read the wrong way up, one that follows its field, or a limit off by one.
TEST_F(Form1Test, ScrollBarsWriteTheirOwnValueIntoTheField) {
    using A = QAbstractSlider;
    using Bar = VScrollBar *(*)(Form1 &);
    using Field = QLineEdit *(*)(Form1 &);
    const Bar bar1 = [](Form1 &f) { return Controls(f).VScroll1; };
    const Bar bar2 = [](Form1 &f) { return Controls(f).VScroll2; };
    const Bar bar4 = [](Form1 &f) { return Controls(f).VScroll4; };
    const Bar bar5 = [](Form1 &f) { return Controls(f).VScroll5; };
    const Bar bar6 = [](Form1 &f) { return Controls(f).VScroll6; };
    const Field text1_18 = [](Form1 &f) { return Controls(f).Text1[18]; };
    const Field text1_7 = [](Form1 &f) { return Controls(f).Text1[7]; };
    const Field text1_13 = [](Form1 &f) { return Controls(f).Text1[13]; };
    const Field text2 = [](Form1 &f) { return Controls(f).Text2; };
    const Field text3 = [](Form1 &f) { return Controls(f).Text3; };
    struct Case {
        const char *name;
        Bar bar;
        Field field;
        bool fromTop; // the thumb first taken to the top end
        A::SliderAction action;
        int repeat;
        QString expected;
    };
    const std::array<Case, 10> cases = {{
        {"VScroll4 up arrow", bar4, text1_13, false, A::SliderSingleStepSub, 1, "401"},
        {"VScroll4 track below the thumb", bar4, text1_13, false, A::SliderPageStepAdd, 1, "390"},
        {"VScroll2 up arrow, field showing 250", bar2, text1_7, false, A::SliderSingleStepSub, 1,
         "381"},
        {"VScroll1 not above 100", bar1, text1_18, false, A::SliderSingleStepSub, 200, "100"},
        {"VScroll1 first step down from 2", bar1, text1_18, false, A::SliderSingleStepAdd, 1, "1"},
        {"VScroll5 not above 1000", bar5, text2, false, A::SliderPageStepSub, 1200, "1000"},
        {"VScroll5 down arrow", bar5, text2, false, A::SliderSingleStepAdd, 1, "9"},
        {"VScroll6 not below 1", bar6, text3, false, A::SliderSingleStepAdd, 20, "1"},
        {"VScroll6 top end", bar6, text3, false, A::SliderToMinimum, 1, "10000"},
        {"VScroll6 not above 10000", bar6, text3, true, A::SliderSingleStepSub, 3, "10000"},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Form1 fresh(folder.path());
        if (c.fromTop)
            c.bar(fresh)->triggerAction(A::SliderToMinimum);
        for (int i = 0; i < c.repeat; ++i)
            c.bar(fresh)->triggerAction(c.action);
        EXPECT_EQ(c.field(fresh)->text(), c.expected);
    }
}

// Catches a bar that takes up the number typed in its field, or moves as the field changes.
TEST_F(Form1Test, TypingInAFieldDoesNotMoveItsBar) {
    Controls(form).Text3->clear();
    QTest::keyClicks(Controls(form).Text3, "25");
    EXPECT_EQ(Controls(form).VScroll6->Value(), 10);
    Controls(form).VScroll6->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Controls(form).Text3->text(), "11");
    EXPECT_EQ(form.State().input.Text3, "11");
}

// Catches a bar that writes while its thumb is dragged instead of on release.
TEST_F(Form1Test, DraggingTheThumbWritesOnlyOnRelease) {
    Controls(form).VScroll4->setSliderDown(true);
    Controls(form).VScroll4->setSliderPosition(-450);
    EXPECT_EQ(Controls(form).Text1[13]->text(), "400");
    Controls(form).VScroll4->setSliderDown(false);
    EXPECT_EQ(Controls(form).Text1[13]->text(), "450");
}

// Catches an edit that stays in the widget: the run reads the input state, not the window.
TEST_F(Form1Test, EveryEditWritesThroughToTheInputState) {
    for (int i = 0; i < 19; ++i) {
        Controls(form).Text1[i]->setText(QStringLiteral("x%1 ъ").arg(i));
        EXPECT_EQ(form.State().input.Text1[i], "x" + std::to_string(i) + " ъ");
    }
    QTest::keyClicks(Controls(form).Text2, "7");
    EXPECT_EQ(form.State().input.Text2, "67");
    Controls(form).Text5->setText(" ");
    EXPECT_EQ(form.State().input.Text5, " ");
    QTest::mouseClick(Controls(form).Check1[3], Qt::LeftButton, {},
                      QPoint(6, Controls(form).Check1[3]->height() / 2));
    EXPECT_FALSE(form.State().input.Check1[3]);
    // No validator, mask or length limit: anything goes in as typed.
    const QString long_(40000, QChar(u'ж'));
    Controls(form).Text1[0]->setText(long_);
    EXPECT_EQ(Controls(form).Text1[0]->text(), long_);
    EXPECT_EQ(Controls(form).Text1[0]->validator(), nullptr);
}

// Catches a field typed by its key into the wrong box, or around the box's edit: each key with
// a box shows the text in that box and, through its edit, in the state; Ud and M0, which no
// box shows, and a key that is no field change nothing.
TEST_F(Form1Test, AFieldTypedByItsKeyGoesThroughItsBox) {
    const InputState before = form.State().input;
    for (const InputField &field : InputFields()) {
        SCOPED_TRACE(field.key);
        // The model options and the catalogue have no box of the main window: their dialogs
        // hold them.
        const bool boxed = field.text1Index >= 0 || field.key == "N" ||
                           field.key == "print-step" || field.key == "speed0";
        EXPECT_EQ(form.TypeField(field.key, "12,5"), boxed);
        EXPECT_EQ(field.Text(form.State().input), boxed ? "12,5" : field.Text(before));
        if (field.text1Index >= 0) {
            EXPECT_EQ(Controls(form).Text1[field.text1Index]->text(), "12,5");
        }
    }
    EXPECT_EQ(Controls(form).Text2->text(), "12,5");
    EXPECT_EQ(Controls(form).Text3->text(), "12,5");
    EXPECT_EQ(Controls(form).Text5->text(), "12,5");
    EXPECT_FALSE(form.TypeField("no-such-field", "1"));
}

// Catches an exit that waits for the event loop, or a close that does not end the program.
TEST_F(Form1Test, ExitButtonAndClosingTheWindowEndTheProgram) {
    form.show();
    QTest::mouseClick(Controls(form).Command2, Qt::LeftButton);
    EXPECT_EQ(endRequests, 1);
    form.close();
    EXPECT_EQ(endRequests, 2);
}

} // namespace
