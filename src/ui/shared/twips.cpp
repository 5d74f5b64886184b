/*
 * Converts lengths between twips and pixels by a screen's logical dpi, and places widgets in twips
 * through TwipScale.
 */
#include "shared/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

int TwipsToPixels(int twips, double dotsPerInch) {
    // Rounds to the nearest pixel: 100 twips at 96 dpi is 100 · 96 / 1440 = 6.67, so 7 pixels.
    return static_cast<int>(std::lround(twips * dotsPerInch / TwipsPerInch));
}

double PixelsToTwips(int pixels, double dotsPerInch) {
    return pixels * TwipsPerInch / dotsPerInch;
}

namespace {
constexpr double DesignDpi = 96; // when there is no screen at all
} // namespace

TwipScale::TwipScale(const QScreen *screen)
    : dpiX_(screen ? screen->logicalDotsPerInchX() : DesignDpi),
      dpiY_(screen ? screen->logicalDotsPerInchY() : DesignDpi) {}

TwipScale::TwipScale(const QWidget *widget)
    : TwipScale(widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen()) {}

void PlaceInTwips(QWidget *widget, int left, int top, int width, int height) {
    widget->setGeometry(TwipScale(widget).Rect(left, top, width, height));
}
