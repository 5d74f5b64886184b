// The fonts the windows were designed with, "MS Sans Serif" and "Arial", are rarely installed
// on a Linux desktop. Where one is missing its place goes to a font with Cyrillic glyphs and
// close metrics (Liberation Sans is drawn to Arial's widths), so every caption keeps fitting
// the box designed for it.
#pragma once

#include <QFont>
#include <QString>

inline constexpr const char *DesignFont = "MS Sans Serif"; // fields and the window's default
inline constexpr const char *TimingFont = "Arial";         // the timing box

// The family to use for a designed family: itself when installed, else the closest stand-in.
QString ClassicFamily(const QString &designed);

// The condensed face of the stand-in, for a caption that does not fit its designed box in the
// stand-in's normal width; the family itself when there is none.
QString CondensedFamily(const QString &family);

// A font of the designed family (or its stand-in) at a size in points, e.g. 8.25 or 9.75.
QFont ClassicFont(const QString &designed, double points, bool bold = false);

// Makes a caption fit its box. A slightly smaller size of the same face is tried first (it
// keeps a wrapped caption on its lines), then the condensed face from the designed size down, a
// quarter point at a time, to 6 points. fits() says whether the widget's caption fits in its
// current font.
template <typename Widget, typename Fits> void ShrinkUntilFits(Widget *widget, Fits fits) {
    if (fits(widget))
        return;
    const QFont designed = widget->font();
    const double points = designed.pointSizeF();
    QFont font = designed;
    for (double p = points - 0.25; p >= points - 0.75; p -= 0.25) {
        font.setPointSizeF(p);
        widget->setFont(font);
        if (fits(widget))
            return;
    }
    font.setFamily(CondensedFamily(designed.family()));
    for (double p = points; p >= 6; p -= 0.25) {
        font.setPointSizeF(p);
        widget->setFont(font);
        if (fits(widget))
            return;
    }
}
