/*
 * Paints the splash picture and the program icon in code with QPainter. DrawMotor scales a 200 ×
 * 100 design box evenly into the given box and calls the part painters, which all work in design
 * units. Parts overlap, so a later part covers an earlier one. SplashPicture lays sand, a double
 * frame, two title lines in one font fitted to the second line, the motor and a hint line into a
 * 480 × 360 image. ProgramIconImage puts the same motor on a rounded sand tile, and ProgramIcon
 * collects that tile at six sizes.
 */
#include "splash/splash_picture.h"

#include "inputs/window_captions.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

using captions::SplashClickHint;
using captions::SplashTitleLine1;
using captions::SplashTitleLine2;

// Sand and SandDeep are the two ends of the background gradient in both the splash and the icon.
const QColor Sand(0xE9, 0xD3, 0xA1);
const QColor SandDeep(0xD6, 0xB5, 0x77);
const QColor Brown(0x6B, 0x45, 0x1E);
const QColor TitleRed(0xC8, 0x10, 0x10);

// The motor is drawn in a design box of 200 × 100 units and scaled into place.
constexpr double DesignWidth = 200;
constexpr double DesignHeight = 100;
// The height of the shaft's centre line; the front shield, shaft and pinion are all centred on it.
constexpr double AxisY = 50;

// Vertical shading across a cylinder: a dark edge, a highlight at 30 %, slightly darker at 55 %,
// and darkest at the far edge, so a flat rectangle reads as round.
QLinearGradient Cylinder(double top, double bottom, QColor dark, QColor light) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0.0, dark);
    g.setColorAt(0.3, light);
    g.setColorAt(0.55, light.darker(115));
    g.setColorAt(1.0, dark.darker(140));
    return g;
}

// A gear of the given tooth count in its own plane, radii outer and root, centred on 0.
QPolygonF GearOutline(int teeth, double outer, double root) {
    // Five points per tooth, so n teeth give 5n vertices; the polygon closes from the last root
    // point back to the first.
    QPolygonF gear;
    const double pitch = 2 * std::numbers::pi / teeth;
    for (int k = 0; k < teeth; ++k) {
        const double a = k * pitch;
        // Root land, flank up, tip land, flank down: a trapezoid tooth.
        for (auto [fraction, radius] :
             {std::pair{0.0, root}, std::pair{0.22, root}, std::pair{0.36, outer},
              std::pair{0.64, outer}, std::pair{0.78, root}}) {
            // For 14 teeth the pitch is 0.449 rad, and the tip land (fractions 0.36 to 0.64) spans
            // about 0.126 rad at the outer radius.
            const double angle = a + fraction * pitch;
            gear << QPointF(radius * std::cos(angle), radius * std::sin(angle));
        }
    }
    return gear;
}

void DrawShadow(QPainter &p) {
    QRadialGradient shadow(QPointF(92, 97), 80);
    shadow.setColorAt(0, QColor(60, 40, 10, 110));
    shadow.setColorAt(1, QColor(60, 40, 10, 0));
    // save and restore keep the vertical squash to the shadow, so the later parts draw unscaled.
    p.save();
    p.scale(1, 0.08);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    // The centre is written as 97 / 0.08 so that after the 0.08 squash it lands at y = 97, under
    // the plate; the 60 half-height becomes 4.8.
    p.drawEllipse(QPointF(92, 97 / 0.08), 85, 60);
    p.restore();
}

void DrawFeet(QPainter &p, const QColor &iron) {
    p.setPen(QPen(iron.darker(200), 0.6));
    p.setBrush(iron.darker(130));
    for (double x : {34.0, 98.0}) {
        QPolygonF foot;
        // Each foot is a trapezoid, 14 wide at y 74 under the frame and 22 wide at y 92, the
        // plate's top.
        foot << QPointF(x + 4, 74) << QPointF(x + 18, 74) << QPointF(x + 22, 92) << QPointF(x, 92);
        p.drawPolygon(foot);
    }
    QLinearGradient plate(0, 91, 0, 97);
    plate.setColorAt(0, iron.darker(110));
    plate.setColorAt(1, iron.darker(190));
    p.setBrush(plate);
    p.drawRect(QRectF(24, 91, 110, 5));
    p.setBrush(QColor(40, 40, 40));
    // Bolt heads on the plate, two under each foot's base.
    for (double x : {40.0, 52.0, 104.0, 116.0})
        p.drawEllipse(QPointF(x, 93.5), 1.3, 1.3);
}

void DrawFanCover(QPainter &p, const QColor &iron) {
    p.setPen(QPen(iron.darker(220), 0.7));
    p.setBrush(Cylinder(23, 77, iron.darker(160), iron.lighter(135)));
    QPainterPath cover;
    cover.moveTo(28, 23);
    cover.lineTo(14, 25);
    cover.cubicTo(4, 30, 4, 70, 14, 75);
    cover.lineTo(28, 77);
    cover.closeSubpath();
    p.drawPath(cover);
    // The cover's ventilation slots.
    p.setPen(QPen(iron.darker(230), 1.1));
    // Seven slots, at y 32, 38, … 68.
    for (double y = 32; y <= 68; y += 6)
        p.drawLine(QPointF(11, y), QPointF(22, y));
}

void DrawBody(QPainter &p, const QColor &iron) {
    const QRectF body(26, 20, 100, 60);
    p.setPen(QPen(iron.darker(230), 0.8));
    p.setBrush(Cylinder(body.top(), body.bottom(), iron.darker(170), iron.lighter(150)));
    p.drawRect(body);
    // Cooling ribs along the frame: a dark groove under a lit edge.
    for (double y = 25; y <= 76; y += 4.6) {
        p.setPen(QPen(QColor(0, 0, 0, 90), 1.0));
        p.drawLine(QPointF(30, y + 0.8), QPointF(121, y + 0.8));
        p.setPen(QPen(QColor(255, 255, 255, 70), 0.6));
        p.drawLine(QPointF(30, y), QPointF(121, y));
    }
    // The rear end shield's rim.
    p.setPen(QPen(iron.darker(230), 0.8));
    p.setBrush(Cylinder(body.top() - 1, body.bottom() + 1, iron.darker(150), iron.lighter(160)));
    // The rim stands one unit above and below the 60-high body at its rear edge, and is drawn
    // after the ribs so it covers the body's outline there.
    p.drawRect(QRectF(24, 19, 6, 62));
}

void DrawTerminalBox(QPainter &p, const QColor &iron) {
    p.setPen(QPen(iron.darker(230), 0.7));
    QLinearGradient side(58, 0, 92, 0);
    side.setColorAt(0, iron.lighter(120));
    side.setColorAt(1, iron.darker(120));
    p.setBrush(side);
    // The box from y 11 to 21 overlaps the frame's top at 20; its shading runs left to right,
    // unlike the cylinders.
    p.drawRect(QRectF(60, 11, 30, 10));
    p.setBrush(iron.lighter(145));
    p.drawRect(QRectF(58, 8, 34, 4));
    // The cable gland.
    p.setBrush(QColor(45, 45, 45));
    p.drawRect(QRectF(90, 13, 5, 5));
}

void DrawFrontShield(QPainter &p, const QColor &iron) {
    p.setPen(QPen(iron.darker(230), 0.8));
    QRadialGradient face(QPointF(124, 42), 32);
    face.setColorAt(0, iron.lighter(170));
    face.setColorAt(1, iron.darker(140));
    p.setBrush(face);
    // Only 10 wide against 30 high: the round shield seen almost edge-on, at the body's front end,
    // x 126.
    p.drawEllipse(QPointF(126, AxisY), 10, 30);
    p.setBrush(QColor(50, 50, 55));
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 6; ++k) {
        // Six bolts at 30°, 90°, … 330°, on an ellipse with half-axes 7.5 and 24, which flattens
        // them as the shield is flattened.
        const double a = std::numbers::pi / 6 + k * std::numbers::pi / 3;
        p.drawEllipse(QPointF(126 + 7.5 * std::cos(a), AxisY + 24 * std::sin(a)), 0.9, 1.6);
    }
    // The bearing cap around the shaft.
    p.setPen(QPen(iron.darker(230), 0.6));
    p.setBrush(iron.lighter(120));
    p.drawEllipse(QPointF(128, AxisY), 3.5, 10);
}

void DrawShaft(QPainter &p) {
    const QColor steel(0xB8, 0xBE, 0xC6);
    p.setPen(QPen(steel.darker(250), 0.6));
    p.setBrush(Cylinder(AxisY - 4.5, AxisY + 4.5, steel.darker(170), steel.lighter(130)));
    // The shaft runs from the bearing cap at x 128 to 164; the pinion's back layer, starting at
    // 160, covers its end.
    p.drawRect(QRectF(128, AxisY - 4.5, 36, 9));
}

// The pinion on the end of the shaft: its face seen at a slant, extruded along the shaft.
void DrawPinion(QPainter &p) {
    const QColor brass(0xC9, 0x9A, 0x2E);
    const QPolygonF gear = GearOutline(14, 19, 15.5);
    // Only x is multiplied, so the round face becomes an ellipse 0.36 as wide as it is high.
    constexpr double Slant = 0.36; // the face's width seen from the side
    constexpr double Front = 172;
    constexpr double Depth = 12;
    // The tooth flanks: the face repeated back along the shaft, darker with depth, so every
    // tooth reads as a ridge across the pinion's rim.
    for (double x = Front - Depth; x < Front; x += 0.5) {
        QTransform at;
        at.translate(x, AxisY);
        at.scale(Slant, 1);
        const double depth = (Front - x) / Depth;
        p.setPen(QPen(brass.darker(170), 0.25));
        // depth falls from 1 at the back layer, which gives darker(150), to 0.5 / 12 at the front
        // layer, where the int cast gives darker(106).
        p.setBrush(brass.darker(105 + static_cast<int>(45 * depth)));
        p.drawPolygon(at.map(gear));
    }
    QTransform face;
    face.translate(Front, AxisY);
    face.scale(Slant, 1);
    QRadialGradient lit(QPointF(Front - 2, AxisY - 8), 22);
    lit.setColorAt(0, brass.lighter(150));
    lit.setColorAt(1, brass.darker(115));
    p.setPen(QPen(brass.darker(260), 0.6));
    p.setBrush(lit);
    // The lit face is drawn over all the layers at x 172; its highlight is centred up and behind,
    // so the upper part looks lit.
    p.drawPolygon(face.map(gear));
    // Hub, shaft end and key.
    p.setBrush(brass.darker(125));
    // The hub and shaft end use the same Slant so they lie in the face's plane.
    p.drawEllipse(QPointF(Front, AxisY), 8 * Slant, 8);
    p.setBrush(QColor(0x9A, 0xA0, 0xA8));
    p.drawEllipse(QPointF(Front, AxisY), 4.5 * Slant, 4.5);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(QRectF(Front - 0.6, AxisY - 4.8, 1.2, 2));
}

void DrawNameplate(QPainter &p) {
    p.setPen(QPen(QColor(60, 60, 60), 0.4));
    p.setBrush(QColor(0xE6, 0xE2, 0xD6));
    p.drawRect(QRectF(84, 44, 16, 10));
    p.setPen(QPen(QColor(90, 90, 90), 0.5));
    // Three lines of mock text, at y 47, 49.2 and 51.4.
    for (double y = 47; y <= 52; y += 2.2)
        p.drawLine(QPointF(86.5, y), QPointF(97.5, y));
}

void FillSand(QPainter &p, const QRectF &area) {
    // The centre is raised by 15 % of the height and the radius is 70 % of the width, so the upper
    // middle is lightest and the corners reach SandDeep.
    QRadialGradient sand(area.center() - QPointF(0, area.height() * 0.15), area.width() * 0.7);
    sand.setColorAt(0, Sand.lighter(108));
    sand.setColorAt(1, SandDeep);
    p.fillRect(area, sand);
}

// The largest bold serif size whose text stays within the width.
QFont FittedTitleFont(const QString &text, double width, double largestPixels) {
    QFont font("DejaVu Serif");
    // If DejaVu Serif is missing, the Serif hint lets font matching pick another serif face.
    font.setStyleHint(QFont::Serif);
    font.setBold(true);
    // Steps down one pixel at a time and stops at the first size that fits. When none fits, the
    // font is left at 9 pixels, because the loop ends at 8 without setting it.
    for (double pixels = largestPixels; pixels > 8; pixels -= 1) {
        font.setPixelSize(static_cast<int>(pixels));
        if (QFontMetricsF(font).horizontalAdvance(text) <= width)
            break;
    }
    return font;
}

void DrawTitleLine(QPainter &p, const QString &text, double centreX, double baseline,
                   const QFont &font) {
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    QPainterPath path;
    // The text becomes a path so it can take a gradient fill and an outline; it is started half
    // its measured width left of centreX.
    path.addText(centreX - width / 2, baseline, font, text);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 50, 20, 90));
    // A translucent brown copy, shifted 2 pixels right and down, is drawn first as the drop
    // shadow.
    p.drawPath(path.translated(2, 2));
    p.setPen(QPen(TitleRed.darker(160), 0.8));
    // The gradient spans one pixel size above the baseline down to it, so each letter is lighter
    // at the top.
    QLinearGradient red(0, baseline - font.pixelSize(), 0, baseline);
    red.setColorAt(0, TitleRed.lighter(125));
    red.setColorAt(1, TitleRed.darker(115));
    p.setBrush(red);
    p.drawPath(path);
}

} // namespace

void DrawMotor(QPainter &painter, const QRectF &box) {
    // save and restore hand the painter back with the caller's transform and hints, so the splash
    // can go on drawing text after the motor.
    painter.save();
    // The tighter ratio keeps the 2 : 1 shape. The splash's 370 × 180 box gives min(1.85, 1.8) =
    // 1.8, a 360 × 180 drawing with 5 pixels spare at each side.
    const double scale = std::min(box.width() / DesignWidth, box.height() / DesignHeight);
    painter.translate(box.center().x() - DesignWidth * scale / 2,
                      box.center().y() - DesignHeight * scale / 2);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor iron(0x4E, 0x6E, 0x8E); // the usual blue-grey enamel of a motor frame
    // The parts overlap, so this order decides what shows; the pinion comes last over the shaft's
    // end.
    DrawShadow(painter);
    DrawFeet(painter, iron);
    DrawFanCover(painter, iron);
    DrawBody(painter, iron);
    DrawTerminalBox(painter, iron);
    DrawNameplate(painter);
    DrawFrontShield(painter, iron);
    DrawShaft(painter);
    DrawPinion(painter);
    painter.restore();
}

QImage SplashPicture() {
    // No alpha channel is needed, because FillSand covers every pixel before anything else.
    QImage picture(SplashPictureWidth, SplashPictureHeight, QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The window shows all but a few pixels at the right and bottom: compose in what it shows.
    const QRectF shown(0, 0, SplashPictureWidth - 6, SplashPictureHeight - 8);
    FillSand(p, QRectF(picture.rect()));

    p.setPen(QPen(Brown, 2));
    p.setBrush(Qt::NoBrush);
    // Two frames, a thick one inset 7 pixels and a thin one inset 11.
    p.drawRect(shown.adjusted(7, 7, -7, -7));
    p.setPen(QPen(Brown, 0.8));
    p.drawRect(shown.adjusted(11, 11, -11, -11));

    const double centreX = shown.center().x();
    const QString line1 = QString::fromUtf8(SplashTitleLine1.data(), SplashTitleLine1.size());
    const QString line2 = QString::fromUtf8(SplashTitleLine2.data(), SplashTitleLine2.size());
    // One font serves both lines; it is fitted to line2 within 418 pixels and is at most 38. line1
    // is drawn in it without its own fit.
    const QFont titleFont = FittedTitleFont(line2, shown.width() - 56, 38);
    DrawTitleLine(p, line1, centreX, 66, titleFont);
    DrawTitleLine(p, line2, centreX, 108, titleFont);

    p.setPen(QPen(TitleRed.darker(130), 1.2));
    // A 240-pixel rule between the second baseline at 108 and the motor's box at 132.
    p.drawLine(QPointF(centreX - 120, 124), QPointF(centreX + 120, 124));

    // The box is 370 wide from y 132 to 312, just above the hint's band at 318.
    DrawMotor(p, QRectF(52, 132, shown.width() - 104, 180));

    QFont hint("DejaVu Sans");
    hint.setPixelSize(12);
    hint.setItalic(true);
    p.setFont(hint);
    p.setPen(Brown);
    p.drawText(QRectF(shown.left(), 318, shown.width(), 18), Qt::AlignCenter,
               QString::fromUtf8(SplashClickHint.data(), SplashClickHint.size()));
    return picture;
}

QImage ProgramIconImage(int size) {
    // Premultiplied alpha filled transparent, so the corners outside the rounded tile stay
    // see-through.
    QImage tile(size, size, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset half a pixel and one pixel smaller, so on a 32-pixel tile the 1-pixel border pen lies
    // just inside the image.
    const QRectF all(0.5, 0.5, size - 1, size - 1);
    QRadialGradient sand(all.center(), size * 0.7);
    sand.setColorAt(0, Sand.lighter(108));
    sand.setColorAt(1, SandDeep);
    p.setPen(QPen(Brown, size / 32.0));
    p.setBrush(sand);
    p.drawRoundedRect(all, size * 0.18, size * 0.18);
    // Inset 4 % at the sides and 20 % top and bottom: at 64 pixels a 57.9 × 37.4 box, where the
    // width limits the scale to 0.29.
    DrawMotor(p, all.adjusted(size * 0.04, size * 0.2, -size * 0.04, -size * 0.2));
    return tile;
}

QIcon ProgramIcon() {
    QIcon icon;
    // Several rendered sizes let QIcon pick the nearest one for each use instead of scaling a
    // single image.
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
    return icon;
}
