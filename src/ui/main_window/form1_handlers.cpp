// Form1's small handlers: the coordinate buttons that relabel, the hidden presentation buttons,
// the scroll bars that write their value into a field, and the ends of the program.
#include "main_window/form1.h"

#include "inputs/window_captions.h"
#include "main_window/vscroll_bar.h"
#include "shared/qt_text.h"
#include "shared/twips.h"
#include "splash/splash_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>

#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

// The captions of the chosen coordinate system: slip in U,V, speed in А, В.
void ShowCoordinateCaptions(QCheckBox *speedBox, QLabel *initialLabel, bool slip) {
    speedBox->setText(Q(slip ? captions::Check1SlipCaption : captions::Check1[2]));
    initialLabel->setText(Q(slip ? captions::Label6Slip : captions::Label6Speed));
}

// A bar writes its value into its field as a plain integer; nothing goes the other way.
void WriteBarValue(const VScrollBar *bar, QLineEdit *field) {
    field->setText(QString::number(bar->Value()));
}

} // namespace

bool CaptionFits(const QLabel *label) {
    const QRect box = label->contentsRect();
    const QRect needed = label->fontMetrics().boundingRect(
        box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label->text());
    return needed.width() <= box.width() && needed.height() <= box.height();
}

bool CaptionFits(const QAbstractButton *button) {
    if (qobject_cast<const QPushButton *>(button)) {
        constexpr int Margins = 8; // the bevel and a little air on both sides
        return button->fontMetrics().horizontalAdvance(button->text()) + Margins <= button->width();
    }
    // An option button or check box: its indicator, the spacing, then the caption.
    const bool option = qobject_cast<const QRadioButton *>(button) != nullptr;
    QStyleOption style;
    style.initFrom(button);
    const int indicator = button->style()->pixelMetric(
        option ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &style, button);
    const int spacing = button->style()->pixelMetric(option ? QStyle::PM_RadioButtonLabelSpacing
                                                            : QStyle::PM_CheckBoxLabelSpacing,
                                                     &style, button);
    return indicator + spacing + button->fontMetrics().horizontalAdvance(button->text()) <=
           button->width();
}

void Form1::CenterMainWindow() {
    QWidget *shown = window();
    const QScreen *screen = shown->screen() ? shown->screen() : QGuiApplication::primaryScreen();
    const QRect full = screen->geometry();
    const QRect outer = shown->frameGeometry();
    const TwipScale twips(screen);
    // Each half separately, the difference kept in single precision as the window stores it.
    const float left =
        static_cast<float>(twips.ToTwipsX(full.width()) / 2 - twips.ToTwipsX(outer.width()) / 2);
    const float top =
        static_cast<float>(twips.ToTwipsY(full.height()) / 2 - twips.ToTwipsY(outer.height()) / 2);
    shown->move(full.left() + twips.X(static_cast<int>(std::lround(left))),
                full.top() + twips.Y(static_cast<int>(std::lround(top))));
}

// Before the window is first shown the window system has not framed it yet, so the
// constructor centres it on its client size. Once the frame is known (the window manager
// reports it right after showing), the window is centred once more on its true outer size.
void Form1::moveEvent(QMoveEvent *event) {
    QWidget::moveEvent(event);
    if (isWindow())
        CentreOnceFramed();
}

// Held in a main window, Form1 is no longer the window that gets framed: the same re-centring
// follows the moves of the window that holds it.
bool Form1::eventFilter(QObject *watched, QEvent *event) {
    if (watched == holder_ && event->type() == QEvent::Move)
        CentreOnceFramed();
    return QWidget::eventFilter(watched, event);
}

void Form1::changeEvent(QEvent *event) {
    if (event->type() == QEvent::ParentChange) {
        if (holder_)
            holder_->removeEventFilter(this);
        holder_ = isWindow() ? nullptr : window();
        if (holder_)
            holder_->installEventFilter(this);
    }
    QWidget::changeEvent(event);
}

void Form1::CentreOnceFramed() {
    const QWidget *shown = window();
    if (!centredInFrame_ && shown->frameGeometry().size() != shown->size()) {
        centredInFrame_ = true;
        CenterMainWindow();
    }
}

void Form1::ShowSplash() {
    Form4 splash;
    splash.ShowModal();
}

void Form1::Option1_Click() {
    ShowCoordinateCaptions(Check1[2], Label6, Option1->isChecked());
}

void Form1::Option2_Click() {
    ShowCoordinateCaptions(Check1[2], Label6, !Option2->isChecked());
}

void Form1::Option3_Click() {
    if (Option3->isChecked()) {
        Frame3->setEnabled(true);
        Frame4->setEnabled(true);
    }
}

void Form1::Option4_Click() {
    if (Option4->isChecked()) {
        Frame3->setEnabled(false);
        Frame4->setEnabled(false);
    }
}

void Form1::VScroll1_Change() {
    WriteBarValue(VScroll1, Text1[18]);
}
void Form1::VScroll2_Change() {
    WriteBarValue(VScroll2, Text1[7]);
}
void Form1::VScroll3_Change() {
    WriteBarValue(VScroll3, Text1[8]);
}
void Form1::VScroll4_Change() {
    WriteBarValue(VScroll4, Text1[13]);
}
void Form1::VScroll5_Change() {
    WriteBarValue(VScroll5, Text2);
}
void Form1::VScroll6_Change() {
    WriteBarValue(VScroll6, Text3);
}

void Form1::Command2_Click() {
    EndProgram();
}

void Form1::Form_Unload() {
    EndProgram();
}

void Form1::closeEvent(QCloseEvent *event) {
    Form_Unload();
    event->accept();
}

void Form1::EndProgram() {
    if (!pendingResults_.empty()) {
        std::error_code ignored; // the process ends anyway
        std::filesystem::remove(pendingResults_, ignored);
    }
    endProgram_();
}

// The dividing lines, in twips: the double line between the columns, the double line above
// the bottom row, the rules of the right column and the grey leaders after the group titles.
void Form1::paintEvent(QPaintEvent *) {
    struct Rule {
        int x1, y1, x2, y2;
        QColor colour;
        int width;
    };
    const QColor plain = Qt::black;
    const QColor grey(128, 128, 128);
    const QColor white = Qt::white;
    constexpr int Right = 8700, Divider = 6840;
    const Rule rules[] = {
        {5040, 0, 5040, Divider, plain, 1},     {5070, 0, 5070, Divider, white, 2},
        {0, Divider, Right, Divider, white, 1}, {0, 6870, Right, 6870, plain, 2},
        {5070, 360, Right, 360, plain, 1},      {5070, 2160, Right, 2160, plain, 1},
        {5070, 4440, Right, 4440, plain, 1},    {2280, 600, 5040, 600, grey, 1},
        {3360, 3600, 5040, 3600, grey, 1},      {3480, 5400, 5040, 5400, grey, 1},
    };
    const TwipScale twips(this);
    QPainter painter(this);
    for (const Rule &rule : rules) {
        painter.setPen(QPen(rule.colour, rule.width));
        painter.drawLine(twips.Point(rule.x1, rule.y1), twips.Point(rule.x2, rule.y2));
    }
}
