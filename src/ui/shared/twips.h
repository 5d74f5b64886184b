// Window geometry is designed in twips, 1/1440 inch: 15 twips make one pixel at 96 dots per
// inch. Every size and position of the windows goes through this one conversion, which follows
// the logical dpi of the screen the window is on, so a scaled desktop keeps the proportions.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

inline constexpr double TwipsPerInch = 1440;

// Pixels for a length in twips at the given dots per inch, to the nearest pixel.
int TwipsToPixels(int twips, double dotsPerInch);
// Twips for a length in pixels at the given dots per inch.
double PixelsToTwips(int pixels, double dotsPerInch);

// The conversion for one screen; horizontal and vertical lengths use their own dpi.
class TwipScale {
public:
    explicit TwipScale(const QScreen *screen);
    // The screen the widget is on, or the primary screen before it has one.
    explicit TwipScale(const QWidget *widget);
    TwipScale(double dpiX, double dpiY) : dpiX_(dpiX), dpiY_(dpiY) {}

    int X(int twips) const { return TwipsToPixels(twips, dpiX_); }
    int Y(int twips) const { return TwipsToPixels(twips, dpiY_); }
    QPoint Point(int left, int top) const { return {X(left), Y(top)}; }
    QSize Size(int width, int height) const { return {X(width), Y(height)}; }
    QRect Rect(int left, int top, int width, int height) const {
        return {Point(left, top), Size(width, height)};
    }
    double ToTwipsX(int pixels) const { return PixelsToTwips(pixels, dpiX_); }
    double ToTwipsY(int pixels) const { return PixelsToTwips(pixels, dpiY_); }

private:
    double dpiX_;
    double dpiY_;
};

// Moves and sizes a control in its parent, or a window's client area on the screen, in twips.
void PlaceInTwips(QWidget *widget, int left, int top, int width, int height);
