/*
 * Builds the step-check picture: the compared quantity against time for the coarse run with N
 * steps and the fine run overlaid. The symbol and the PictureQuantity are chosen together from the
 * compared quantity and the slip flag, so a physical conversion renames and scales them
 * consistently.
 */
#include "pictures/step_check_picture.h"

#include "analyses/analysis_chart_texts.h"
#include "numbers/fill_in.h"
#include "studies/analysis_results.h"

#include <algorithm>
#include <string>

using namespace window_texts;

std::string_view QuantitySymbol(ComparedQuantity q, bool slip) {
    switch (q) {
    case ComparedQuantity::Speed:
        // The slip symbol is used when the result was computed with slip, otherwise the speed's.
        return slip ? SymbolSlip : SymbolSpeed;
    case ComparedQuantity::Me:
        return SymbolTorque;
    case ComparedQuantity::Is:
        break;
    }
    // Is and any value not listed above give the current's symbol.
    return SymbolCurrent;
}

namespace {

// Mirrors QuantitySymbol case by case, so the axis quantity always matches its symbol.
PictureQuantity QuantityOf(ComparedQuantity q, bool slip) {
    switch (q) {
    case ComparedQuantity::Speed:
        return slip ? PictureQuantity::Slip : PictureQuantity::Speed;
    case ComparedQuantity::Me:
        return PictureQuantity::Torque;
    case ComparedQuantity::Is:
        break;
    }
    return PictureQuantity::Current;
}

} // namespace

AnalysisPicture StepCheckPicture(const StepCheckResult &result) {
    AnalysisPicture picture;
    const std::string time(AxisTime), radians(UnitRadians), perUnit(UnitPerUnit);
    const std::string symbol(QuantitySymbol(result.shown, result.slip));
    picture.x = {time, radians, AxisTitle(time, radians)};
    picture.x.quantity = PictureQuantity::Time;
    picture.y = {symbol, perUnit, AxisTitle(symbol, perUnit)};
    picture.y.quantity = QuantityOf(result.shown, result.slip);
    const StepCheck &check = result.check;
    // The finer run's N comes from the first comparison; with no comparisons it is taken as 2N.
    const int finerN = check.comparisons.empty() ? 2 * check.N : check.comparisons.front().finerN;
    // The coarser run broad and light, the finer one thin over it: where they part, both show.
    picture.curves.push_back(
        {FillIn(RunWithN, std::to_string(check.N)), result.coarse, {240, 140, 40}, 3});
    picture.curves.push_back(
        {FillIn(RunWithN, std::to_string(finerN)), result.fine, {0, 0, 190}, 1.2});
    // The later of the two runs' last times; 0 when both are empty.
    const double end = std::max(result.coarse.empty() ? 0 : result.coarse.back().x,
                                result.fine.empty() ? 0 : result.fine.back().x);
    FitAxes(picture, 0, end);
    return picture;
}
