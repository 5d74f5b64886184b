#include "splash/splash_window.h"

#include "shared/twips.h"
#include "splash/splash_picture.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {
constexpr int ClientWidth = 7110;  // twips: the picture but a few pixels at the right
constexpr int ClientHeight = 5280; // and at the bottom
} // namespace

Form4::Form4(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), picture_(SplashPicture()) {
    setObjectName("Form4");
    setModal(true);
    setFixedSize(TwipScale(this).Size(ClientWidth, ClientHeight));
}

void Form4::ShowModal() {
    const QRect screen =
        (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->geometry();
    move(screen.center() - rect().center());
    // Its own loop rather than exec(): showing a window may already let a click through (it
    // does offscreen), and exec() would then wait for a second one.
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
}

// accept() hides the window and ends its modal loop.
void Form4::Form_Click() {
    accept();
}

void Form4::paintEvent(QPaintEvent *) {
    // Drawn from the top-left corner, 15 twips to a picture pixel like the window itself, so a
    // scaled screen shows the same part of it.
    constexpr int TwipsPerPicturePixel = 15;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(TwipScale(this).Rect(0, 0, picture_.width() * TwipsPerPicturePixel,
                                           picture_.height() * TwipsPerPicturePixel),
                      picture_);
}

void Form4::mousePressEvent(QMouseEvent *event) {
    event->accept();
    Form_Click();
}
