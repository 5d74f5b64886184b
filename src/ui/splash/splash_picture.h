// The program's own artwork, drawn rather than shipped: the splash picture of Form4 and the
// icon of the main window share one drawing of a motor with a pinion on its shaft.
#pragma once

#include <QIcon>
#include <QImage>
#include <QRectF>

class QPainter;

// The splash picture's designed size in pixels.
inline constexpr int SplashPictureWidth = 480;
inline constexpr int SplashPictureHeight = 360;

// An induction motor seen from the side and a little from its shaft end, on its feet, with a
// toothed pinion on the shaft, fitted into the box (wider than high, about 2 : 1).
void DrawMotor(QPainter &painter, const QRectF &box);

// 480 × 360: the subject's title in large red letters over the motor, on sand.
QImage SplashPicture();

// The main window's icon: the motor on a sand tile, at the sizes a desktop asks for.
QIcon ProgramIcon();
// The icon's tile at one size in pixels, for the installed icon files.
QImage ProgramIconImage(int size);
