/*
 * Builds the self-start picture: speed against time for the recovering and the failing probe, each
 * named with its outage to one decimal. A dashed horizontal line marks the recovery level, and the
 * time axis is fitted from zero to the later curve's end. Axes carry Time and Speed quantities so
 * PhysicalPicture can convert them.
 */
#include "pictures/self_start_picture.h"

#include "analyses/analysis_chart_texts.h"
#include "numbers/fill_in.h"
#include "numbers/number_format.h"
#include "studies/analysis_results.h"
#include "studies/run_metrics.h"

#include <algorithm>
#include <string>

using namespace window_texts;

AnalysisPicture SelfStartPicture(const SelfStartResult &result, char separator) {
    AnalysisPicture picture;
    const std::string time(AxisTime), radians(UnitRadians), perUnit(UnitPerUnit);
    const std::string speed(SymbolSpeed);
    picture.x = {time, radians, AxisTitle(time, radians)};
    picture.x.quantity = PictureQuantity::Time;
    picture.y = {speed, perUnit, AxisTitle(speed, perUnit)};
    picture.y.quantity = PictureQuantity::Speed;
    // The one that recovers broad, the one that does not thin over it: they part only at the
    // end.
    double end = 0;
    // A probe's curve is added only when the probe and its samples both exist. The end tracks the
    // latest last time seen.
    if (result.recovering && !result.recoveringSpeed.empty()) {
        picture.curves.push_back(
            {FillIn(CurveRecovering, FormatFixed(result.recovering->outage, 1, separator)),
             result.recoveringSpeed,
             {0, 170, 0},
             3});
        end = std::max(end, result.recoveringSpeed.back().x);
    }
    if (result.failing && !result.failingSpeed.empty()) {
        picture.curves.push_back(
            {FillIn(CurveFailing, FormatFixed(result.failing->outage, 1, separator)),
             result.failingSpeed,
             {210, 0, 0},
             1.2});
        end = std::max(end, result.failingSpeed.back().x);
    }
    // The level is taken from the recovering probe when there is one, otherwise from the failing
    // one.
    const OutageProbe *any = result.recovering ? &*result.recovering
                             : result.failing  ? &*result.failing
                                               : nullptr;
    // When neither curve was added, end stays 0 and no level line is drawn.
    if (any && end > 0) {
        // The level is RecoveryShare times the speed the probe had before the outage.
        const double level = RecoveryShare * any->speedBefore;
        picture.curves.push_back({std::string(CurveRecoveryLevel),
                                  {{0, level}, {end, level}},
                                  {90, 90, 90},
                                  1,
                                  PictureLine::Dashed});
    }
    FitAxes(picture, 0, end);
    return picture;
}
