/*
 * Converts an analysis picture from per-unit values into physical units on the motor's bases,
 * using the conversions in physical_units.h. PhysicalPicture takes the picture by value and
 * converts each curve's points, using the horizontal axis's quantity and the quantity of the
 * vertical axis the curve is drawn against. It converts the marks against the left axis, then
 * rewrites each axis's symbol, unit and title, and only then refits the ranges. PhysicalValue and
 * PhysicalUnit give the same conversion and unit for single numbers.
 */
#include "pictures/physical_picture.h"

#include "analyses/analysis_chart_texts.h"
#include "analyses/analysis_window_texts.h"
#include "physical_units.h"

#include <string>

namespace {

// The value in the quantity's physical unit.
double Convert(PictureQuantity quantity, const Bases &b, double value) {
    switch (quantity) {
    case PictureQuantity::Time:
        return Seconds(b, value);
    case PictureQuantity::Speed:
        return Rpm(b, value);
    case PictureQuantity::Slip:
        // The slip s is turned into the speed 1 − s before conversion, so a slip of 0.03 is shown
        // as the rpm of 0.97.
        return Rpm(b, 1 - value);
    case PictureQuantity::Torque:
        return NewtonMetres(b, value);
    case PictureQuantity::Current:
        return Amperes(b, value);
    case PictureQuantity::Voltage:
        return Volts(b, value);
    case PictureQuantity::Other:
        break;
    }
    // Other values pass through unchanged.
    return value;
}

std::string UnitOf(PictureQuantity quantity) {
    using namespace window_texts;
    switch (quantity) {
    case PictureQuantity::Time:
        return std::string(analysis_window_texts::UnitSeconds);
    case PictureQuantity::Speed:
    case PictureQuantity::Slip:
        return std::string(UnitRpm);
    case PictureQuantity::Torque:
        return std::string(UnitNewtonMetres);
    case PictureQuantity::Current:
        return std::string(UnitAmperes);
    case PictureQuantity::Voltage:
        return std::string(analysis_window_texts::UnitVolts);
    case PictureQuantity::Other:
        break;
    }
    // Other has no unit; RenameAxis returns before reaching this for such axes.
    return {};
}

// The speed in rpm is n, whether the picture had ω or the slip; other names stay.
std::string SymbolOf(PictureQuantity quantity, const std::string &symbol) {
    const bool speed = quantity == PictureQuantity::Speed || quantity == PictureQuantity::Slip;
    // Only speed and slip axes carrying the speed or slip symbol are renamed; a speed axis with
    // another symbol keeps it.
    return speed && (symbol == window_texts::SymbolSpeed || symbol == window_texts::SymbolSlip)
               ? std::string(analysis_window_texts::SymbolSpeedRpm)
               : symbol;
}

// The axis' words in the physical unit; the title keeps a per-unit title's own wording where
// it is not the plain "symbol, unit" (a sweep's measure heading).
void RenameAxis(PictureAxis &axis) {
    if (axis.quantity == PictureQuantity::Other)
        return;
    // Tested before the symbol and unit are rewritten, since the old pair is what a plain title
    // was built from.
    const bool plainTitle = axis.title == AxisTitle(axis.symbol, axis.unit);
    axis.symbol = SymbolOf(axis.quantity, axis.symbol);
    axis.unit = UnitOf(axis.quantity);
    // A title that is not plain keeps its words and gets the new unit appended after a comma.
    axis.title = plainTitle ? AxisTitle(axis.symbol, axis.unit) : axis.title + ", " + axis.unit;
}

ChartPoint Converted(const ChartPoint &p, PictureQuantity x, PictureQuantity y, const Bases &b) {
    return {Convert(x, b, p.x), Convert(y, b, p.y)};
}

} // namespace

double PhysicalValue(PictureQuantity quantity, const Bases &bases, double value) {
    return Convert(quantity, bases, value);
}

std::string PhysicalUnit(PictureQuantity quantity) {
    return UnitOf(quantity);
}

AnalysisPicture PhysicalPicture(AnalysisPicture picture, const Bases &bases) {
    const PictureQuantity x = picture.x.quantity, y = picture.y.quantity;
    // Falls back to y so the value is defined without a right axis; it is read only when
    // picture.y2 exists.
    const PictureQuantity y2 = picture.y2 ? picture.y2->quantity : y;
    for (PictureCurve &curve : picture.curves) {
        // A curve flagged for the right axis in a picture that has none is converted with the left
        // axis's quantity.
        const PictureQuantity vertical = curve.rightAxis && picture.y2 ? y2 : y;
        for (ChartPoint &p : curve.points)
            p = Converted(p, x, vertical, bases);
        // Curves with no symbol keep their unit as it is, as do curves on an Other axis.
        if (!curve.symbol.empty() && vertical != PictureQuantity::Other) {
            curve.symbol = SymbolOf(vertical, curve.symbol);
            curve.unit = UnitOf(vertical);
        }
    }
    // Marks always follow the left axis.
    for (PictureMark &mark : picture.marks)
        mark.at = Converted(mark.at, x, y, bases);
    RenameAxis(picture.x);
    RenameAxis(picture.y);
    if (picture.y2)
        RenameAxis(*picture.y2);
    // Refit after conversion, because the per-unit ranges no longer match the converted values.
    FitAxes(picture);
    return picture;
}
