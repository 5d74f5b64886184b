// Pixel readers for the graph's rendering tests: a few decisive pixels, never whole images.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>

// Pixels of the image inside rect that satisfy pred.
inline int CountPixels(const QImage &image, const QRect &rect,
                       const std::function<bool(QColor)> &pred) {
    int n = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += pred(image.pixelColor(x, y));
    return n;
}

inline int CountColour(const QImage &image, const QRect &rect, QColor colour, int tolerance = 0) {
    return CountPixels(image, rect, [&](QColor c) {
        return std::abs(c.red() - colour.red()) <= tolerance &&
               std::abs(c.green() - colour.green()) <= tolerance &&
               std::abs(c.blue() - colour.blue()) <= tolerance;
    });
}

// Strongly coloured pixels: a curve, not the grey grid or the black text.
inline bool Reddish(QColor c) {
    return c.red() > 180 && c.green() < 110 && c.blue() < 110;
}
inline bool Bluish(QColor c) {
    return c.blue() > 180 && c.red() < 110 && c.green() < 110;
}
inline bool Greenish(QColor c) {
    return c.green() > 90 && c.red() < 80 && c.blue() < 80;
}
inline bool Dark(QColor c) {
    return c.red() < 80 && c.green() < 80 && c.blue() < 80;
}

// The bounding box of the pixels inside rect that satisfy pred; empty when there are none.
inline QRect BoundingBox(const QImage &image, const QRect &rect,
                         const std::function<bool(QColor)> &pred) {
    QRect box;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (pred(image.pixelColor(x, y)))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}
